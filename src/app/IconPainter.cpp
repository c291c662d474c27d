/*
 * Produces square RGBA pictures by name. A picture from the sheet is preferred; otherwise the name
 * selects a drawing made of layered shapes, and an unknown name gets a coloured tile with a
 * letter. Shapes are distance functions measured in pixels, and their sizes are mostly fractions
 * of the side, so one drawing serves any size. Layers are blended in the order they are painted,
 * later ones on top, and the float canvas becomes bytes only at the end.
 */
#include "app/IconPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

#include "app/Font.h"
#include "app/PictureSheet.h"

namespace lw {
namespace {

// A colour with components from 0 to 1, not multiplied by its alpha; the canvas multiplies when
// blending.
struct Rgba {
    float r, g, b, a;
};

// An image being painted: shapes are given by signed distance (negative inside, in pixels) and
// blended over what is there with a one-pixel soft edge.
struct Canvas {
    int size;
    std::vector<float> px;  // premultiplied r, g, b, a
    explicit Canvas(int s) : size(s), px(static_cast<std::size_t>(s * s * 4), 0.0f) {}

    void Shape(const std::function<float(float, float)>& distance,
               const std::function<Rgba(float, float)>& colour) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                // Distance is taken at the pixel's centre: half a pixel inside gives full cover,
                // on the outline half, half a pixel outside none.
                const float cover = std::clamp(0.5f - distance(fx, fy), 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                const Rgba c = colour(fx, fy);
                const float a = c.a * cover;
                float* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
                // Source-over blending on premultiplied values: white at alpha 0.5 over an empty
                // pixel stores 0.5 in all four channels.
                p[0] = c.r * a + p[0] * (1.0f - a);
                p[1] = c.g * a + p[1] * (1.0f - a);
                p[2] = c.b * a + p[2] * (1.0f - a);
                p[3] = a + p[3] * (1.0f - a);
            }
    }
    void Fill(const std::function<float(float, float)>& distance, Rgba c) {
        Shape(distance, [c](float, float) { return c; });
    }
    // Undoes the premultiplication, since the bytes hold straight alpha: a stored 0.5 with alpha
    // 0.5 becomes colour 255 and alpha 128. An empty pixel gives zeros instead of a division by
    // zero.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out(px.size());
        for (std::size_t i = 0; i < px.size(); i += 4) {
            const float a = px[i + 3];
            for (int k = 0; k < 3; ++k)
                out[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(
                    std::clamp(a > 0.0f ? px[i + static_cast<std::size_t>(k)] / a : 0.0f, 0.0f, 1.0f) *
                    255.0f));
            out[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
        return out;
    }
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// `half` is half the side and `radius` rounds the corners. The first term measures past the inner
// box, the second gives depth inside it: with half 10 and radius 3, the centre yields -7 - 3 = -10
// and the middle of a side 3 - 3 = 0.
float RoundedBox(float x, float y, float cx, float cy, float half, float radius) {
    const float qx = std::fabs(x - cx) - (half - radius), qy = std::fabs(y - cy) - (half - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to a convex polygon given clockwise on screen (y down); negative inside.
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
    float inside = -1e9f, outside = 0.0f;
    bool out = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        auto [ax, ay] = pts[i];
        auto [bx, by] = pts[(i + 1) % pts.size()];
        const float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
        // The cross product over the edge's length is the distance to the edge's line. Its sign
        // depends on the clockwise order, and two successive points must not coincide, or the
        // length is zero.
        const float side = ((x - ax) * ey - (y - ay) * ex) / len;  // > 0 outside this edge
        inside = std::max(inside, side);
        if (side > 0.0f) {
            out = true;
            // Beyond a corner this is the largest distance to an edge line, not the distance to
            // the corner point, so corners stay sharp.
            outside = std::max(outside, side);
        }
    }
    return out ? outside : inside;
}

// Distance to the segment a-b, less half its thickness.
float Stroke(float x, float y, float ax, float ay, float bx, float by, float thickness) {
    const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    // The nearest point's position along the segment, held to its ends, which makes the caps
    // round. For (0,0)-(10,0) with thickness 4, the point (13,0) gives t = 1 and distance 3 - 2 =
    // 1. The ends must differ.
    const float t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return std::hypot(px - ex * t, py - ey * t) - thickness * 0.5f;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap for a shorter name.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Rgba Mix(Rgba a, Rgba b, float t) {
    // Callers rely on this clamp: several gradients pass a t beyond 0 to 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Letter(Canvas& canvas, const Font* font, char32_t letter, float height, Rgba colour) {
    // Without a font the tile simply stays without its letter.
    if (!font) return;
    const GlyphBitmap g = font->Rasterize(letter, height);
    const float ascent = font->Ascent(height), descent = font->Descent(height);
    const float penX = (static_cast<float>(canvas.size) - font->Advance(letter, height)) * 0.5f;
    // Centres the span from ascent to descent, then lifts it by 4% of the height. On a side of 100
    // with height 50, ascent 40 and descent 10, the baseline is 65 - 2 = 63.
    const float baseline = (static_cast<float>(canvas.size) + ascent - descent) * 0.5f - height * 0.04f;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            // The pen is cut to whole pixels, so the glyph's bitmap is copied pixel for pixel
            // without resampling.
            const int cx = static_cast<int>(penX) + g.offsetX + x,
                      cy = static_cast<int>(baseline) + g.offsetY + y;
            // Parts of a glyph that reach past the picture are dropped.
            if (cx < 0 || cy < 0 || cx >= canvas.size || cy >= canvas.size) continue;
            const float a = colour.a * g.pixels[static_cast<std::size_t>(y * g.width + x)] / 255.0f;
            float* p = &canvas.px[static_cast<std::size_t>((cy * canvas.size + cx) * 4)];
            p[0] = colour.r * a + p[0] * (1.0f - a);
            p[1] = colour.g * a + p[1] * (1.0f - a);
            p[2] = colour.b * a + p[2] * (1.0f - a);
            p[3] = a + p[3] * (1.0f - a);
        }
}

}  // namespace

// Takes the first ASCII-range letter or digit the C locale functions accept, in upper case, after
// an "icon_" prefix: "icon_cash" gives C, "icon_" alone gives a question mark. The casts matter
// because isalnum and toupper are undefined for negative char values.
char32_t IconPainter::LetterFor(const std::string& name) {
    std::string rest = name.rfind("icon_", 0) == 0 ? name.substr(5) : name;
    for (char c : rest)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return static_cast<char32_t>(std::toupper(static_cast<unsigned char>(c)));
    return U'?';
}

std::vector<std::uint8_t> IconPainter::Paint(const std::string& name, int size) const {
    if (pictures_)
        if (auto picture = pictures_->Picture(name, size)) return std::move(*picture);
    Canvas c(size);
    const float s = static_cast<float>(size), m = s * 0.5f;
    // Smoothstep: flat at both ends, so fades start and stop without a visible line; 0.25 gives
    // about 0.16 and 0.5 stays 0.5.
    auto soft = [](float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    };
    if (name == "card_tile") {
        // A puzzle card seen from above in one picture: its soft shadow on what lies below, a darker
        // edge and a lighter face. The picture spans 1.62 x 1.66 card units around the tile, the
        // tile itself being 1.4 x 1.44 (see CardView).
        const float w = 1.62f, h = 1.66f, left = -0.75f, top = 0.74f;
        // Card units to pixels, with u growing to the right and v upwards, hence the flipped sign
        // in py. At side 162, u = 0 lands on x = 75.
        auto px = [&](float u) { return (u - left) * s / w; };
        auto py = [&](float v) { return (top - v) * s / h; };
        // RoundedBox for a rectangle in card units: centre (cu, cv), half sizes (hu, hv), corner
        // radius r. The picture is square but its span is not, so each axis has its own scale;
        // these differ little, and the final radius uses the horizontal one.
        auto box = [&](float x, float y, float cu, float cv, float hu, float hv, float r) {
            const float sx = s / w, sy = s / h;
            const float qx = std::fabs(x - px(cu)) - (hu - r) * sx,
                        qy = std::fabs(y - py(cv)) - (hv - r) * sy;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                   r * sx;
        };
        // A constant distance of -1 covers the whole picture fully and leaves the shape to the
        // colour's alpha. The other soft shadows and the glow do the same.
        c.Shape([](float, float) { return -1.0f; },
                [&](float x, float y) {
                    const float d = box(x, y, 0.12f, -0.16f, 0.66f, 0.68f, 0.16f);
                    // The fade is centred on the outline: alpha is 0.5 from 0.045 of the side
                    // inside it, 0.25 on it and 0 from 0.045 outside.
                    return Rgba{0.16f, 0.10f, 0.05f, 0.5f * soft(0.5f - d / (s * 0.09f))};
                });
        c.Fill([&](float x, float y) { return box(x, y, 0.0f, -0.05f, 0.7f, 0.71f, 0.16f); },
               {0.62f, 0.47f, 0.31f, 1.0f});
        // The edge layer spans v from -0.76 to 0.66 and this face from -0.61 to 0.69, so the
        // darker colour shows as a band 0.15 high at the bottom and 0.05 wide at the sides, with
        // none along the top.
        c.Shape([&](float x, float y) { return box(x, y, 0.0f, 0.04f, 0.65f, 0.65f, 0.14f); },
                [&](float, float y) {
                    return Mix({1.0f, 0.98f, 0.93f, 1.0f}, {0.93f, 0.89f, 0.80f, 1.0f},
                               (y - py(0.69f)) / (s * 0.8f));
                });
    } else if (name == "round_corner") {
        // What rounds the top-left corner of a plain rectangle: opaque outside a quarter circle
        // centred on the picture's bottom-right corner (its radius the picture's side), clear inside;
        // tinted by its user to the colour around the rectangle.
        c.Fill([&](float x, float y) { return s - std::hypot(s - x, s - y); }, {1.0f, 1.0f, 1.0f, 1.0f});
    } else if (name == "tile_face") {
        // A card tile's layer: a white rounded square, a touch brighter at the top (tinted by its user).
        c.Shape([&](float x, float y) { return RoundedBox(x, y, m, m, s * 0.49f, s * 0.15f); },
                [&](float, float y) {
                    return Mix({1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.9f, 1.0f}, y / s);
                });
    } else if (name == "tile_shadow") {
        // The soft shadow of a tile: a rounded square whose edge fades out.
        c.Shape([](float, float) { return -1.0f; },
                [&](float x, float y) {
                    const float d = RoundedBox(x, y, m, m, s * 0.38f, s * 0.16f);
                    // Fades from 0.1 of the side inside the outline to 0.1 outside. The outline is
                    // 0.38 from the centre, so the shadow ends at 0.48, within the picture.
                    return Rgba{0.0f, 0.0f, 0.0f, soft(0.5f - d / (s * 0.2f))};
                });
    } else if (name == "spark") {
        // A soft round glow.
        c.Shape([](float, float) { return -1.0f; },
                [&](float x, float y) {
                    const float t = 1.0f - std::hypot(x - m, y - m) / (s * 0.48f);
                    // Squaring the smooth curve narrows the bright core: halfway out alpha is 0.25
                    // instead of 0.5.
                    return Rgba{1.0f, 1.0f, 1.0f, soft(t) * soft(t)};
                });
    } else if (name == "icon_cash") {
        const Rgba rim{0.72f, 0.48f, 0.08f, 1.0f}, face{1.0f, 0.80f, 0.22f, 1.0f},
            shine{1.0f, 0.93f, 0.6f, 1.0f};
        c.Fill([&](float x, float y) { return Circle(x, y, m, m, s * 0.46f); }, rim);
        c.Shape([&](float x, float y) { return Circle(x, y, m, m, s * 0.36f); },
                [&](float x, float y) { return Mix(shine, face, (x + y) / s); });
        // The absolute distance less a half width turns an outline into a ring, here 0.05 of the
        // side wide and centred on radius 0.27. The two other thin outlines below use the same
        // trick.
        c.Fill([&](float x, float y) { return std::fabs(Circle(x, y, m, m, s * 0.27f)) - s * 0.025f; },
               {0.85f, 0.6f, 0.12f, 0.8f});
    } else if (name == "icon_gem") {
        const float top = s * 0.2f, belt = s * 0.4f, bottom = s * 0.88f, l = s * 0.1f, r = s * 0.9f;
        // The whole silhouette comes first, then the lighter upper part, the left lower facet and
        // a slanted highlight over it. Points must stay in clockwise order for Polygon.
        c.Fill(
            [&](float x, float y) {
                return Polygon(x, y, {{s * 0.3f, top}, {s * 0.7f, top}, {r, belt}, {m, bottom}, {l, belt}});
            },
            {0.16f, 0.45f, 0.9f, 1.0f});
        c.Fill(
            [&](float x, float y) {
                return Polygon(x, y, {{s * 0.3f, top}, {s * 0.7f, top}, {r, belt}, {l, belt}});
            },
            {0.45f, 0.75f, 1.0f, 1.0f});
        c.Fill(
            [&](float x, float y) {
                return Polygon(x, y, {{l, belt}, {s * 0.38f, belt}, {m, bottom}});
            },
            {0.3f, 0.62f, 1.0f, 1.0f});
        c.Fill(
            [&](float x, float y) {
                return Polygon(x, y,
                               {{s * 0.36f, top}, {s * 0.5f, top}, {s * 0.42f, belt}, {s * 0.28f, belt}});
            },
            {0.8f, 0.93f, 1.0f, 0.9f});
    } else if (name == "icon_bizcoin") {
        c.Fill([&](float x, float y) { return RoundedBox(x, y, m, m, s * 0.44f, s * 0.12f); },
               {0.7f, 0.38f, 0.05f, 1.0f});
        c.Shape([&](float x, float y) { return RoundedBox(x, y, m, m, s * 0.35f, s * 0.08f); },
                [&](float x, float y) {
                    return Mix({1.0f, 0.78f, 0.35f, 1.0f}, {0.95f, 0.58f, 0.12f, 1.0f}, (x + y) / s);
                });
        c.Fill([&](float x,
                   float y) { return std::fabs(RoundedBox(x, y, m, m, s * 0.24f, s * 0.05f)) - s * 0.025f; },
               {0.78f, 0.45f, 0.08f, 0.85f});
    } else if (name == kDisc) {
        // One pixel less than the full radius, so the soft edge is not cut off at the picture's
        // border.
        c.Fill([&](float x, float y) { return Circle(x, y, m, m, m - 1.0f); }, {1.0f, 1.0f, 1.0f, 1.0f});
    } else if (name == kShadow) {
        c.Shape([&](float x, float y) { return Circle(x, y, m, m, m); },
                [&](float x, float y) {
                    const float d = std::hypot(x - m, y - m) / m;
                    // The exponent makes the shadow thin out faster than linearly near the middle:
                    // halfway to the rim alpha is about 0.35.
                    return Rgba{0.0f, 0.0f, 0.0f, std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.5f)};
                });
    } else if (EndsWith(name, "_on") || EndsWith(name, "_off")) {
        // The two states of a switch: a green tile with a tick, a grey one with a cross.
        const bool on = EndsWith(name, "_on");
        c.Fill([&](float x, float y) { return RoundedBox(x, y, m, m, s * 0.46f, s * 0.16f); },
               on ? Rgba{0.3f, 0.72f, 0.4f, 1.0f} : Rgba{0.62f, 0.63f, 0.66f, 1.0f});
        const float t = s * 0.11f;
        if (on) {
            c.Fill(
                [&](float x, float y) {
                    // The smaller of two distances is the union of the strokes. Painting them as
                    // one shape blends the joint once, so its soft edges do not add up.
                    return std::min(Stroke(x, y, s * 0.27f, s * 0.52f, s * 0.43f, s * 0.68f, t),
                                    Stroke(x, y, s * 0.43f, s * 0.68f, s * 0.74f, s * 0.34f, t));
                },
                {1.0f, 1.0f, 1.0f, 1.0f});
        } else {
            c.Fill(
                [&](float x, float y) {
                    return std::min(Stroke(x, y, s * 0.32f, s * 0.32f, s * 0.68f, s * 0.68f, t),
                                    Stroke(x, y, s * 0.68f, s * 0.32f, s * 0.32f, s * 0.68f, t));
                },
                {1.0f, 1.0f, 1.0f, 1.0f});
        }
    } else {
        // Equal names get the same tile colour within a run; std::hash does not promise the same
        // value in another run or library, so the colour is not to be stored or relied on.
        const std::size_t h = std::hash<std::string>{}(name);
        const Rgba palette[] = {{0.36f, 0.55f, 0.85f, 1.0f}, {0.85f, 0.45f, 0.4f, 1.0f},
                                {0.4f, 0.7f, 0.5f, 1.0f},    {0.75f, 0.55f, 0.85f, 1.0f},
                                {0.9f, 0.65f, 0.3f, 1.0f},   {0.4f, 0.7f, 0.75f, 1.0f}};
        const Rgba tile = palette[h % 6];
        c.Fill([&](float x, float y) { return RoundedBox(x, y, m, m, s * 0.46f, s * 0.16f); }, tile);
        c.Fill([&](float x,
                   float y) { return std::fabs(RoundedBox(x, y, m, m, s * 0.4f, s * 0.12f)) - s * 0.015f; },
               {1.0f, 1.0f, 1.0f, 0.35f});
        Letter(c, font_, LetterFor(name), s * 0.62f, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    return c.Bytes();
}

}  // namespace lw
