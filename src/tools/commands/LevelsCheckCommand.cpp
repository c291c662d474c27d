/*
 * Checks tile-match content from the command line and prints one line per problem, then a summary;
 * any problem makes the command fail with code 1. RunLevelsCheck hands the paths to one Checker,
 * which sorts them into folders, maps, tables, faces and rewards. A content folder is checked from
 * the parts up: maps, then catalogue, faces and table, and when these can be used together, trial
 * deals of the playable levels. Problem keeps the printed lines and the count in step, and the
 * `maps_` cache lets the walk, the catalogue and the deals share one result per map.
 */
#include "tools/commands/LevelsCheckCommand.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "tilematch/CSVParser.h"
#include "tilematch/FaceCatalogue.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/QivoRewardTable.h"
#include "tilematch/TiledMapReader.h"
#include "tools/ToolRegistry.h"

namespace lw::tools {
namespace {

namespace fs = std::filesystem;

// The remove booster lays cards on these columns: 5, 15, …, 65.
constexpr int kRemoveColumnsWidth = 66;
constexpr int kMaxGidProblemsPerLayer = 10;
// Fixed, so that repeated checks of the same content give the same verdict.
constexpr std::uint64_t kDealSeed = 20240611;

// These tests look at the file name alone, so such a file is recognised in any folder; the walk
// uses them to keep these JSON files from being read as maps.
bool IsCatalogueFile(const fs::path& file) { return file.filename() == LevelRepository::kCatalogueFile; }
bool IsFacesFile(const fs::path& file) { return file.filename() == LevelRepository::kFacesFile; }
bool IsRewardsFile(const fs::path& file) { return file.filename() == LevelRepository::kRewardsFile; }

// One run of the check. Use it once: CheckPath for each path, then Finish. Report and map cache
// build up over the paths.
class Checker {
public:
    explicit Checker(std::ostream& out) : out_(out) {}

    void CheckPath(const fs::path& path) {
        std::error_code ec;
        // The error_code overloads turn an unreadable path into a reported problem instead of an
        // exception that would end the run.
        if (fs::is_directory(path, ec)) {
            CheckFolder(path);
        } else if (fs::is_regular_file(path, ec)) {
            CheckFile(path);
        } else {
            Problem(path.string() + ": no such file or folder");
        }
    }

    LevelsCheckReport Finish() {
        auto count = [](int n, const char* what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        const std::string counts = count(report_.levels, "level") + ", " + count(report_.maps, "map") + ", " +
                                   count(report_.tables, "level table");
        if (report_.problems == 0) {
            out_ << "levels check: " << counts << ": no problems\n";
        } else {
            out_ << "levels check: " << report_.problems << (report_.problems == 1 ? " problem" : " problems")
                 << " in " << counts << '\n';
        }
        return report_;
    }

private:
    // The one place that raises the problem count. CheckMapText compares the count before and
    // after its tests, so a problem printed by another route would go unnoticed there and in the
    // exit code.
    void Problem(const std::string& line) {
        out_ << line << '\n';
        ++report_.problems;
    }

    std::optional<std::string> ReadText(const fs::path& file) {
        try {
            return LevelRepository::ReadTextFile(file);
        } catch (const LevelContentError& e) {
            Problem(e.what());
            return std::nullopt;
        }
    }

    void CheckFolder(const fs::path& dir) {
        std::vector<fs::path> maps;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& file = it->path();
            // Links to folders are not entered (one may lead back up, in a loop): what they hold
            // goes unchecked, which is no pass.
            std::error_code linkError;
            // A link that leads round to itself has no folder to resolve to and gives the
            // too-many-levels error, so that counts as a folder link too. Links to files go on to
            // the test below and can be checked as maps.
            if (it->is_symlink(linkError) && (fs::is_directory(file, linkError) ||
                                              linkError == std::errc::too_many_symbolic_link_levels)) {
                Problem(file.string() + ": a link to a folder, which levels check does not follow");
                continue;
            }
            if (it->is_regular_file(ec) && file.extension() == ".json" && !IsCatalogueFile(file) &&
                !IsFacesFile(file) && !IsRewardsFile(file)) {
                maps.push_back(file);
            }
        }
        if (ec) Problem(dir.string() + ": cannot be listed (" + ec.message() + ")");
        // Directory order is unspecified, so sorting keeps the report's order stable between runs.
        std::sort(maps.begin(), maps.end());
        for (const fs::path& map : maps) CheckMapFile(map);
        if (fs::exists(dir / LevelRepository::kRewardsFile))
            CheckRewards(dir / LevelRepository::kRewardsFile);
        CheckContentSet(dir, fs::exists(dir / LevelRepository::kLevelTableFile));
    }

    void CheckFile(const fs::path& file) {
        // A bare file name has an empty parent path; "." stands in for it so that the neighbouring
        // files can be found.
        const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        if (IsCatalogueFile(file)) {
            CheckContentSet(dir, fs::exists(dir / LevelRepository::kLevelTableFile));
        } else if (IsFacesFile(file)) {
            LoadFaces(file);
        } else if (IsRewardsFile(file)) {
            CheckRewards(file);
        } else if (file.extension() == ".csv") {
            CheckTable(file,
                       fs::exists(dir / LevelRepository::kCatalogueFile) ? ReadCatalogue(dir) : std::nullopt);
        } else {
            CheckMapFile(file);
        }
    }

    // The table of what won levels pay.
    void CheckRewards(const fs::path& file) {
        try {
            // Read for its exception; the parsed table is dropped. A file adds at most one problem
            // here, the one Read throws.
            QivoRewardTable::Read(LevelRepository::ReadTextFile(file), file.string());
        } catch (const LevelContentError& e) {
            Problem(e.what());
        }
    }

    // ---- maps ---------------------------------------------------------------------------------

    const std::optional<TiledMap>& CheckMapFile(const fs::path& file) {
        // The canonical path gives one key to different spellings of a file, so a map met by the
        // folder walk and then named by two levels is read, counted and reported once. Unusable
        // maps are remembered too, as std::nullopt. The returned reference stays valid while more
        // maps are added, because std::map does not move its elements.
        const std::string key = fs::weakly_canonical(file).string();
        auto known = maps_.find(key);
        if (known != maps_.end()) return known->second;
        ++report_.maps;
        std::optional<TiledMap> map;
        if (auto text = ReadText(file)) map = CheckMapText(*text, file.string());
        return maps_[key] = std::move(map);
    }

    // Returns the map when it can be dealt (it decodes and its layers are usable).
    std::optional<TiledMap> CheckMapText(std::string_view text, const std::string& source) {
        TiledMapReader::Result read = TiledMapReader::Read(text, source);
        for (const std::string& error : read.errors) Problem(error);
        if (!read.ok()) return std::nullopt;
        const TiledMap& map = read.map;
        if (map.layers.empty()) {
            Problem(source + ": no tile layer");
            return std::nullopt;
        }
        // The tests below all run and report; comparing with this count at the end decides whether
        // the map can be used for a deal.
        const int before = report_.problems;
        const auto& first = map.layers.front();
        const int layerCount = static_cast<int>(map.layers.size());
        std::map<int, int> kindCounts;
        for (std::size_t i = 0; i < map.layers.size(); ++i) {
            const auto& layer = map.layers[i];
            const std::string label =
                source + ": tile layer " + std::to_string(i) + " \"" + layer.name + "\"";
            if (layer.width != first.width || layer.height != first.height) {
                Problem(label + " is " + std::to_string(layer.width) + "x" + std::to_string(layer.height) +
                        ", but tile layer 0 is " + std::to_string(first.width) + "x" +
                        std::to_string(first.height));
            }
            if (layer.width < kRemoveColumnsWidth) {
                Problem(label + " is " + std::to_string(layer.width) +
                        " columns wide; the remove booster needs at least 66 (columns 5 to 65)");
            }
            // With 3 layers the booster reaches row 3, counted from 0, so 4 rows are needed.
            if (layer.height < layerCount + 1) {
                Problem(label + " has " + std::to_string(layer.height) +
                        " rows; the remove booster needs at least " + std::to_string(layerCount + 1) +
                        " (row n of layer n, one layer above the top)");
            }
            int badGids = 0;
            for (std::size_t d = 0; d < layer.data.size(); ++d) {
                const int gid = layer.data[d];
                if (gid == 0) continue;
                const TiledMap::CardTile tile = TiledMap::CardForGid(gid);
                // Invalid GIDs count here as kind 1, which the group test below passes over.
                ++kindCounts[tile.specificTileID];
                // The counter is raised for each invalid tile, even past the limit: 14 of them
                // give 10 lines and then a line for 4 more.
                if (!tile.isValid && ++badGids <= kMaxGidProblemsPerLayer) {
                    const auto x = static_cast<int>(d) % layer.width;
                    const auto y = static_cast<int>(d) / layer.width;
                    Problem(label + ": tile (" + std::to_string(x) + "," + std::to_string(y) + ") (data[" +
                            std::to_string(d) + "]) GID " + std::to_string(gid) +
                            " is not a card tile (1 to 12)");
                }
            }
            if (badGids > kMaxGidProblemsPerLayer) {
                Problem(label + ": " + std::to_string(badGids - kMaxGidProblemsPerLayer) +
                        " more tiles with GIDs above 12");
            }
        }
        const int cards = map.CardCount();
        if (cards == 0) {
            Problem(source + ": no cards");
        } else if (cards % 3 != 0) {
            Problem(source + ": " + std::to_string(cards) + " cards, not a multiple of 3 (remainder " +
                    std::to_string(cards % 3) + ")");
        }
        // The total can be right while a group is not: 4 cards of kind 2 and 5 of kind 3 make 9,
        // yet neither group divides by 3. GIDs 2 and 8 both give kind 2, so four of one and two of
        // the other pass. Kind 1 is left out since its faces are dealt freely.
        for (auto [kind, count] : kindCounts) {
            if (kind >= 2 && count % 3 != 0) {
                Problem(source + ": face group of GIDs " + std::to_string(kind) + " and " +
                        std::to_string(kind + 6) + " has " + std::to_string(count) +
                        " cards, not a multiple of 3");
            }
        }
        if (report_.problems != before) return std::nullopt;
        return read.map;
    }

    // ---- catalogue, table, faces --------------------------------------------------------------

    std::optional<std::vector<LevelRepository::Entry>> ReadCatalogue(const fs::path& dir) {
        try {
            // std::nullopt means the catalogue could not be read, which callers must tell from a
            // catalogue with no entries.
            return LevelRepository(dir).ReadEntries();
        } catch (const LevelContentError& e) {
            Problem(e.what());
            return std::nullopt;
        }
    }

    std::optional<SpriteScriptableWrapper> LoadFaces(const fs::path& file) {
        auto text = ReadText(file);
        if (!text) return std::nullopt;
        FaceCatalogue::Result result = FaceCatalogue::Parse(*text, file.string());
        for (const std::string& error : result.errors) Problem(error);
        if (!result.ok()) return std::nullopt;
        return std::move(result.faces);
    }

    // Reads the table, reporting unreadable lines and rows that name no catalogue level.
    LevelRCWrapper CheckTable(const fs::path& file,
                              const std::optional<std::vector<LevelRepository::Entry>>& entries) {
        ++report_.tables;
        LevelRCWrapper table;
        auto text = ReadText(file);
        if (!text) return table;
        std::vector<CSVParser::Problem> problems;
        {
            LogMuted muted;
            table = CSVParser::Parse(*text, &problems);
        }
        for (const auto& p : problems) {
            Problem(file.string() + ":" + std::to_string(p.lineNumber) + ": " + p.failure + p.line);
        }
        if (entries) {
            const int count = static_cast<int>(entries->size());
            for (const LevelRCData& row : table.levels) {
                // Level numbers start at 1: with 12 entries, 0 and 13 are reported. The row stays
                // in the table that is returned.
                if (row.uniqueLevelId < 1 || row.uniqueLevelId > count) {
                    Problem(file.string() + ": row for level " + std::to_string(row.uniqueLevelId) +
                            " names no catalogue level (the catalogue has levels 1 to " +
                            std::to_string(count) + ")");
                }
            }
        }
        return table;
    }

    void CheckContentSet(const fs::path& dir, bool hasTable) {
        const bool hasCatalogue = fs::exists(dir / LevelRepository::kCatalogueFile);
        std::optional<std::vector<LevelRepository::Entry>> entries;
        if (hasCatalogue) entries = ReadCatalogue(dir);
        std::optional<SpriteScriptableWrapper> faces;
        if (fs::exists(dir / LevelRepository::kFacesFile))
            faces = LoadFaces(dir / LevelRepository::kFacesFile);
        if (!entries) {
            if (hasTable) CheckTable(dir / LevelRepository::kLevelTableFile, std::nullopt);
            return;
        }
        report_.levels += static_cast<int>(entries->size());
        std::vector<LevelData> levels;
        // One missing or unusable map drops this to false and cancels all trial deals of the set,
        // since CheckDeals dereferences each map without a test.
        bool mapsUsable = true;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const auto& entry = (*entries)[i];
            LevelData level;
            level.useSpecialCard = entry.useSpecialCard;
            for (const std::string& map : entry.miniLevel) {
                const fs::path file = dir / map;
                if (!fs::exists(file)) {
                    Problem((dir / LevelRepository::kCatalogueFile).string() + ": levels[" +
                            std::to_string(i) + "] \"" + entry.name + "\" names the missing map " + map);
                    mapsUsable = false;
                    continue;
                }
                if (!CheckMapFile(file)) mapsUsable = false;
                // The name carries the path, from which CheckDeals finds the map in `maps_` again.
                // The text stays empty, as the decoded map is used there.
                level.miniLevel.push_back({file.string(), {}});
            }
            levels.push_back(std::move(level));
        }
        // Which levels can be played depends on the table, so there is nothing to deal without it.
        if (!hasTable) return;
        const LevelRCWrapper table = CheckTable(dir / LevelRepository::kLevelTableFile, entries);
        LevelsScriptableWrapper catalogue(std::move(levels));
        catalogue.UpdateRCData(table);
        if (catalogue.levels.empty()) {
            Problem((dir / LevelRepository::kLevelTableFile).string() +
                    ": no playable level (no enabled row names a "
                    "catalogue level)");
        }
        if (faces && mapsUsable) CheckDeals(catalogue, *faces);
    }

    // Deals every sub-level of every playable level once per mode.
    void CheckDeals(LevelsScriptableWrapper& catalogue, SpriteScriptableWrapper& faces) {
        const std::vector<SpriteWithId> normalFaces = faces.MakeNormalFaces();
        std::set<const LevelData*> done;
        // This silences Log; Problem writes to `out_`, so failed deals are still printed.
        LogMuted muted;
        for (LevelData* level : catalogue.levels) {
            if (!done.insert(level).second) continue;
            for (int s = 0; s < static_cast<int>(level->miniLevel.size()); ++s) {
                const std::string& source = level->miniLevel[static_cast<std::size_t>(s)].name;
                // CheckMapFile stored the map under this same key. A path it had not seen would
                // insert an empty entry here, and the dereference below would then be invalid.
                const auto& map = maps_[fs::weakly_canonical(source).string()];
                SpriteScriptableWrapper::DealInput input = DealInputFor(*map, s, *level);
                for (int m = 0; m < kLevelModeCount; ++m) {
                    // `input.level` points at this same level, so setting the mode here changes
                    // what DealFaces sees; that is why one input serves all three modes.
                    level->levelMode = static_cast<LevelMode>(m);
                    // Started afresh for each deal, so a result does not depend on the deals
                    // before it.
                    Random random(kDealSeed);
                    auto result = faces.DealFaces(input, normalFaces, random);
                    if (!result.ok()) {
                        Problem(source + ": level " + std::to_string(level->uniqueLevelId) + " sub-level " +
                                std::to_string(s + 1) + " in mode " +
                                std::string(LevelModeName(level->levelMode)) +
                                " cannot be dealt: " + result.error);
                    }
                }
            }
        }
    }

    // The cards in the board's build order (layers bottom first, rows from the bottom, left to
    // right) and the face groups numbered by first appearance, as the board makes them.
    static SpriteScriptableWrapper::DealInput DealInputFor(const TiledMap& map, int subLevel,
                                                           const LevelData& level) {
        SpriteScriptableWrapper::DealInput input;
        input.subLevel = subLevel;
        input.level = &level;
        for (const auto& layer : map.layers) {
            for (int y = 0; y < layer.height; ++y) {
                for (int x = 0; x < layer.width; ++x) {
                    const int gid = layer.At(x, y);
                    if (gid == 0) continue;
                    const int kind = TiledMap::CardForGid(gid).specificTileID;
                    input.cardKinds.push_back(kind);
                    // Kinds met in the order 4, 1, 2, 4 give kind 4 group 0 and kind 2 group 1;
                    // kind 1 gets no group and a repeat keeps its number.
                    if (kind != TiledMap::kDefaultCardKind && !input.spriteMappingForLevel.count(kind)) {
                        const int group = static_cast<int>(input.spriteMappingForLevel.size());
                        input.spriteMappingForLevel[kind] = group;
                    }
                }
            }
        }
        return input;
    }

    // Keeps the game's own log lines (dealing, bad table lines) off the console while checking:
    // the check reports them itself.
    struct LogMuted {
        // Remembering the earlier state lets these nest: an inner one leaves the log quiet until
        // the outer one ends. Copying is barred because a copy would restore the state a second
        // time, too early or too late.
        bool wasQuiet = Log::IsQuiet();
        LogMuted() { Log::SetQuiet(true); }
        ~LogMuted() { Log::SetQuiet(wasQuiet); }
        LogMuted(const LogMuted&) = delete;
        LogMuted& operator=(const LogMuted&) = delete;
    };

    std::ostream& out_;
    LevelsCheckReport report_;
    std::map<std::string, std::optional<TiledMap>> maps_;
};

}  // namespace

LevelsCheckReport CheckLevelContent(const std::vector<fs::path>& paths, std::ostream& out) {
    // Sharing one Checker means a map inside a given folder and also given by itself is checked
    // once. Catalogues and tables have no such cache and are checked again each time they are
    // reached.
    Checker checker(out);
    for (const fs::path& path : paths) checker.CheckPath(path);
    return checker.Finish();
}

void RunLevelsCheck(const std::vector<std::string>& paths, std::ostream& out) {
    std::vector<fs::path> files(paths.begin(), paths.end());
    // CLI11 uses this exception to carry an exit code out of a callback, so scripts can test the
    // command's result.
    if (CheckLevelContent(files, out).problems > 0) throw CLI::RuntimeError(1);
}

void AddLevelsCommands(CLI::App& root) {
    CLI::App* levels = root.add_subcommand("levels", "Check and study the tile-match levels");
    levels->require_subcommand(1);
    CLI::App* check = levels->add_subcommand(
        "check", "Validate level maps, the level table and the face catalogue; one line per problem");
    // The option writes into this vector while parsing, after this function has returned. The
    // callback's copy of the pointer keeps the vector alive until then.
    auto paths = std::make_shared<std::vector<std::string>>();
    check->add_option("paths", *paths, "Folders or files to check (e.g. assets/tilematch)")->required();
    check->callback([paths] { RunLevelsCheck(*paths, std::cout); });
}

// Its construction at start-up registers the command, so no other code has to name
// AddLevelsCommands.
static ToolCommandRegistrar levelsRegistrar{"levels", &AddLevelsCommands};

}  // namespace lw::tools
