/*
 * Turns one PNG sheet and its JSON index into square RGBA pictures looked up by name and scaled to
 * the size asked for. Loading checks the cell size and each named corner against the decoded
 * sheet, and one bad entry rejects the whole sheet, so drawing can index the pixels without
 * further checks. Picture gets its cell from Find, averages the texels, then recolours the result
 * according to the ending Find reported.
 */
#include "app/PictureSheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "platform/base/Log.h"
#include "platform/store/JsonTextLimits.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace lw {
namespace {

constexpr const char* kGrey = "_grey";
constexpr const char* kSilhouette = "_silhouette";

// The name must be longer than the ending, so the name left after cutting it is never empty.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Logs the reason and returns a sheet with no cells, in which every lookup finds nothing.
PictureSheet Fail(const std::filesystem::path& file, const std::string& why) {
    Log::Error("Pictures: " + file.string() + ": " + why + "; drawing painted stand-ins");
    return {};
}

}  // namespace

PictureSheet PictureSheet::Load(const std::filesystem::path& dir) {
    const std::filesystem::path indexFile = dir / "pictures.json", sheetFile = dir / "pictures.png";
    nlohmann::json index;
    {
        std::ifstream in(indexFile, std::ios::binary);
        if (!in) return Fail(indexFile, "cannot be read");
        const std::string text(std::istreambuf_iterator<char>(in), {});
        if (auto problem = JsonTextProblem(text, JsonTextLimits::Content())) return Fail(indexFile, *problem);
        // With exceptions off, malformed text gives a discarded value, which is not an object and
        // so fails the check below.
        index = nlohmann::json::parse(text, nullptr, false);
    }
    // Each key is tested before it is read, because [] on a non-const object would add a missing
    // key.
    if (!index.is_object() || !index.contains("cell") || !index["cell"].is_number_integer() ||
        !index.contains("pictures") || !index["pictures"].is_object())
        return Fail(indexFile, "is not an index of pictures (\"cell\" and \"pictures\" expected)");

    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever channels the file has, which the 4-byte
    // indexing in Picture relies on.
    stbi_uc* data = stbi_load(sheetFile.string().c_str(), &w, &h, &channels, 4);
    if (!data) return Fail(sheetFile, std::string("cannot be decoded: ") + stbi_failure_reason());
    PictureSheet sheet;
    sheet.width_ = w;
    sheet.height_ = h;
    // Copied so that the decoder's buffer can be freed before the checks below return early.
    sheet.pixels_.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);

    sheet.cell_ = index["cell"].get<int>();
    // A positive cell no larger than the shorter side also keeps the limits w - cell and h - cell
    // below from going negative.
    if (sheet.cell_ <= 0 || sheet.cell_ > std::min(w, h))
        return Fail(indexFile, "cell size " + std::to_string(sheet.cell_) + " does not fit the sheet");
    for (const auto& [name, at] : index["pictures"].items()) {
        if (!at.is_array() || at.size() != 2 || !at[0].is_number_integer() || !at[1].is_number_integer())
            return Fail(indexFile, "picture \"" + name + "\" needs [x, y]");
        const Cell c{at[0].get<int>(), at[1].get<int>()};
        // The corner may be at most one cell short of the edge: with a 1024-wide sheet and
        // 128-pixel cells, x runs from 0 to 896.
        if (c.x < 0 || c.y < 0 || c.x > w - sheet.cell_ || c.y > h - sheet.cell_)
            return Fail(indexFile, "picture \"" + name + "\" lies outside the sheet");
        sheet.cells_.emplace(name, c);
    }
    return sheet;
}

PictureSheet PictureSheet::LoadDefault() { return Load(FindAssetsDir() / "art"); }

// An exact match wins, so the index can hold its own picture for a name with an ending; `ending`
// is then left untouched and callers must pass it in empty. Only one ending is cut:
// "lamp_grey_silhouette" looks for "lamp_grey" and goes no further.
const PictureSheet::Cell* PictureSheet::Find(const std::string& name, std::string* ending) const {
    if (auto it = cells_.find(name); it != cells_.end()) return &it->second;
    for (const char* end : {kGrey, kSilhouette}) {
        if (!EndsWith(name, end)) continue;
        if (auto it = cells_.find(name.substr(0, name.size() - std::char_traits<char>::length(end)));
            it != cells_.end()) {
            *ending = end;
            return &it->second;
        }
    }
    return nullptr;
}

bool PictureSheet::Has(const std::string& name) const {
    // Find writes through this pointer without testing it, so a string is needed even though the
    // answer is dropped.
    std::string ending;
    return Find(name, &ending) != nullptr;
}

std::optional<std::vector<std::uint8_t>> PictureSheet::Picture(const std::string& name, int size) const {
    std::string ending;
    const Cell* c = Find(name, &ending);
    if (!c || size <= 0) return std::nullopt;
    // Starts as transparent black, which is what pixels skipped below keep.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    // Source texels per output pixel. A 128 cell drawn at 48 gives 2.67: pixel 0 averages columns
    // 0 and 1, pixel 1 columns 2 to 4, with none shared. Drawn at 256 it gives 0.5, and each texel
    // is repeated.
    const double scale = static_cast<double>(cell_) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Average the premultiplied source texels under this pixel (at least the nearest one).
            const int sx0 = static_cast<int>(std::floor(x * scale)),
                      sy0 = static_cast<int>(std::floor(y * scale));
            const int sx1 = std::max(sx0 + 1, static_cast<int>(std::floor((x + 1) * scale)));
            const int sy1 = std::max(sy0 + 1, static_cast<int>(std::floor((y + 1) * scale)));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            // Capped at the cell's edge so that a neighbouring picture cannot bleed in.
            for (int sy = sy0; sy < std::min(sy1, cell_); ++sy)
                for (int sx = sx0; sx < std::min(sx1, cell_); ++sx) {
                    const std::uint8_t* p =
                        &pixels_[(static_cast<std::size_t>(c->y + sy) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(c->x + sx)) *
                                 4];
                    // Weighting by alpha keeps the hidden colour of transparent texels out. An
                    // opaque red of 200 beside a clear texel sums to r = 200, a = 1: red stays 200
                    // and alpha becomes 0.5, stored as 128.
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                    ++n;
                }
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                    static_cast<std::size_t>(x)) *
                                   4];
            if (n == 0 || a <= 0.0) continue;
            // Colours are divided by the summed alpha, so this must come before alpha is turned
            // into its mean.
            r /= a;
            g /= a;
            b /= a;
            a /= n;
            if (ending == kGrey) {
                const double lum = 0.3 * r + 0.59 * g + 0.11 * b;
                // Squeezes brightness into a narrow band: black becomes 90 and white about 205.
                // Alpha is kept.
                r = g = b = 90.0 + lum * 0.45;
            } else if (ending == kSilhouette) {
                // One flat colour for every pixel; the untouched alpha alone draws the outline,
                // soft edges included.
                r = 38.0;
                g = 40.0;
                b = 52.0;
            }
            o[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r, 0.0, 255.0)));
            o[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0, 255.0)));
            o[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b, 0.0, 255.0)));
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a * 255.0, 0.0, 255.0)));
        }
    return out;
}

}  // namespace lw
