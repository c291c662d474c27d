/*
 * Boots the full game through GameFixture and checks the game manager from outside: the balance
 * setters and the cues they give, the read-only queries, the timed effects and the wiring of the
 * scene's hooks. The MoneySetter tests replace two hooks with recorders after booting, then change
 * the balance through the view, so each change runs the setter and leaves its cues in call order.
 * Several tests build on the balance left by their earlier steps, so the order of those steps
 * matters. Effects are checked by advancing the fixture's clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;

// Records the cues the money setter gives.
struct CueRecorder : IMoneyCues {
    // In call order: tests look at the front for loom cues and at the back for the prestige cue,
    // and clear the list to isolate one change.
    std::vector<std::string> calls;
    // Set by a test to answer the setter's question whether the machine screen is open.
    bool machineScreenOpen = false;
    void ActivateLoomTopBarEntry() override { calls.push_back("topbar"); }
    void ShowLoomArrow(int loom, bool shown) override {
        calls.push_back("arrow" + std::to_string(loom) + (shown ? "+" : "-"));
    }
    void ShowLoom3BasePlate() override { calls.push_back("plate3"); }
    bool IsMachineScreenOpen() const override { return machineScreenOpen; }
    void RefreshMachineScreenButtons(const IdleCurrency&) override { calls.push_back("refresh"); }
    void ShowPrestigeIcon(bool shown) override { calls.push_back(shown ? "prestige+" : "prestige-"); }
};

// Counts calls only and does not move the tutorial's status, so a test decides itself when the
// tutorial has left notReadyForStart.
struct TutorialRecorder : ITutorialHook {
    int loomArmed = 0;
    int prestigeStarts = 0;
    void ArmLoomPurchaseTutorial() override { ++loomArmed; }
    void StartPrestigeTutorial() override { ++prestigeStarts; }
};

class MoneySetter : public ::testing::Test {
protected:
    // Booting wires the scene's own hooks, so the recorders go in afterwards; they also start out
    // empty of anything boot did.
    void SetUp() override {
        f.Boot();
        f.Manager().hooks.moneyCues = &cues;
        f.Manager().hooks.tutorial = &tutorial;
    }
    // The recorders are declared after f and so destroyed before it; clearing the hooks first
    // keeps the game from holding pointers to them while it shuts down.
    void TearDown() override { f.Manager().hooks = SceneHooks{}; }
    GameFixture f;
    CueRecorder cues;
    TutorialRecorder tutorial;
};

TEST_F(MoneySetter, PayingMoreThanTheBalanceLeavesZero) {
    f.View().AddIncome(IdleCurrency(300));
    f.View().AddIncome(-IdleCurrency(500));
    EXPECT_EQ(f.View().income().Sign(), 0);
    EXPECT_EQ(f.Data().userMoney.Sign(), 0);
    // A price with an exponent far above the balance would leave a negative sum: clamped too.
    f.View().AddIncome(IdleCurrency(5));
    // The exponent of 30 dwarfs the balance of 5.
    f.View().AddIncome(-IdleCurrency(0.1, 30));
    EXPECT_EQ(f.View().income().Sign(), 0);
    f.View().AddBizCoin(-IdleCurrency(3));
    EXPECT_EQ(f.View().bizCoin().Sign(), 0);
    f.View().AddGem(-IdleCurrency(1, 9));
    EXPECT_EQ(f.View().gem().Sign(), 0);
}

TEST_F(MoneySetter, ShowsTheRoundingShortForm) {
    // The suffix is chosen before rounding: 999.5 is still under a thousand and rounds to "1000",
    // and only a true 1000 becomes "1K".
    f.View().AddIncome(IdleCurrency(999.5, 0));
    EXPECT_EQ(f.View().incomeText->text, "1000");
    f.View().AddIncome(IdleCurrency(0.5, 0));
    EXPECT_EQ(f.View().incomeText->text, "1K");
    // Adding zero still runs the setter, which writes the label from the starting gems.
    f.View().AddGem(IdleCurrency(0, 0));
    EXPECT_EQ(f.View().gemText->text, "25K");
}

TEST_F(MoneySetter, LoomOneCueAtExactlyItsPrice) {
    f.View().AddIncome(IdleCurrency(999));
    // One short of the price, the arrow is switched off explicitly instead of being left alone.
    EXPECT_EQ(cues.calls.front(), "arrow1-");
    cues.calls.clear();
    f.View().AddIncome(IdleCurrency(1));  // exactly the unlock price of loom 1 (1000)
    ASSERT_GE(cues.calls.size(), 2u);
    EXPECT_EQ(cues.calls[0], "topbar");
    EXPECT_EQ(cues.calls[1], "arrow1+");
    // The count covers both changes, so the tutorial was not armed at 999 either.
    EXPECT_EQ(tutorial.loomArmed, 1);
}

TEST_F(MoneySetter, LaterLoomsFollowInTurn) {
    f.Data().loomMachineUnlock_1 = true;
    f.View().AddIncome(IdleCurrency(500000));
    EXPECT_EQ(cues.calls.front(), "arrow2+");

    // Loom 3 is offered only at prestige index 1.
    f.Data().loomMachineUnlock_2 = true;
    // Money is ample in each round, so the prestige index alone holds the offer back. rfind with
    // position 0 tests for a prefix, which catches an arrow cue for whatever loom.
    for (int index : {0, 2, 3}) {
        cues.calls.clear();
        f.Db().prestigeData.index = index;
        f.View().AddIncome(IdleCurrency(1, 9));
        for (const auto& c : cues.calls)
            EXPECT_EQ(c.rfind("arrow", 0), std::string::npos) << index << " " << c;
    }
    cues.calls.clear();
    f.Db().prestigeData.index = 1;
    // A zero change is enough to have the cues worked out again, with the balance from the rounds
    // above.
    f.View().AddIncome(IdleCurrency(0, 0));
    EXPECT_EQ(cues.calls[0], "plate3");
    EXPECT_EQ(cues.calls[1], "arrow3+");
}

TEST_F(MoneySetter, PrestigeCueAtTheThresholdStartsTheTutorialInTheFirstGame) {
    // Read from the manager instead of written out, so the test follows the prestige table.
    const IdleCurrency threshold = f.Manager().GetPrestigeUpdateValue();
    f.View().AddIncome(threshold - IdleCurrency(1));
    EXPECT_EQ(cues.calls.back(), "prestige-");
    f.View().AddIncome(IdleCurrency(1));
    EXPECT_EQ(cues.calls.back(), "prestige+");
    EXPECT_EQ(tutorial.prestigeStarts, 1);
    // Counts by exact text, so the spelling has to match the logged line letter for letter.
    const auto startLines = [this] {
        return std::count_if(f.log.Lines().begin(), f.log.Lines().end(),
                             [](const LogLine& l) { return l.text == "Start Prastige Tutorial"; });
    };
    EXPECT_EQ(startLines(), 1);

    // Money changing above the threshold (a tutorial that has not left notReadyForStart yet)
    // neither starts it again nor logs again: once per crossing.
    for (int i = 0; i < 8; ++i) f.View().AddIncome(IdleCurrency(i % 2 ? -3 : 5));
    // The steps alternate +5 and -3, so the balance runs 5, 2, 7, 4 and so on up to 8 above the
    // threshold without dipping under it.
    EXPECT_EQ(cues.calls.back(), "prestige+");
    EXPECT_EQ(tutorial.prestigeStarts, 1);
    EXPECT_EQ(startLines(), 1);

    // Spending below the threshold and earning it again is a new crossing.
    f.View().AddIncome(-IdleCurrency(100));
    // From 8 above, spending 100 leaves 92 short; the 200 that follow end 108 above.
    EXPECT_EQ(cues.calls.back(), "prestige-");
    f.View().AddIncome(IdleCurrency(200));
    EXPECT_EQ(tutorial.prestigeStarts, 2);
    EXPECT_EQ(startLines(), 2);

    // Once the tutorial has left notReadyForStart a crossing does not start it again.
    f.Db().tutorialProgress.prestigeTutorialData.tutorialStatus = TutorialStatus::Started;
    f.View().AddIncome(-IdleCurrency(1000));
    f.View().AddIncome(IdleCurrency(1000));
    // The icon follows the balance alone, while the tutorial also depends on its saved status.
    EXPECT_EQ(cues.calls.back(), "prestige+");
    EXPECT_EQ(tutorial.prestigeStarts, 2);
}

TEST_F(MoneySetter, RefreshesTheMachineScreenOnlyWhenOpen) {
    f.View().AddIncome(IdleCurrency(1));
    EXPECT_EQ(std::count(cues.calls.begin(), cues.calls.end(), "refresh"), 0);
    cues.machineScreenOpen = true;
    f.View().AddIncome(IdleCurrency(1));
    EXPECT_EQ(std::count(cues.calls.begin(), cues.calls.end(), "refresh"), 1);
}

TEST(GameManagerQueries, MachineMultiplierAndProductivity) {
    GameFixture f;
    f.Boot();
    EXPECT_FLOAT_EQ(f.Manager().GetAllMachineMultiplier(), 1.0f);
    for (auto& m : f.Data().machineDataTests) m.incomeCurrentlevel = 10;
    // Each machine is at level 10, which gives 55 / 100 * 10 = 5.5.
    EXPECT_FLOAT_EQ(f.Manager().GetAllMachineMultiplier(), (50 + 5) / 100.0f * 10.0f);

    CottonCollector& c = f.Data().viruradOdiData.farmData.cottonCollector;
    // Nothing is purchased yet, so there is no output.
    EXPECT_FLOAT_EQ(f.Manager().GetCollectorProductivity(), 0.0f);
    c.purchased = 1;
    f.Data().farmStorage = 2;
    // The low figure holds only while storage is small, the first plucking is still on and the
    // prestige index is 0. The steps below lift one of these at a time, and each alone brings 45.
    EXPECT_FLOAT_EQ(f.Manager().GetCollectorProductivity(), 2.0f);
    f.Data().farmStorage = 3;
    EXPECT_FLOAT_EQ(f.Manager().GetCollectorProductivity(), 45.0f);
    f.Data().farmStorage = 1;
    c.isPluckingFirstTime = false;
    EXPECT_FLOAT_EQ(f.Manager().GetCollectorProductivity(), 45.0f);
    // Put back so that the index is the only condition changed in the next check.
    c.isPluckingFirstTime = true;
    f.Db().prestigeData.index = 1;
    EXPECT_FLOAT_EQ(f.Manager().GetCollectorProductivity(), 45.0f);

    // Still with purchased at 1 from above.
    EXPECT_EQ(f.Manager().CheckRemainingCollector(), 4);
    EXPECT_EQ(f.Manager().CollectorRemainingLevel(), 100);
}

TEST(GameManagerQueries, TimeDisplayText) {
    // The two largest units are shown and the rest is cut off, not rounded: 59.9 gives 59s, and
    // 93600 is 86400 + 7200, so 1d 2h. A zero in the smaller unit stays, as in 1h 0m.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "0s"},          {59.9, "59s"},
                 {330, "5m 30s"},    {3599, "59m 59s"},
                 {3600, "1h 0m"},    {5400, "1h 30m"},
                 {86399, "23h 59m"}, {86400, "1d 0h"},
                 {93600, "1d 2h"},   {10 * 86400 + 3600 * 5, "10d 5h"}};
    for (const auto& c : cases) EXPECT_EQ(GameManager::TimeDisplayText(c.seconds), c.text) << c.seconds;
    Text text("t");
    GameManager::TimeDisplayData(3599, text);
    EXPECT_EQ(text.text, "59m 59s");
}

TEST(GameManagerQueries, PrestigeQueriesPastTheEndOfTheTable) {
    GameFixture f;
    f.Boot();
    const auto& table = f.Db().prestigeData.prestigeDetails;
    ASSERT_GE(table.size(), 5u);
    EXPECT_TRUE(f.Manager().CanPrestige());
    // On the last row there is no further prestige to go to.
    f.Db().prestigeData.index = static_cast<int>(table.size()) - 1;
    EXPECT_FALSE(f.Manager().CanPrestige());
    f.Db().prestigeData.index = static_cast<int>(table.size()) + 3;
    // An index beyond the table falls back to the last row instead of reading outside it.
    EXPECT_EQ(f.Manager().GetPrestigeMultiplier(), table.back().incomeMultiplier);
}

TEST(GameManagerEffects, CoinFlightScattersPopsFliesAndRemovesTheEffect) {
    GameFixture f;
    f.Boot();
    Widget* holder = f.Manager().windZoneRect;
    ASSERT_NE(holder, nullptr);
    Widget* effect = f.Manager().ShowParticle(ParticleTypes::CashCollectEffect, holder, f.View().incomeText);
    ASSERT_NE(effect, nullptr);
    // Tells later whether the effect still exists without touching the widget, which will be gone
    // by then.
    auto life = effect->LifeToken();
    const std::size_t icons = effect->ChildCount();
    ASSERT_GT(icons, 1u);
    f.Frames(1);
    // The last child is left out of the checks. One frame in, the others are already scattered
    // around the holder but still at scale 0, as they have yet to pop up.
    for (std::size_t i = 0; i + 1 < icons; ++i) {
        const Widget* icon = effect->Child(i);
        EXPECT_FLOAT_EQ(icon->localScale.x, 0.0f);
        EXPECT_GE(icon->anchoredPosition.x, -150.0f);
        EXPECT_LE(icon->anchoredPosition.x, 151.0f);
        EXPECT_GE(icon->anchoredPosition.y, -70.0f);
        EXPECT_LE(icon->anchoredPosition.y, 70.0f);
    }
    // The wait grows by one frame for each child, so the test holds however many icons the effect
    // has.
    f.Seconds(0.1f + 0.2f + icons / 60.0f);
    auto* cash = f.services.audio.Find("SoundController/CashCollection");
    f.Seconds(0.25f);
    EXPECT_TRUE(cash->IsPlaying());
    f.Seconds(1.0f);
    // The effect removes itself once the flight is over; nothing here destroys it.
    EXPECT_TRUE(life.expired());
    EXPECT_FALSE(cash->IsPlaying());
    EXPECT_GE(f.services.haptics.Count(HapticKind::Light), 3);
}

TEST(GameManagerEffects, TileMatchBurstMovesTheWindZoneAndPutsItBack) {
    GameFixture f;
    f.Boot();
    Widget* zone = f.Manager().windZoneRect;
    const Vec2 rest = zone->anchoredPosition;
    f.Manager().QivoMatchCompleteParticles();
    EXPECT_FLOAT_EQ(zone->anchoredPosition.x, -586.0f);
    EXPECT_TRUE(f.services.audio.Find("SoundController/Particles")->IsPlaying());
    f.Seconds(1.4f);
    // At 1.4 s the zone is still away and at 1.6 s it is back, which pins the return between the
    // two without fixing the exact frame.
    EXPECT_FLOAT_EQ(zone->anchoredPosition.x, -586.0f);
    f.Seconds(0.2f);
    EXPECT_EQ(zone->anchoredPosition, rest);
}

// A full scene leaves no hook at its do-nothing default; the check names the ones left unwired.
TEST(SceneHooksWiring, AFullSceneWiresEveryHookAndTheCheckNamesTheMissing) {
    // The flag goes both to the fixture and to the check, since a game booted without the tutorial
    // is not expected to wire its hook.
    for (const bool withTutorial : {false, true}) {
        SCOPED_TRACE(withTutorial);
        GameFixture f;
        f.withTutorial = withTutorial;
        f.Boot();
        EXPECT_TRUE(f.Manager().hooks.Unwired(withTutorial).empty());
    }
    SceneHooks bare;
    const auto unwired = bare.Unwired(false);
    // Copied into strings so that names and order are compared by value.
    EXPECT_EQ(std::vector<std::string>(unwired.begin(), unwired.end()),
              (std::vector<std::string>{"stations", "order", "missions", "managers", "upgrades", "moneyCues",
                                        "notifications", "feedback"}));
    EXPECT_EQ(bare.Unwired(true).size(), 9u) << "the tutorial's too";
}

}  // namespace
}  // namespace lw
