/*
 * Checks the way level content travels from CSV text to the level a player gets. Parsed rows are
 * written onto a fixed catalogue by UpdateRCData, which also builds the ordered list of playable
 * levels, and GetLevelDataRepeatBasedOnNumber then picks from that list for a level number of 1 or
 * more. The progress tests cover the other input to play: the current level and the failure counts
 * kept in a preference store, from which a mode is chosen. That choice also reads a configuration
 * held in static state, so a test that changes it has to put the defaults back.
 */
#include <gtest/gtest.h>

#include "core/SavedGameLimits.h"
#include "platform/base/LogCapture.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "tilematch/CSVParser.h"
#include "tilematch/LevelProgress.h"
#include "tilematch/LevelsScriptableWrapper.h"
#include "tilematch/QivoGameConfigManager.h"

namespace lw {
namespace {

// Parse drops the first line that is not empty, whatever it says, so a table built without this
// line would lose its first row.
constexpr const char* kHeader = "id,order,enabled,easy,medium,hard\n";

// The text columns run id, order, enabled, while the struct is filled as id, enabled, order. So
// "3,7,TRUE,4,5,6" has to give {3, true, 7, {4, 5, 6}}. A nullopt row means the line must be
// refused.
struct LineCase {
    const char* line;
    std::optional<LevelRCData> row;
};

// Blanks and a trailing carriage return around a field do not matter, nor does the case of true
// and false, and fields after the sixth are ignored. A missing field, a fraction, another word for
// the flag or a number too big for int refuses the whole line.
TEST(CSVParserTest, ReadsOrRejectsEachLine) {
    const LineCase cases[] = {
        {"3,7,TRUE,4,5,6", LevelRCData{3, true, 7, {4, 5, 6}}},
        // The empty field is dropped, so "true" lands in the order column.
        {"5,,true,4,6,8", std::nullopt},
        {"5,7,,true,4,6,8", LevelRCData{5, true, 7, {4, 6, 8}}},
        {" 2 , -1 , False , 1 , 2 , 3 \r", LevelRCData{2, false, -1, {1, 2, 3}}},
        {"4,1,true,4,5,6,extra,fields", LevelRCData{4, true, 1, {4, 5, 6}}},
        {"+9,1,true,4,5,6", LevelRCData{9, true, 1, {4, 5, 6}}},
        {"4,1,true,4,5", std::nullopt},
        {"4,1,yes,4,5,6", std::nullopt},
        {"4,1.5,true,4,5,6", std::nullopt},
        {"4,1,true,4,5,99999999999", std::nullopt},
        {"\r", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string failure;
        EXPECT_EQ(CSVParser::ReadRow(c.line, failure), c.row) << c.line;
        // The failure text must be filled exactly when no row comes back. It is declared inside
        // the loop so that text from one case cannot leak into the next.
        EXPECT_EQ(failure.empty(), c.row.has_value()) << c.line;
    }
}

TEST(CSVParserTest, SkipsHeaderAndEmptyLinesAndLogsBadLines) {
    LogCapture log;
    std::vector<CSVParser::Problem> problems;
    // The last row has no line end and must still be read, and the carriage returns must not reach
    // the values.
    auto table = CSVParser::Parse("\n\nheader,whatever\r\n1,2,true,4,5,6\r\n\n5,,true,4,6,8\n2,1,false,1,1,1",
                                  &problems);
    ASSERT_EQ(table.levels.size(), 2u);
    EXPECT_EQ(table.levels[0], (LevelRCData{1, true, 2, {4, 5, 6}}));
    EXPECT_EQ(table.levels[1], (LevelRCData{2, false, 1, {1, 1, 1}}));
    ASSERT_EQ(problems.size(), 1u);
    // Line numbers start at 1 and count the empty lines and the header too: two empty lines, the
    // header, a good row, an empty line, then the bad row as number 6.
    EXPECT_EQ(problems[0].lineNumber, 6);
    // The error line is the failure text immediately followed by the line.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Lines().back().text;
    EXPECT_EQ(line, problems[0].failure + "5,,true,4,6,8");
    // The failure names the column that could not be read. With the empty field dropped, "true" is
    // what gets read as the order.
    EXPECT_NE(line.find("levelOrder"), std::string::npos);

    EXPECT_TRUE(CSVParser::Parse(kHeader).levels.empty());
    EXPECT_TRUE(CSVParser::Parse("").levels.empty());
}

// Makes blank levels. After UpdateRCData the level at index i carries id i + 1, which is why the
// tests look up id 5 at m_allLevels[4].
LevelsScriptableWrapper Catalogue(int count) {
    std::vector<LevelData> levels(static_cast<std::size_t>(count));
    return LevelsScriptableWrapper(std::move(levels));
}

std::vector<int> Ids(const LevelsScriptableWrapper& w) {
    std::vector<int> ids;
    for (const LevelData* level : w.levels) ids.push_back(level->uniqueLevelId);
    return ids;
}

TEST(LevelsScriptableWrapperTest, BuildsPlayableListFromTable) {
    auto w = Catalogue(5);
    w.m_allLevels[4].levelOrder = 99;  // authored values are overwritten
    w.UpdateRCData(CSVParser::Parse(std::string(kHeader) +
                                    "5,2,true,1,2,3\n"
                                    "9,0,true,1,2,3\n"  // no such level: ignored
                                    "3,1,false,1,2,3\n"
                                    "2,2,true,7,8,9\n"  // equal order keeps table order
                                    "1,3,true,1,2,3\n"));
    // Sorted by order, the enabled rows are 5 (order 2), 2 (order 2) and 1 (order 3). Level 3 has
    // the lowest order but is disabled, and level 4 is left out because no row names it.
    EXPECT_EQ(Ids(w), (std::vector<int>{5, 2, 1}));
    EXPECT_EQ(w.m_allLevels[4].levelOrder, 2);
    EXPECT_EQ(w.m_allLevels[1].maxCardValues, (std::vector<int>{7, 8, 9}));
    EXPECT_FALSE(w.m_allLevels[2].isLevelEnable);
    EXPECT_EQ(w.m_allLevels[3].uniqueLevelId, 4);  // numbered even when no row names it
}

TEST(LevelsScriptableWrapperTest, LevelNamedTwiceStandsTwiceWithLaterValues) {
    auto w = Catalogue(2);
    w.UpdateRCData(
        CSVParser::Parse(std::string(kHeader) + "1,5,true,1,1,1\n2,3,true,1,1,1\n1,1,true,4,4,4\n"));
    // Both rows for level 1 write to the same catalogue entry, so its order ends as 1, not 5. Both
    // list entries then sort by that final 1 and stand before level 2 with its 3.
    EXPECT_EQ(Ids(w), (std::vector<int>{1, 1, 2}));
    // The list holds pointers into the catalogue, so the two entries are one and the same level.
    EXPECT_EQ(w.levels[0], w.levels[1]);
    EXPECT_EQ(w.levels[0]->maxCardValues, (std::vector<int>{4, 4, 4}));

    // A later disabling row removes both entries.
    w.UpdateRCData(
        CSVParser::Parse(std::string(kHeader) + "1,5,true,1,1,1\n2,3,true,1,1,1\n1,1,false,4,4,4\n"));
    // The second update replaces the list built by the first one instead of adding to it.
    EXPECT_EQ(Ids(w), (std::vector<int>{2}));
}

TEST(LevelsScriptableWrapperTest, RepeatRule) {
    auto w = Catalogue(30);
    std::string table = kHeader;
    // Order equals id here, so the id that comes back is also the position in the list.
    for (int id = 1; id <= 30; ++id) table += std::to_string(id) + "," + std::to_string(id) + ",true,1,2,3\n";
    w.UpdateRCData(CSVParser::Parse(table));
    // Numbers up to 30 map to themselves. Later ones cycle through positions 18 to 30, which are
    // 13 levels: 31 gives 18 + 13 % 13 = 18, 43 gives 18 + 25 % 13 = 30, and 1000 gives 18 + 982 %
    // 13 = 25.
    const std::pair<int, int> cases[] = {
        {1, 1}, {17, 17}, {30, 30}, {31, 18}, {43, 30}, {44, 18}, {1000, 18 + 982 % 13}};
    for (auto [number, position] : cases) {
        EXPECT_EQ(w.GetLevelDataRepeatBasedOnNumber(number).uniqueLevelId, position) << number;
    }
    EXPECT_THROW(w.GetLevelDataRepeatBasedOnNumber(0), std::invalid_argument);
    try {
        w.GetLevelDataRepeatBasedOnNumber(-3);
    } catch (const std::invalid_argument& e) {
        // The whole text is compared, so any change to its wording has to be made here as well.
        // The refused number stands at its end.
        EXPECT_STREQ(e.what(), "Level number mest be grater then Zero : -3");
    }
}

TEST(LevelsScriptableWrapperTest, ShortListCyclesWholeAndEmptyListFails) {
    auto w = Catalogue(3);
    w.UpdateRCData(
        CSVParser::Parse(std::string(kHeader) + "1,1,true,1,1,1\n2,2,true,1,1,1\n3,3,true,1,1,1\n"));
    // With only three levels there is no tail to repeat, so the whole list cycles: 4 wraps to the
    // first level and 8 gives 1 + 7 % 3 = 2.
    EXPECT_EQ(w.GetLevelDataRepeatBasedOnNumber(4).uniqueLevelId, 1);
    EXPECT_EQ(w.GetLevelDataRepeatBasedOnNumber(8).uniqueLevelId, 2);

    auto empty = Catalogue(3);
    // The catalogue still has three levels, but a table without rows leaves none of them playable.
    empty.UpdateRCData(CSVParser::Parse(kHeader));
    EXPECT_TRUE(empty.levels.empty());
    EXPECT_THROW(empty.GetLevelDataRepeatBasedOnNumber(1), LevelContentError);
}

// Bounds are zero-based and inclusive. Index 16 is one below 17, and -1 taken modulo the 13
// positions is 12, giving 17 + 12 = 29. The plain C++ remainder would stay negative and land
// outside the range.
TEST(LevelsScriptableWrapperTest, IndexRepeatTakesNonNegativeRemainder) {
    EXPECT_EQ(LevelsScriptableWrapper::IndexRepeat(30, 17, 29), 17);
    EXPECT_EQ(LevelsScriptableWrapper::IndexRepeat(16, 17, 29), 29);
    EXPECT_EQ(LevelsScriptableWrapper::IndexRepeat(-1, 0, 4), 4);
}

TEST(LevelProgressTest, StoresLevelAndFailuresAndChoosesMode) {
    MemoryPreferenceStore store;
    LevelProgress progress(store);
    // An empty store reads as level 1 with no failures.
    EXPECT_EQ(progress.GetCurrentLevel(), 1);
    EXPECT_EQ(progress.GetNumberOfTimeUserFailedOnLevel(12), 0);
    progress.SetCurrentLevel(8);
    progress.SetNumberOfTimeUserFailedOnLevel(12, 6);
    // The key texts are checked because saved progress is found by them; under a renamed key the
    // old values would no longer be read.
    EXPECT_EQ(store.FindInt("currentlevel"), 8);
    EXPECT_EQ(store.FindInt("level_failed_count_12"), 6);

    // The mode limits come from static state, so the defaults are set first and do not depend on
    // which tests ran before.
    QivoGameConfigManager::UpdateConfig(QivoGameConfig::Default());
    const std::pair<int, LevelMode> cases[] = {{0, LevelMode::Hard},
                                               {5, LevelMode::Hard},
                                               {6, LevelMode::Medium},
                                               {8, LevelMode::Medium},
                                               {9, LevelMode::Easy}};
    for (auto [failures, mode] : cases) {
        progress.SetNumberOfTimeUserFailedOnLevel(3, failures);
        // A new capture for each case keeps the log line of an earlier Hard case from satisfying
        // this one.
        LogCapture log;
        EXPECT_EQ(progress.GetLevelModeBasedOnData(3), mode) << failures;
        EXPECT_EQ(log.Contains("Auto Select mode Hard, try " + std::to_string(failures)),
                  mode == LevelMode::Hard);
    }

    QivoGameConfig strict = QivoGameConfig::Default();
    // With the limit at 0 a single failure is already past it, where the default limits still give
    // Hard after five.
    strict.numOfTryForMediumLevel = 0;
    QivoGameConfigManager::UpdateConfig(strict);
    progress.SetNumberOfTimeUserFailedOnLevel(3, 1);
    EXPECT_EQ(progress.GetLevelModeBasedOnData(3), LevelMode::Medium);
    QivoGameConfigManager::UpdateConfig(QivoGameConfig::Default());
}

// A level no board has (0 could never be opened) or a count a win or a loss would step past int
// is read back in range, logged once and stored so.
TEST(LevelProgressTest, StoredNumbersOutOfRangeAreReadInRangeAndStoredSo) {
    // The same upper bound applies to the level number and to the failure counts.
    constexpr int kMax = SavedGameLimits::kMaxLevel;
    const std::pair<int, int> levels[] = {{0, 1}, {-5, 1}, {2147483647, kMax}, {7, 7}};
    for (auto [stored, read] : levels) {
        SCOPED_TRACE(stored);
        MemoryPreferenceStore store;
        LevelProgress progress(store);
        LogCapture log;
        // Written straight to the store, past LevelProgress, as a damaged save would be.
        store.SetInt("currentlevel", stored);
        EXPECT_EQ(progress.GetCurrentLevel(), read);
        EXPECT_EQ(store.FindInt("currentlevel"), read);
        EXPECT_EQ(log.Contains(LogLevel::Error, "currentlevel = " + std::to_string(stored) + " lies outside"),
                  stored != read);
    }
    // The lower bound is 0 here, not 1 as for levels, because having no failures is a normal
    // count.
    const std::pair<int, int> failures[] = {{-3, 0}, {2147483647, kMax}, {4, 4}};
    for (auto [stored, read] : failures) {
        SCOPED_TRACE(stored);
        MemoryPreferenceStore store;
        LevelProgress progress(store);
        LogCapture log;
        store.SetInt("level_failed_count_3", stored);
        EXPECT_EQ(progress.GetNumberOfTimeUserFailedOnLevel(3), read);
        EXPECT_EQ(store.FindInt("level_failed_count_3"), read);
    }
}

}  // namespace
}  // namespace lw
