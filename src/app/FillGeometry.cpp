/*
 * Turns a fill setting into triangles. Full and empty fills are settled first, so the method cases
 * deal with amounts strictly between 0 and 1. Straight fills give one rectangle, and a radial fill
 * collects angles, sorts them and joins neighbouring ones to the centre.
 */
#include "app/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace lw {
namespace {

constexpr float kFullTurn = 6.28318530718f;

// Two triangles that share the diagonal from (x0, y0) to (x1, y1).
void Rectangle(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// The point where the ray from the centre at `angle` (turned from `start`, clockwise on screen when
// `sign` is 1) leaves the unit square.
Vec2 Edge(Vec2 start, float angle, float sign) {
    // Rotates `start`, then stretches it until its longer component is 0.5, which puts it on the
    // border. From the top (0, -1), a quarter turn gives (1, 0) and the point (1, 0.5); an eighth
    // gives the corner (1, 0).
    const float a = angle * sign;
    const Vec2 d{start.x * std::cos(a) - start.y * std::sin(a),
                 start.x * std::sin(a) + start.y * std::cos(a)};
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

}  // namespace

std::vector<Vec2> FillTriangles(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
    std::vector<Vec2> out;
    if (method == FillMethod::None || amount >= 1.0f) {
        Rectangle(out, 0.0f, 0.0f, 1.0f, 1.0f);
        return out;
    }
    // Written as a negated test so that NaN also gives an empty fill.
    if (!(amount > 0.0f)) return out;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == FillOrigin::Right)
                Rectangle(out, 1.0f - amount, 0.0f, 1.0f, 1.0f);
            else
                Rectangle(out, 0.0f, 0.0f, amount, 1.0f);
            break;
        case FillMethod::Vertical:
            // With y pointing down, a fill of 0.25 from the bottom covers y from 0.75 to 1.
            if (origin == FillOrigin::Top)
                Rectangle(out, 0.0f, 0.0f, 1.0f, amount);
            else
                Rectangle(out, 0.0f, 1.0f - amount, 1.0f, 1.0f);
            break;
        case FillMethod::Radial360: {
            const Vec2 start = origin == FillOrigin::Top     ? Vec2{0.0f, -1.0f}
                               : origin == FillOrigin::Right ? Vec2{1.0f, 0.0f}
                               : origin == FillOrigin::Left  ? Vec2{-1.0f, 0.0f}
                                                             : Vec2{0.0f, 1.0f};
            const float sign = clockwise ? 1.0f : -1.0f;
            const float sweep = amount * kFullTurn;
            // Angles of the fan: the ends, every 1/32 turn between, and the square's corners, so
            // the edge of the fan follows the square exactly.
            std::vector<float> angles{0.0f, sweep};
            for (int i = 1; i < 32; ++i) angles.push_back(kFullTurn * static_cast<float>(i) / 32.0f);
            for (int corner = 0; corner < 4; ++corner) {
                const float c =
                    kFullTurn / 8.0f + kFullTurn / 4.0f * static_cast<float>(corner);  // start is mid-edge
                angles.push_back(c);
            }
            // Angles past the sweep go, while the sweep itself stays as the last edge of the fan.
            std::erase_if(angles, [sweep](float a) { return a > sweep; });
            std::sort(angles.begin(), angles.end());
            // The corners fall on multiples of 1/32 turn, so they appear twice, perhaps differing
            // by rounding; merging them avoids triangles without area. Sorting first puts the
            // doubles side by side. An amount of 0.25 leaves 9 angles, hence 8 triangles.
            angles.erase(std::unique(angles.begin(), angles.end(),
                                     [](float a, float b) { return std::fabs(a - b) < 1e-6f; }),
                         angles.end());
            for (std::size_t i = 0; i + 1 < angles.size(); ++i)
                out.insert(out.end(),
                           {{0.5f, 0.5f}, Edge(start, angles[i], sign), Edge(start, angles[i + 1], sign)});
            break;
        }
        case FillMethod::None:
            break;
    }
    return out;
}

}  // namespace lw
