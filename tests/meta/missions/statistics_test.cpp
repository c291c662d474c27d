// The statistics panel's sections worked out from the machine and farm records, its open and close.
#include <gmock/gmock.h>

#include "MissionFixture.h"
#include "content/ScreenBuilder.h"
#include "core/GameData.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw::test {
namespace {

// Expected texts are mostly built from the live records, so tuning a machine's income or time does
// not break the tests; the fixed strings are the placeholders and unit suffixes.
class StatisticsTest : public MissionFixture {
protected:
    void SetUp() override { Boot(); }

    // Returns a reference into the game's own data, so a test can change a record and see it in
    // the panel at the next Init(). An unknown id throws, which fails the test at once.
    MachineDataTest& Machine(const std::string& id) {
        for (MachineDataTest& m : f.Data().machineDataTests)
            if (m.machineId == id) return m;
        throw std::logic_error("no machine " + id);
    }
    // Slot texts of a section: "icon|title|income|process".
    std::string Slot(const std::string& prefix) const {
        // Joining the four parts lets one comparison cover a whole slot, and a missing widget
        // shows up as its "<no ...>" text.
        return SpriteOf(prefix + "Icon") + "|" + TextOf(prefix + "Title") + "|" + TextOf(prefix + "Income") +
               "|" + TextOf(prefix + "Process");
    }
    Color TitleColour(const std::string& prefix) const {
        return dynamic_cast<Image*>(W(prefix + "TitleBg"))->color;
    }
};

TEST_F(StatisticsTest, NewGameShowsTheFirstBobbinAndThreeEmptyLines) {
    Stats().Init();
    ASSERT_TRUE(Shown("StatisticsPanel"));
    const MachineDataTest& b1 = Machine("bobbin_1");
    EXPECT_EQ(Slot("StatBobbinSlot0"),
              "icon_bobbin|Bobbin|" + b1.income.ToString() + "/min|" + b1.processing.ToString() + "s/cycle");
    EXPECT_EQ(Slot("StatBobbinSlot1"), "icon_bobbin_silhouette|Bobbin|--/min|--s/cycle");
    EXPECT_EQ(TitleColour("StatBobbinSlot0"), Stats().activeTitleBgColor);
    EXPECT_EQ(TitleColour("StatBobbinSlot1"), Stats().inActiveTitleBgColor);
    // One active bobbin machine: the average is that machine's own time.
    EXPECT_EQ(TextOf("StatBobbinAvgProcessTime"), b1.processing.ToString() + "s/cycle");
    EXPECT_EQ(TextOf("StatBobbinTotalIncome"), b1.income.ToString() + "/min");
    for (const char* line : {"StatLine1", "StatLine2", "StatLine3"}) {
        SCOPED_TRACE(line);
        const std::string n = line;
        EXPECT_EQ(TextOf(n + "TotalIncome"), "--/min");
        EXPECT_EQ(TextOf(n + "AvgProcessTime"), "--s/cycle");
        EXPECT_EQ(Slot(n + "Slot0"), "icon_loom_silhouette|Loom|--/min|--s/cycle");
        EXPECT_EQ(Slot(n + "Slot1"), "icon_dyeing_silhouette|Dyeing|--/min|--s/cycle");
        EXPECT_EQ(Slot(n + "Slot2"), "icon_printing_silhouette|Printing|--/min|--s/cycle");
    }
    // The panel shows only what the works has: its lines' looms and its one bobbin machine, no
    // dyeing or printing stages, and no second bobbin machine until one runs.
    for (const char* line : {"StatLine1", "StatLine2", "StatLine3"}) {
        EXPECT_TRUE(Shown(std::string(line) + "Slot0")) << line;
        EXPECT_FALSE(Shown(std::string(line) + "Slot1")) << line;
        EXPECT_FALSE(Shown(std::string(line) + "Slot2")) << line;
    }
    EXPECT_TRUE(Shown("StatBobbinSlot0"));
    EXPECT_FALSE(Shown("StatBobbinSlot1"));
    Machine("bobbin_2").isUnLock = true;
    Stats().Init();
    EXPECT_TRUE(Shown("StatBobbinSlot1"));
}

TEST_F(StatisticsTest, EachUnlockedLoomFillsItsOwnLine) {
    for (const char* id : {"loom_1", "loom_2", "loom_3"}) {
        SCOPED_TRACE(id);
        for (const char* other : {"loom_1", "loom_2", "loom_3"})
            Machine(other).isUnLock = std::string(other) == id;
        Stats().Init();
        for (int l = 1; l <= 3; ++l) {
            const std::string n = "StatLine" + std::to_string(l);
            const bool mine = std::string(id) == "loom_" + std::to_string(l);
            const MachineDataTest& loom = Machine("loom_" + std::to_string(l));
            EXPECT_EQ(TextOf(n + "TotalIncome"), mine ? loom.income.ToString() + "/min" : "--/min") << n;
            EXPECT_EQ(TextOf(n + "AvgProcessTime"),
                      mine ? loom.processing.ToString() + "s/cycle" : "--s/cycle")
                << n;
            EXPECT_EQ(SpriteOf(n + "Slot0Icon"), mine ? "icon_loom" : "icon_loom_silhouette") << n;
            EXPECT_EQ(Stats().line_1.activeMachineCount + Stats().line_2.activeMachineCount +
                          Stats().line_3.activeMachineCount,
                      1);
            EXPECT_EQ(TextOf(n + "Slot1Title"), "Dyeing");
        }
    }
}

TEST_F(StatisticsTest, FarmFiguresWithAndWithoutASeeder) {
    auto& farm = f.Data().viruradOdiData.farmData;
    farm.cottonCollector.purchased = 2;
    const IdleCurrency machines = Machine("bobbin_1").income;
    Stats().Init();
    EXPECT_EQ(TextOf("StatFarmSeeders"), "0");
    EXPECT_EQ(TextOf("StatFarmSeedingTime"), "--s/plot");
    EXPECT_EQ(TextOf("StatFarmFactoryIncome"),
              (farm.cottonCollector.cropWorkerIncome + machines).ToString() + "/min");
    EXPECT_EQ(TextOf("StatFarmCottonPluckers"), "2");
    EXPECT_EQ(TextOf("StatFarmPluckingTime"),
              Statistics::Number(f.Manager().GetCollectorProductivity()) + "s/plant");
    EXPECT_EQ(TextOf("StatFarmGainPerLog"), "--/min");
    EXPECT_EQ(TextOf("StatFarmUnlockedTrees"), "1/2");

    farm.seeder.purchased = 1;
    Stats().Init();
    EXPECT_EQ(TextOf("StatFarmSeeders"), "1");
    EXPECT_EQ(TextOf("StatFarmSeedingTime"), "7s/plot");
    EXPECT_EQ(
        TextOf("StatFarmFactoryIncome"),
        (farm.cottonCollector.cropWorkerIncome + farm.seeder.seederIncome + machines).ToString() + "/min");
}

TEST_F(StatisticsTest, MissingRecordsAndNoActiveBobbinShowEmptySlotsWithoutFailing) {
    auto& list = f.Data().machineDataTests;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const MachineDataTest& m) { return m.machineId != "loom_1"; }),
               list.end());
    f.Data().bobbinActiveMachine = 0;
    Stats().Init();
    EXPECT_EQ(Slot("StatBobbinSlot0"), "icon_bobbin_silhouette|Bobbin|--/min|--s/cycle");
    EXPECT_EQ(TextOf("StatBobbinAvgProcessTime"), "--s/cycle");
    EXPECT_EQ(TextOf("StatLine2TotalIncome"), "--/min");
}

TEST_F(StatisticsTest, HudButtonCountsAndWorldTapOpensCloseScrollsBackToTop) {
    Tap("StatisticsButton");
    EXPECT_TRUE(Shown("StatisticsPanel"));
    EXPECT_EQ(f.Data().stButtonClickCount, 1);
    EXPECT_EQ(Events("prestige_0:statistics_button_clicked:1"), 1);

    ScrollView* scroll = Stats().scrollView;
    // The scroll position is a fraction of the laid-out content, so the layout has to be current
    // before it is set, and again before it is read after closing.
    f.Game().ui->Layout();
    // 0 is the bottom and 1 the top; starting from the bottom makes the return to 1 on closing
    // visible.
    scroll->SetVerticalNormalizedPosition(0.0f);
    Tap("StatisticsCloseButton");
    EXPECT_FALSE(Shown("StatisticsPanel"));
    f.Game().ui->Layout();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    // Opens the panel along the world button's path, past the HUD button, so the click count stays
    // at 1.
    FindScreenObjects(f.Game())->worldButtonManager->ButtonClicked("", Machines::StatisitcsArea, nullptr);
    EXPECT_TRUE(Shown("StatisticsPanel"));
    EXPECT_EQ(f.Data().stButtonClickCount, 1);  // the world tap is not the HUD button
}

}  // namespace
}  // namespace lw::test
