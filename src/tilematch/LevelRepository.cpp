/*
 * Reads the content folder's files and turns them into the catalogue, the level table and the
 * faces. Text passes through ReadTextFile, which caps its size; the catalogue then goes through
 * ParseLevelJson and a field-by-field check in ReadEntries, and LoadCatalogue adds the map texts.
 * Nothing is cached, so each load reads the disk again. FindShippedFolder is independent of the
 * rest and yields a folder a repository can be built on.
 */
#include "tilematch/LevelRepository.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/store/JsonTextLimits.h"
#include "tilematch/CSVParser.h"
#include "tilematch/FaceCatalogue.h"
#include "tilematch/LevelJson.h"

namespace lw {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

std::string LevelRepository::ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelContentError(file.string() + ": cannot be read");
    // Read at most one byte past the limit, so an endless file (a device, a pipe) ends here too.
    const std::size_t limit = JsonTextLimits::Content().maxBytes;
    std::string text;
    char chunk[1 << 16];
    // The size is tested between chunks of 65536 bytes. With a limit of 100000, two full chunks
    // give 131072, the loop ends and the length check below throws. A short last chunk is still
    // appended; the read after it returns 0 bytes and breaks out.
    while (text.size() <= limit) {
        in.read(chunk, sizeof chunk);
        if (in.gcount() <= 0) break;
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file sets the eof and fail bits but not bad, so only a real read
    // error throws here.
    if (in.bad()) throw LevelContentError(file.string() + ": cannot be read");
    if (text.size() > limit)
        throw LevelContentError(file.string() + ": more than " + std::to_string(limit) + " bytes long");
    return text;
}

std::vector<LevelRepository::Entry> LevelRepository::ReadEntries() const {
    const auto file = folder_ / kCatalogueFile;
    const std::string where = file.string();
    const Json root = ParseLevelJson(ReadTextFile(file), where);
    // A root that is not an object gets the end iterator, and the next test rejects it before the
    // iterator is used.
    auto levels = root.is_object() ? root.find("levels") : root.end();
    if (!root.is_object() || levels == root.end() || !levels->is_array()) {
        throw LevelContentError(where + ": no \"levels\" array");
    }
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const Json& level = (*levels)[i];
        const std::string at = where + ": levels[" + std::to_string(i) + "]";
        if (!level.is_object()) throw LevelContentError(at + " is not an object");
        Entry entry;
        // The name is optional: when it is missing or not a string it stays empty. useSpecialCard
        // is stricter: it may be absent, which means true, but a value of another type throws.
        if (auto name = level.find("name"); name != level.end() && name->is_string()) entry.name = *name;
        if (auto special = level.find("useSpecialCard"); special != level.end()) {
            if (!special->is_boolean())
                throw LevelContentError(at + ": \"useSpecialCard\" must be true or false");
            entry.useSpecialCard = *special;
        }
        auto maps = level.find("miniLevel");
        // A level needs at least one sub-level to play, so an empty list is refused like a missing
        // one. One bad entry fails the whole catalogue; no partial list is returned.
        if (maps == level.end() || !maps->is_array() || maps->empty()) {
            throw LevelContentError(at + ": \"miniLevel\" must list at least one map");
        }
        for (const Json& map : *maps) {
            if (!map.is_string()) throw LevelContentError(at + ": \"miniLevel\" entries must be map paths");
            entry.miniLevel.push_back(map);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

LevelsScriptableWrapper LevelRepository::LoadCatalogue() const {
    std::vector<LevelData> levels;
    for (const Entry& entry : ReadEntries()) {
        LevelData level;
        level.useSpecialCard = entry.useSpecialCard;
        // Each map keeps its relative path beside its text. The entry's name is not carried over,
        // and uniqueLevelId stays 0 until UpdateRCData numbers the levels.
        for (const std::string& map : entry.miniLevel)
            level.miniLevel.push_back({map, ReadTextFile(folder_ / map)});
        levels.push_back(std::move(level));
    }
    return LevelsScriptableWrapper(std::move(levels));
}

std::string LevelRepository::LoadLevelTableText() const {
    const auto file = folder_ / kLevelTableFile;
    if (!std::filesystem::exists(file)) {
        throw LevelContentError("The level table \"" + std::string(kLevelTableName) + "\" is missing (" +
                                file.string() + ")");
    }
    return ReadTextFile(file);
}

LevelRCWrapper LevelRepository::LoadLevelTable() const { return CSVParser::Parse(LoadLevelTableText()); }

SpriteScriptableWrapper LevelRepository::LoadFaces() const {
    return FaceCatalogue::LoadFile(folder_ / kFacesFile);
}

std::filesystem::path LevelRepository::FindShippedFolder() {
    namespace fs = std::filesystem;
    // The error_code overload makes an unreadable or missing path count as "no catalogue here"
    // instead of throwing, so the search can go on.
    auto holdsCatalogue = [](const fs::path& folder) {
        std::error_code ec;
        return fs::is_regular_file(folder / kCatalogueFile, ec);
    };
    // A set LW_ASSETS_DIR is binding: if it holds no catalogue the search stops with an error and
    // does not fall back to another folder.
    if (const char* assets = std::getenv("LW_ASSETS_DIR"); assets && *assets) {
        fs::path folder = fs::path(assets) / "tilematch";
        if (holdsCatalogue(folder)) return folder;
        throw LevelContentError("No tile-match catalogue under LW_ASSETS_DIR (" + folder.string() + ")");
    }
    // The working folder and the running program's folder, and the folders above them.
    std::vector<fs::path> starts;
    std::error_code ec;
    if (fs::path cwd = fs::current_path(ec); !ec) starts.push_back(cwd);
    // This link exists on Linux; where it cannot be read, the program's folder is left out of the
    // search.
    if (fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec) starts.push_back(exe.parent_path());
    for (const fs::path& start : starts) {
        for (fs::path dir = start; !dir.empty(); dir = dir.parent_path()) {
            if (holdsCatalogue(dir / "assets" / "tilematch")) return dir / "assets" / "tilematch";
            // The parent of the root folder is the root itself, so without this break the walk
            // upward would never end.
            if (dir == dir.parent_path()) break;
        }
    }
    // Unlike LW_ASSETS_DIR, a folder without a catalogue is passed over here and the search
    // continues.
    if (const char* source = std::getenv("LW_SOURCE_DIR"); source && *source) {
        fs::path folder = fs::path(source) / "assets" / "tilematch";
        if (holdsCatalogue(folder)) return folder;
    }
#ifdef LW_SOURCE_ASSETS_DIR
    if (holdsCatalogue(fs::path(LW_SOURCE_ASSETS_DIR) / "tilematch"))
        return fs::path(LW_SOURCE_ASSETS_DIR) / "tilematch";
#endif
    throw LevelContentError("The tile-match content folder (assets/tilematch) was not found");
}

}  // namespace lw
