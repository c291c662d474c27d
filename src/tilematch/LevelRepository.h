#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tilematch/LevelRCWrapper.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/SpriteScriptableWrapper.h"

namespace lw {

// Finds and loads the shipped tile-match content of one folder (assets/tilematch/):
// - the catalogue "levels.json": {"levels": [{"name": "level01", "useSpecialCard": false,
//   "miniLevel": ["maps/level01_1.json", …]}, …]} in authoring order (paths relative to the folder);
// - the level table "QivoGameLevels" (QivoGameLevels.csv);
// - the face catalogue "faces.json";
// - the reward table "rewards.json" (read by QivoRewardTable).
// Every failure throws LevelContentError naming the file. Holds only the folder path.
class LevelRepository {
public:
    static constexpr std::string_view kCatalogueFile = "levels.json";
    static constexpr std::string_view kLevelTableName = "QivoGameLevels";
    static constexpr std::string_view kLevelTableFile = "QivoGameLevels.csv";
    static constexpr std::string_view kFacesFile = "faces.json";
    // What won levels pay (QivoRewardTable).
    static constexpr std::string_view kRewardsFile = "rewards.json";

    explicit LevelRepository(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& Folder() const { return folder_; }

    // One catalogue entry as authored.
    struct Entry {
        std::string name;
        bool useSpecialCard = true;
        std::vector<std::string> miniLevel;  // map paths relative to the folder
    };

    // The catalogue's entries, without reading the maps.
    std::vector<Entry> ReadEntries() const;
    // The catalogue with every map's text read (maps are decoded when a board is built).
    LevelsScriptableWrapper LoadCatalogue() const;
    // The level table's text; throws when the resource is missing.
    std::string LoadLevelTableText() const;
    // The level table, read by CSVParser (bad lines are logged and skipped).
    LevelRCWrapper LoadLevelTable() const;
    SpriteScriptableWrapper LoadFaces() const;

    // The shipped content folder: $LW_ASSETS_DIR/tilematch when that variable is set, else the
    // first "assets/tilematch" holding a catalogue found from the working folder upward, then from
    // the running program's folder upward, else $LW_SOURCE_DIR/assets/tilematch, else the source
    // tree's, known at build time. Throws LevelContentError when none is found.
    static std::filesystem::path FindShippedFolder();

    // The whole text of a file; throws LevelContentError naming it when it cannot be read.
    static std::string ReadTextFile(const std::filesystem::path& file);

private:
    std::filesystem::path folder_;
};

}  // namespace lw
