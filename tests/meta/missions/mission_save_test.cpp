// The mission list across a restart, a prestige and unreadable saved text; the checks on the
// authored mission list.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "MissionFixture.h"
#include "core/GameData.h"
#include "core/PrefKeys.h"
#include "platform/store/JsonRecord.h"

namespace lw::test {
namespace {

using ::testing::HasSubstr;

class MissionSave : public MissionFixture {
protected:
    // Some progress in the authored list: the first mission claimed, orders counted in the
    // background, the current mission part-way.
    void MakeProgress() {
        Reveal();
        // The steps below rely on the authored list opening with an income upgrade; with another
        // kind the income report would not complete it and the claim would have nothing to
        // collect.
        ASSERT_EQ(List()[0].machineUpgradeType, MachineUpgradeType::income);
        // Machine and target are taken from the mission itself, so changed values in the authored
        // list do not break the helper.
        Progress().IncomeLevelRaised(List()[0].machineId, List()[0].maxLevel);
        M().OnClickClaimReward();
        Progress().OrderClaimed();
        Progress().FirstLoomBought();
    }
};

TEST_F(MissionSave, ListAndCurrentMissionSurviveARestart) {
    Boot();
    MakeProgress();
    // A copy, because the restart destroys the objects that own the live list. FirstDifference
    // gives nullopt when the two records are equal.
    const MissionData before = M().missionDatas;
    const int current = CurrentIndex();
    Restart();
    EXPECT_EQ(FirstDifference(M().missionDatas, before), std::nullopt);
    EXPECT_EQ(CurrentIndex(), current);
    EXPECT_FALSE(f.Data().isMissionHide);
    EXPECT_TRUE(Shown("MissionRewardButton"));  // the background-completed loom mission is next
    EXPECT_EQ(f.Data().missionClaimCount, 1);
}

TEST_F(MissionSave, APrestigeOrAnUnreadableListStartsTheAuthoredListAgain) {
    struct Case {
        const char* name;
        // Runs after the quit has saved and before the next boot loads, so it changes exactly what
        // the new game will read.
        void (*damage)(MissionFixture&, GameFixture&);
        bool worksKept;  // the works loads as saved (its mission box shown), only the list starts again
    };
    const Case cases[] = {
        {"prestige", [](MissionFixture&, GameFixture& g) { g.Db().DeleteGameDataForSetPrestige(); }, false},
        {"unreadable list",
         [](MissionFixture&, GameFixture& g) {
             // The text is well-formed JSON, but minLevel holds a string where a number is
             // expected, so it is the reading of the record that fails.
             g.data.SetString(keys::kGameMissionData, "{\"missions\":[{\"minLevel\":\"x\"}]}");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new game, or the list taken as authored below would carry the progress
        // of the case before.
        f.store.DeleteAll();
        Boot();
        const MissionData authored = M().missionDatas;
        MakeProgress();
        f.host->Quit();
        c.damage(*this, f);
        // The game has already quit and saved; quitting again here would save the progress over
        // the damage.
        Restart(false);
        EXPECT_EQ(FirstDifference(M().missionDatas, authored), std::nullopt);
        EXPECT_EQ(CurrentIndex(), 0);
        // A prestige resets the works too, so the box is hidden again and the load counts as a new
        // game. With only the list unreadable, the reveal is kept and the box shows the first
        // mission.
        EXPECT_EQ(f.Data().isMissionHide, !c.worksKept);
        EXPECT_EQ(Shown("MissionBox"), c.worksKept);
        EXPECT_EQ(f.Db().LoadedNewGame(), !c.worksKept);
        f.host.reset();
    }
}

TEST_F(MissionSave, SavedTextIsTheMissionListRecord) {
    Boot();
    f.Manager().SaveData();
    const std::string text = f.data.GetString(keys::kGameMissionData);
    // rfind with position 0 looks only at the start of the text, so the result is 0 for a matching
    // prefix and npos otherwise.
    EXPECT_EQ(text.rfind("{\"missions\":[{\"missionId\":", 0), 0u) << text;
    EXPECT_THAT(text, HasSubstr("\"reward\":{\"m_value\":"));
    EXPECT_EQ(FirstDifference(FromJson<MissionData>(text), M().missionDatas), std::nullopt);
}

// Loading checks the list and throws on a fault, so getting a result at all is part of the test;
// the count then guards against a shortened list.
TEST(MissionSceneDataTest, AuthoredListHoldsTheMissionsTheProgressRulesUse) {
    const MissionSceneData data = LoadMissionSceneData(FindAssetsDir() / "scene" / "missions.json");
    EXPECT_GE(data.missions.size(), 12u);
}

TEST(MissionSceneDataTest, BrokenSceneDataIsRejectedNamingTheFault) {
    // Valid positions and colours shared by the cases, without the outer braces, so that each case
    // differs only in its missions.
    const std::string good = R"("bobbinMachinePosition":[1,0,1],"loomMachinePosition":[2,0,2],
        "activeTitleBgColor":[0,1,0,1],"inActiveTitleBgColor":[0.5,0.5,0.5,1])";
    // Missions 1, 3 and 4 must all be present. The first three cases leave out one each and expect
    // the error to name the one left out.
    const std::string m1 = R"({"missionId":1,"missionType":1,"maxLevel":1})";
    const std::string m3 = R"({"missionId":3,"missionType":3,"maxLevel":3})";
    const std::string m4 =
        R"({"missionId":4,"missionType":0,"machineUpgradeType":2,"machineId":"bobbin_1","maxLevel":5})";
    struct Case {
        std::string json;
        const char* message;
    };
    const Case cases[] = {
        {"{" + good + R"(,"missions":[)" + m1 + "," + m3 + "]}", "mission 4"},
        {"{" + good + R"(,"missions":[)" + m1 + "," + m4 + "]}", "mission 3"},
        {"{" + good + R"(,"missions":[)" + m3 + "," + m4 + "]}", "mission 1"},
        {"{" + good + R"(,"missions":[)" + m1 + "," + m3 + "," + m4 + "," + m4 + "]}",
         "missionId 4 is repeated"},
        {"{" + good + R"(,"missions":[)" + m1 + "," + m3 + "," + m4 +
             R"(,{"missionId":9,"missionType":3,"maxLevel":0}]})",
         "missions[3]: \"maxLevel\""},
        {R"({"bobbinMachinePosition":[1,0],"missions":[]})", "bobbinMachinePosition"},
        {"[]", "missions.json"},
    };
    const auto file = std::filesystem::temp_directory_path() / "lw_missions_test" / "missions.json";
    std::filesystem::create_directories(file.parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded.
        std::ofstream(file) << c.json;
        try {
            LoadMissionSceneData(file);
            // Reached only when nothing was thrown. It records the failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    // The same pieces with nothing wrong are accepted, which shows that the rejections above come
    // from the faults and not from the shared text.
    std::ofstream(file) << "{" + good + R"(,"missions":[)" + m1 + "," + m3 + "," + m4 + "]}";
    EXPECT_EQ(LoadMissionSceneData(file).missions.size(), 3u);
}

}  // namespace
}  // namespace lw::test
