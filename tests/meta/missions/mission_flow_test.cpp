// Choosing the current mission, its progress, the background progress of waiting missions, the
// claims from the HUD and from the list panel.
#include <gmock/gmock.h>

#include "MissionFixture.h"
#include "content/EconomyBuilder.h"
#include "content/MetaBuilder.h"
#include "core/GameData.h"
#include "economy/EconomyObjects.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/store/JsonRecord.h"
#include "support/TestSceneConfig.h"

namespace lw::test {
namespace {

using ::testing::ElementsAre;

// A mission's state in a selection case: fresh, complete, or complete and collected.
enum class S { Fresh, Done, Collected };

// A collected mission is also complete: Done gives isComplete true with isCollected false,
// Collected gives both true, and Fresh neither.
Missions WithState(Missions m, S s) {
    m.isComplete = s != S::Fresh;
    m.isCollected = s == S::Collected;
    return m;
}

// The expected outcome of one list. `current` is a position in the list, not a mission id; the
// three flags say whether MissionBox, MissionRewardButton and NewMissionComingSoon are on show.
struct SelectionCase {
    const char* name;
    std::vector<S> states;
    int current;  // -1: none
    bool box, reward, soon;
};

class MissionSelection : public MissionFixture {};

// A claimed mission is passed over, while a finished but unclaimed one still stops the search.
// With Collected, Done, Fresh the choice is therefore index 1, shown by its reward button and not
// by the box.
TEST_F(MissionSelection, FirstUnfinishedOrUnclaimedMissionInListOrderBecomesCurrent) {
    const SelectionCase cases[] = {
        {"all fresh", {S::Fresh, S::Fresh, S::Fresh}, 0, true, false, false},
        {"collected ones are skipped", {S::Collected, S::Fresh, S::Fresh}, 1, true, false, false},
        {"an unclaimed reward comes first", {S::Collected, S::Done, S::Fresh}, 1, false, true, false},
        {"list order decides, not state", {S::Fresh, S::Done, S::Fresh}, 0, true, false, false},
        {"every mission collected", {S::Collected, S::Collected}, -1, false, false, true},
        {"an empty list", {}, -1, false, false, true},
    };
    // One boot serves all the cases, since each replaces the list. The reveal has to come first,
    // otherwise the box would stay hidden and its column could not be checked.
    Boot(std::vector<Missions>{});
    Reveal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Missions> list;
        for (std::size_t i = 0; i < c.states.size(); ++i)
            list.push_back(
                WithState(Upgrade(static_cast<int>(i) + 10, "bobbin_1", MachineUpgradeType::income, 1, 5),
                          c.states[i]));
        // The states go in as JSON text, the form a saved list has, so selection starts from the
        // stored flags and not from reports made during play. Ids start at 10, which keeps an id
        // from being mistaken for an index.
        M().RestoreMissions(ToJson(MissionData{list}), false);
        EXPECT_EQ(CurrentIndex(), c.current);
        EXPECT_EQ(Shown("MissionBox"), c.box);
        EXPECT_EQ(Shown("MissionRewardButton"), c.reward);
        EXPECT_EQ(Shown("NewMissionComingSoon"), c.soon);
        // A current mission that waits for its claim is no longer active, so isMissionActive holds
        // only for a Fresh one. Index -1 means currentMission is null and must not be read.
        if (c.current >= 0) {
            EXPECT_EQ(M().currentMission->isMissionActive,
                      c.states[static_cast<std::size_t>(c.current)] == S::Fresh);
        }
    }
}

// Selection and visibility are separate: the mission is already current at index 0 while
// isMissionHide keeps its box off the screen.
TEST_F(MissionSelection, BoxStaysHiddenUntilTheTutorialRevealsItButARewardShowsRegardless) {
    Boot(std::vector<Missions>{Upgrade(10, "bobbin_1", MachineUpgradeType::income, 1, 10)});
    EXPECT_TRUE(f.Data().isMissionHide);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_FALSE(Shown("MissionBox"));
    Reveal();
    EXPECT_FALSE(f.Data().isMissionHide);
    EXPECT_TRUE(Shown("MissionBox"));
    EXPECT_EQ(TextOf("MissionBoxText"), "Upgrade bobbin_1");

    M().UpdateMissionVisibility(true);
    // Level 10 meets the maxLevel of 10, so this single report completes the mission, and the
    // reward button must appear whatever the visibility call did to the box.
    Progress().IncomeLevelRaised("bobbin_1", 10);
    EXPECT_TRUE(Shown("MissionRewardButton"));
}

class MissionProgressTest : public MissionFixture {};

// For an order mission minLevel is the running count and maxLevel the target. With a target of 3,
// one claim gives a fill of 1/3 and the text "1/3"; the third claim completes it.
TEST_F(MissionProgressTest, OrderMissionFillsWithEachClaimedOrderAndShowsItsRewardAtTheTarget) {
    Boot(std::vector<Missions>{Orders(3, 3)});
    Reveal();
    Progress().OrderClaimed();
    EXPECT_NEAR(FillOf("MissionBoxFillHolderFill"), 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(TextOf("MissionBoxProgressText"), "1/3");
    EXPECT_FALSE(List()[0].isComplete);
    Progress().OrderClaimed();
    Progress().OrderClaimed();
    // Reaching the target ends the active state and swaps the box for the reward button. The
    // mission keeps its place in the list until it is claimed.
    EXPECT_TRUE(List()[0].isComplete);
    EXPECT_FALSE(List()[0].isMissionActive);
    EXPECT_FALSE(Shown("MissionBox"));
    EXPECT_TRUE(Shown("MissionRewardButton"));
}

// A report counts only when both the machine id and the kind of upgrade match the mission, so a
// level of 12 for loom_1 leaves a bobbin_1 mission at 1 even though it is past the target of 10.
TEST_F(MissionProgressTest, LevelReportsReachOnlyTheMatchingCurrentMission) {
    struct Case {
        const char* name;
        Missions current;
        // A plain function pointer, so the lambdas in the table cannot capture anything; all they
        // need arrives as the argument.
        void (*report)(MissionProgress&);
        // The level expected after the report. A matching level replaces the recorded one, so 7 on
        // a 1 to 10 mission gives 7, while the unlock mission completes with its level still at 0.
        int minLevel;
        bool complete;
    };
    const Case cases[] = {
        {"income level of its machine", Upgrade(10, "bobbin_1", MachineUpgradeType::income, 1, 10),
         [](MissionProgress& p) { p.IncomeLevelRaised("bobbin_1", 7); }, 7, false},
        {"income level at the target", Upgrade(10, "bobbin_1", MachineUpgradeType::income, 1, 10),
         [](MissionProgress& p) { p.IncomeLevelRaised("bobbin_1", 10); }, 10, true},
        {"income level of another machine", Upgrade(10, "bobbin_1", MachineUpgradeType::income, 1, 10),
         [](MissionProgress& p) { p.IncomeLevelRaised("loom_1", 12); }, 1, false},
        {"optimisation level on an income mission",
         Upgrade(10, "bobbin_1", MachineUpgradeType::income, 1, 10),
         [](MissionProgress& p) { p.OptimizeLevelRaised("bobbin_1", 12); }, 1, false},
        {"optimisation level of its machine", Upgrade(10, "loom_1", MachineUpgradeType::machine, 0, 5),
         [](MissionProgress& p) { p.OptimizeLevelRaised("loom_1", 5); }, 5, true},
        {"first loom on an unlock mission", Unlock(1), [](MissionProgress& p) { p.FirstLoomBought(); }, 0,
         true},
    };
    Boot(std::vector<Missions>{});
    Reveal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new one-mission list for each case clears the level and completion left by the case
        // before, and makes the mission under test the current one.
        M().RestoreMissions(ToJson(MissionData{{c.current}}), false);
        c.report(Progress());
        EXPECT_EQ(List()[0].minLevel, c.minLevel);
        EXPECT_EQ(List()[0].isComplete, c.complete);
        EXPECT_EQ(Shown("MissionRewardButton"), c.complete);
    }
}

// A mission that becomes current (or is restored) shows the level its machine has reached, not
// the authored start: a machine already at the target makes it complete at once.
TEST_F(MissionProgressTest, ALevelMissionMeasuresTheLevelTheMachineHasReached) {
    struct Case {
        const char* name;
        Missions mission;
        int incomeLevel;    // bobbin_1's income level
        int optimizeLevel;  // loom_1's optimisation level
        const char* shown;  // the list row's progress
        bool complete;
    };
    const Case cases[] = {
        {"optimisation at the target", Upgrade(4, "loom_1", MachineUpgradeType::machine, 0, 5), 1, 5, "5/5",
         true},
        {"optimisation below the target", Upgrade(4, "loom_1", MachineUpgradeType::machine, 0, 5), 1, 3,
         "3/5", false},
        {"income far past the target", Upgrade(2, "bobbin_1", MachineUpgradeType::income, 1, 25), 74, 1,
         "25/25", true},
        {"income below the target", Upgrade(2, "bobbin_1", MachineUpgradeType::income, 1, 25), 12, 1, "12/25",
         false},
    };
    Boot(std::vector<Missions>{});
    Reveal();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.Data().FindMachine("bobbin_1")->incomeCurrentlevel = c.incomeLevel;
        f.Data().FindMachine("loom_1")->levelNumberOptimize = IdleCurrency(c.optimizeLevel);
        M().RestoreMissions(ToJson(MissionData{{c.mission, Orders(3, 3)}}), false);
        EXPECT_EQ(List()[0].isComplete, c.complete);
        EXPECT_EQ(Shown("MissionRewardButton"), c.complete);
        if (!c.complete) {
            EXPECT_EQ(TextOf("MissionBoxProgressText"), c.shown);
        }
        M().Init();
        EXPECT_EQ(TextOf("MissionRow0Progress"), c.shown);
    }
}

// Reports are also recorded on missions that are not yet current, so work done early is not lost
// when their turn comes.
TEST_F(MissionProgressTest, WaitingMissionsRecordProgressInTheBackground) {
    // The ids are out of order on purpose for the checks below: index 0 is mission 2, the current
    // one, and missions 1, 3 and 4 wait at indexes 1 to 3.
    Boot(std::vector<Missions>{Upgrade(2, "bobbin_1", MachineUpgradeType::income, 1, 10), Unlock(1),
                               Orders(3, 2), Upgrade(4, "bobbin_1", MachineUpgradeType::machine, 0, 5)});
    Reveal();
    Progress().OrderClaimed();
    Progress().FirstLoomBought();
    Progress().OptimizeLevelRaised("loom_1", 9);  // not mission 4's machine
    Progress().OptimizeLevelRaised("bobbin_1", 3);
    EXPECT_EQ(CurrentIndex(), 0);
    // The optimisation report for bobbin_1 shares this mission's machine but not its income kind,
    // so the level stays at 1 while mission 4 takes the 3.
    EXPECT_EQ(List()[0].minLevel, 1);
    EXPECT_TRUE(List()[1].isComplete);
    EXPECT_TRUE(List()[1].isUnlock);
    EXPECT_EQ(List()[2].minLevel, 1);
    EXPECT_EQ(List()[3].minLevel, 3);
    // Comparing addresses shows that index 0 alone is active: recording progress on a waiting
    // mission, or even completing it, must not activate it.
    for (const Missions& m : List()) EXPECT_EQ(m.isMissionActive, &m == &List()[0]);

    Progress().OrderClaimed();
    EXPECT_TRUE(List()[2].isComplete);
    Progress().OrderClaimed();  // mission 3 is complete: no more background counting
    EXPECT_EQ(List()[2].minLevel, 2);

    // Claiming the current mission brings the background-completed mission 1 up with its reward.
    Progress().IncomeLevelRaised("bobbin_1", 10);
    M().OnClickClaimReward();
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_TRUE(Shown("MissionRewardButton"));
    // The order mission at index 2 reached 2 of 2 while it waited, so it too arrives with its
    // reward and needs no further orders.
    M().OnClickClaimReward();
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_TRUE(Shown("MissionRewardButton"));
}

TEST_F(MissionProgressTest, OrderPanelAndMachineUpgradesReportThroughTheirLinks) {
    // Built as the game scene does: the other folders' objects first, then the missions.
    f.host = std::make_unique<GameHost>(f.data, f.services.View(), lw::test::TestSceneConfig(), "test");
    // Boot() is not used because it builds the missions alone. The frames stop as soon as the game
    // scene exists, so the builders below run before the manager starts, and the missions come
    // last so that they find the objects they link to.
    for (int i = 0; i < 20 && !f.host->Game(); ++i) f.host->Frame(GameFixture::kFrame);
    BuildMeta(f.Game());
    BuildEconomy(f.Game());
    BuildMissions(f.Game());
    objects = FindMissionObjects(f.Game());
    // The list has to be in place before the frames below run, because the saved state is loaded
    // during them.
    objects->mission->SetAuthoredMissions(
        {Upgrade(4, "bobbin_1", MachineUpgradeType::machine, 0, 5), Orders(3, 2)});
    f.Frames(60);
    // These two reports enter through the order panel's links and the economy hooks instead of
    // Progress(), so they fail if the builders did not connect the folders.
    FindMetaObjects(f.Game())->orderStatus->links.Missions().OnOrderClaimed();
    FindEconomyObjects(f.Game())->hooks.Missions().OptimizationLevelReached("bobbin_1", 2);
    // The machine mission is current and takes level 2; the order mission behind it counts its one
    // order in the background.
    EXPECT_EQ(List()[0].minLevel, 2);
    EXPECT_EQ(List()[1].minLevel, 1);
}

class MissionClaims : public MissionFixture {};
class HudClaim : public MissionFixture, public ::testing::WithParamInterface<RewardType> {};

// Each reward type may change its own balance only: a cash reward of 500 raises the income by 500
// and leaves the gems alone, and a dimond reward does the reverse.
TEST_P(HudClaim, PaysMoneyOrGemsCountsAndMovesOn) {
    const RewardType type = GetParam();
    Boot(std::vector<Missions>{Upgrade(10, "bobbin_1", MachineUpgradeType::income, 1, 2, type, 500),
                               Orders(3, 4)});
    Reveal();
    // Both balances are read before the mission completes, so a payment made too early, at
    // completion instead of at the claim, would also show up.
    const IdleCurrency money = f.View().income(), gems = f.View().gem();
    Progress().IncomeLevelRaised("bobbin_1", 2);
    Tap("MissionRewardButton");
    EXPECT_EQ(f.View().income(), type == RewardType::cash ? money + IdleCurrency(500) : money);
    EXPECT_EQ(f.View().gem(), type == RewardType::dimond ? gems + IdleCurrency(500) : gems);
    EXPECT_EQ(f.Data().missionClaimCount, 1);
    EXPECT_EQ(Events("prestige_0:mission:claimed:1"), 1);
    EXPECT_GT(f.services.haptics.Count(HapticKind::Light), 0);
    EXPECT_TRUE(List()[0].isCollected);
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_TRUE(Shown("MissionBox"));
    EXPECT_FALSE(Shown("MissionRewardButton"));
    // The next mission takes over the HUD with its own figures, no orders out of 4, and nothing
    // left from the claimed one.
    EXPECT_EQ(TextOf("MissionBoxProgressText"), "0/4");
}

INSTANTIATE_TEST_SUITE_P(RewardTypes, HudClaim, ::testing::Values(RewardType::cash, RewardType::dimond));

TEST_F(MissionClaims, ListShowsTheFirstThreeUnclaimedMissionsWithClaimOnlyWhereComplete) {
    Missions collected = Orders(20, 1);
    collected.isComplete = collected.isCollected = true;
    Missions done = Upgrade(22, "loom_1", MachineUpgradeType::income, 4, 4);
    done.isComplete = true;
    Boot(std::vector<Missions>{collected, Upgrade(21, "bobbin_1", MachineUpgradeType::income, 3, 12),
                               Orders(3, 5), done, Unlock(1)});
    f.Data().FindMachine("bobbin_1")->incomeCurrentlevel = 3;  // what mission 21 measures
    M().ShowMissionListButton();
    Tap("MissionListButton");
    ASSERT_TRUE(Shown("MissionListPanel"));
    EXPECT_EQ(M().listSetCount, 3);
    std::vector<int> rows;
    for (const auto& row : M().missionDetailHolders)
        rows.push_back(row->missions ? row->missions->missionId : -1);
    EXPECT_THAT(rows, ElementsAre(21, 3, 22));
    EXPECT_FALSE(Shown("MissionRow0ClaimButton"));
    EXPECT_FALSE(Shown("MissionRow1ClaimButton"));
    EXPECT_TRUE(Shown("MissionRow2ClaimButton"));
    // Progress is shown for level missions only.
    EXPECT_TRUE(Shown("MissionRow0ProgressHolder"));
    EXPECT_EQ(TextOf("MissionRow0Progress"), "3/12");
    EXPECT_NEAR(FillOf("MissionRow0ProgressHolderFill"), 0.25f, 1e-6);
    EXPECT_FALSE(Shown("MissionRow1ProgressHolder"));
    EXPECT_EQ(TextOf("MissionRow2Reward"), IdleCurrency(100).ToString());

    Tap("MissionListCloseButton");
    EXPECT_FALSE(Shown("MissionListPanel"));
}

// Mission 22 is claimed from row 1 while mission 3 stays current, so the payment must not move the
// HUD on to another mission.
TEST_F(MissionClaims, ListClaimOfAWaitingMissionPaysWithoutCountingAndRefillsTheRows) {
    Missions done = Upgrade(22, "loom_1", MachineUpgradeType::income, 4, 4, RewardType::cash, 700);
    done.isComplete = true;
    Boot(std::vector<Missions>{Orders(3, 5), done, Unlock(1), Orders(7, 2)});
    Reveal();
    M().ShowMissionListButton();
    Tap("MissionListButton");
    const IdleCurrency money = f.View().income();
    ASSERT_TRUE(Shown("MissionRow1ClaimButton"));
    Tap("MissionRow1ClaimButton");
    EXPECT_EQ(f.View().income(), money + IdleCurrency(700));
    EXPECT_TRUE(List()[1].isCollected);
    // The claim count and its analytics event belong to the HUD claim; a claim from the list pays
    // the reward and leaves both untouched.
    EXPECT_EQ(f.Data().missionClaimCount, 0);
    EXPECT_EQ(Events("prestige_0:mission:claimed:1"), 0);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_TRUE(Shown("MissionBox"));
    // Refilled: the claimed mission is gone and the next one moves up.
    std::vector<int> rows;
    for (const auto& row : M().missionDetailHolders)
        rows.push_back(row->missions ? row->missions->missionId : -1);
    // The rows held 3, 22 and 1 before the claim. With 22 collected, mission 1 moves up and
    // mission 7 enters at the end.
    EXPECT_THAT(rows, ElementsAre(3, 1, 7));
}

// Tap() waits 0.3 seconds after each press, too slow for a double tap, so the pointer is driven
// directly with two frames between presses.
TEST_F(MissionClaims, DoubleTapOnARowClaimPaysOnce) {
    Missions done = Upgrade(22, "loom_1", MachineUpgradeType::income, 4, 4, RewardType::cash, 700);
    done.isComplete = true;
    Boot(std::vector<Missions>{Orders(3, 5), done});
    M().ShowMissionListButton();
    Tap("MissionListButton");
    const IdleCurrency money = f.View().income();
    GameScene& game = f.Game();
    game.ui->Layout();
    // The point is worked out once, before the first press, because that claim may refill or hide
    // the row and the second finger tap should land on the same spot.
    const Vec2 at = W("MissionRow1ClaimButton")->ScreenRect().Center();
    for (int i = 0; i < 2; ++i) {
        game.input->PointerDown(0, at);
        game.input->PointerUp(0, at);
        f.Frames(2);
    }
    // The wait lets any delayed effect of the second press happen before the balance is read; a
    // second payment would show as 1400 instead of 700.
    f.Seconds(0.5f);
    EXPECT_EQ(f.View().income(), money + IdleCurrency(700));
}

TEST_F(MissionClaims, GoToButtonFocusesAndTapsTheMissionsMachine) {
    // Stands in for the game's links and notes each call in order, so the camera target and the
    // tapped machine can be checked without a world scene.
    struct RecordingLinks : IMissionLinks {
        std::vector<Vec3> focused;
        std::vector<Machines> tapped;
        void FocusCamera(Vec3 p) override { focused.push_back(p); }
        void TapMachine(Machines m) override { tapped.push_back(m); }
    } links;
    Missions orders = Orders(3, 5);  // machines None: the button does nothing
    Boot(std::vector<Missions>{Upgrade(2, "bobbin_1", MachineUpgradeType::income, 1, 10), Unlock(1), orders});
    Reveal();
    M().links = &links;
    M().OnClickRedirect();
    // The current mission is a pointer into the list, so it is moved on by hand here instead of
    // completing and claiming each mission in turn.
    M().currentMission = &M().missionDatas.missions[1];
    M().OnClickRedirect();
    M().currentMission = &M().missionDatas.missions[2];
    M().OnClickRedirect();
    // Three presses leave two records, since the order mission names no machine and must neither
    // move the camera nor tap anything.
    EXPECT_THAT(links.tapped, ElementsAre(Machines::Boobin, Machines::Loom));
    ASSERT_EQ(links.focused.size(), 2u);
    EXPECT_EQ(links.focused[0], M().bobbinMachinePosition);
    EXPECT_EQ(links.focused[1], M().loomMachinePosition);
}

}  // namespace
}  // namespace lw::test
