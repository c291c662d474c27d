/*
 * Fills the regular and bold slots from the fonts list in one pass, logging a font that fails to
 * load and leaving its slot open for a later line.
 */
#include "app/FontSet.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "platform/base/Log.h"

namespace lw {

FontSet::FontSet(const std::filesystem::path& list) {
    std::ifstream in(list);
    if (!in) throw std::runtime_error("cannot read the fonts list " + list.string());
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string style, path;
        if (!(words >> style)) continue;
        // Takes the rest of the line, so a path may contain spaces.
        std::getline(words >> std::ws, path);
        // A style word other than "bold" selects the regular slot.
        auto& slot = style == "bold" ? bold_ : regular_;
        if (slot || path.empty()) continue;
        try {
            slot = std::make_unique<Font>(path);
        } catch (const std::exception& e) {
            Log::Info("Fonts: {}", e.what());
        }
    }
    if (!regular_) throw std::runtime_error("no readable regular font in " + list.string());
}

std::filesystem::path FontSet::DefaultList() { return FindAssetsDir() / "app" / "fonts.txt"; }

}  // namespace lw
