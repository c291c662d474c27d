/*
 * Drives the prestige panel through its button handlers and checks what the player would see, what
 * is stored and which scene is running. Each test sets the level index or the money straight in
 * the live game, calls a handler and, where the outcome is delayed, steps game time with f.Seconds
 * before looking. Opening and cancelling touch only the panel, while confirming deletes the save,
 * raises the stored index and then replaces the scene. The time steps add up within a test, so
 * changing one moves every later check.
 */
#include "EconomyFixture.h"
#include "core/PrefKeys.h"

namespace lw::test {
namespace {

class PrestigeTest : public EconomyTest {
protected:
    // Goes through objects, which belongs to the scene the test started with. Once that scene has
    // been replaced, look through f instead, as the end of the confirm test does.
    PrestigeManager& Prestige() { return *objects->prestigeManager; }
    // Asked anew on each call because the value belongs to the current level; at index 0 it prints
    // as 2.5M.
    IdleCurrency Threshold() { return f.Manager().GetPrestigeUpdateValue(); }
};

TEST_F(PrestigeTest, PanelRowsByLevel) {
    struct Case {
        int index;
        std::vector<std::string> passedMills;  // in content order
        std::string currentMill, currentIncome;
        bool nextRow;
        std::string nextMill, nextIncome;
        bool canConfirm;  // with money far above the threshold
    };
    // First, middle and last level. The income factor is 2 to the power of the index: index 3
    // gives x8, and its next row x16.
    const Case cases[] = {
        {0, {}, "Riverside Mill", "Income x1", true, "Hillcrest Mill", "Income x2", true},
        {3,
         {"Harbour Mill", "Hillcrest Mill", "Riverside Mill"},
         "Valley Mill",
         "Income x8",
         true,
         "Summit Mill",
         "Income x16",
         true},
        // The last level of the table has no next mill and offers no confirmation.
        {5,
         {"Summit Mill", "Valley Mill", "Harbour Mill", "Hillcrest Mill", "Riverside Mill"},
         "Crown Mill",
         "Income x32",
         false,
         "",
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        f.Db().prestigeData.index = c.index;
        SetMoney(IdleCurrency(1, 30));
        Prestige().OnClickPrestige();
        Prestige().OnClickPrestige();  // opening twice shows each passed level once
        EXPECT_EQ(Prestige().currentLevelText, std::to_string(c.index));
        // Still index + 1 on the last level: index 5 expects "6" although no next row is shown.
        EXPECT_EQ(Prestige().nextLevelText, std::to_string(c.index + 1));
        std::vector<std::string> mills;
        // Order counts as well as content: the latest passed level comes first, so index 3 lists
        // levels 2, 1, 0.
        for (const CurrentPrestigeData& row : Prestige().passedPrestigeRows) mills.push_back(row.millName);
        EXPECT_EQ(mills, c.passedMills);
        EXPECT_EQ(Prestige().currentPrestigeData.millName, c.currentMill);
        EXPECT_EQ(Prestige().currentPrestigeData.income, c.currentIncome);
        EXPECT_EQ(Prestige().nextPrestigeDataShown, c.nextRow);
        if (c.nextRow) {
            EXPECT_EQ(Prestige().nextPrestigeData.millName, c.nextMill);
            EXPECT_EQ(Prestige().nextPrestigeData.income, c.nextIncome);
            EXPECT_EQ(Prestige().nextPrestigeData.price, Threshold().ToString());
        }
        EXPECT_EQ(Prestige().unlockButtonInteractable, c.canConfirm);
        EXPECT_TRUE(f.log.Contains("AnchorPosition - "));
    }
    // The loop compares the price with Threshold() itself; this pins the actual text for level 0.
    f.Db().prestigeData.index = 0;
    Prestige().OnClickPrestige();
    EXPECT_EQ(Prestige().nextPrestigeData.price, "2.5M");
}

TEST_F(PrestigeTest, MoneyAtTheThresholdShowsTheIconAndEnablesConfirm) {
    // One unit short must fail and the exact amount must pass, so the limit is inclusive.
    SetMoney(Threshold() - IdleCurrency(1));
    EXPECT_FALSE(Prestige().notificationIconShown);
    Prestige().OnClickPrestige();
    EXPECT_FALSE(Prestige().unlockButtonInteractable);

    SetMoney(Threshold());
    EXPECT_TRUE(Prestige().notificationIconShown);
    EXPECT_EQ(recorder.calls.back(), "icon+");  // the cue still reaches the hook installed before
    Prestige().OnClickPrestige();
    EXPECT_TRUE(Prestige().unlockButtonInteractable);
}

TEST_F(PrestigeTest, OpeningShowsThePanelAfterTheButtonPulse) {
    Prestige().OnClickPrestige();
    EXPECT_FALSE(Prestige().prestigePanelShown);
    // Samples the pulse midway at 0.05 s; the next step reaches 0.15 s, when it is over and the
    // panel is up.
    f.Seconds(0.05f);
    EXPECT_GT(Prestige().prestigeButtonScale, 1.0f);
    f.Seconds(0.1f);
    EXPECT_TRUE(Prestige().prestigePanelShown);
    EXPECT_FLOAT_EQ(Prestige().prestigeButtonScale, 1.0f);
}

TEST_F(PrestigeTest, CancelLeavesEverythingAsItWas) {
    // Puts a saved game in the store, so that finding its key at the end proves it was not
    // deleted.
    f.Manager().SaveData();
    SetMoney(Threshold());
    Prestige().OnClickPrestige();
    f.Seconds(0.2f);
    Prestige().OnClickCancelPrestige();
    EXPECT_TRUE(Prestige().prestigePanelShown);
    f.Seconds(0.15f);
    EXPECT_FALSE(Prestige().prestigePanelShown);
    // Longer than the 3.1 s a confirmed prestige needs, so a deletion or reload started by mistake
    // would have happened by now.
    f.Seconds(5.0f);
    EXPECT_EQ(FindEconomyObjects(f.Game()), objects);  // no reload
    EXPECT_TRUE(f.data.HasKey(keys::kGameData));
    EXPECT_EQ(f.data.GetInt(keys::kPrestigeIndex, 0), 0);
    EXPECT_EQ(f.Db().prestigeData.index, 0);
    EXPECT_EQ(f.View().income(), Threshold());
    EXPECT_FALSE(Prestige().loadingScreenShown);
    EXPECT_FALSE(f.log.Contains("Delete Game Data"));
}

// Confirm at t = 0: the button pulse ends at 0.1 s, the saved game goes at 1.1 s and the game
// scene is asked for again at 3.1 s; the loading fill runs to full over the first 3 s.
TEST_F(PrestigeTest, ConfirmDeletesAfterOneSecondAndReloadsAfterThree) {
    // Holding the token does not keep the scene alive, and its expiry shows the old scene is gone
    // even if a new one reuses the address.
    const auto oldScene = objects->LifeToken();
    f.Manager().SaveData();
    ASSERT_TRUE(f.data.HasKey(keys::kGameData));
    SetMoney(Threshold());
    Prestige().OnClickPrestige();
    f.Seconds(0.2f);

    Prestige().OnClickUnlockPrestige();
    Prestige().OnClickUnlockPrestige();  // a second tap must not skip a level
    EXPECT_FALSE(Prestige().notificationIconShown);
    EXPECT_TRUE(Prestige().loadingScreenShown);

    f.Seconds(1.0f);
    EXPECT_TRUE(f.data.HasKey(keys::kGameData));
    EXPECT_EQ(f.data.GetInt(keys::kPrestigeIndex, 0), 0);
    EXPECT_NEAR(Prestige().loadingFill, 1.0f / 3.0f, 0.02f);
    EXPECT_FLOAT_EQ(Prestige().unlockButtonScale, 1.0f);

    // Now 1.2 s after confirming, just past the deletion at 1.1 s. Two counted taps would have
    // stored index 2.
    f.Seconds(0.2f);
    EXPECT_FALSE(f.data.HasKey(keys::kGameData));
    EXPECT_FALSE(f.data.HasKey(keys::kGameMissionData));
    EXPECT_EQ(f.data.GetInt(keys::kPrestigeIndex, 0), 1);
    EXPECT_TRUE(f.log.Contains("Delete Game Data"));

    f.Seconds(1.8f);  // 3.0 s: still the old game
    EXPECT_EQ(FindEconomyObjects(f.Game()), objects);
    EXPECT_FLOAT_EQ(Prestige().loadingFill, 1.0f);
    // The stored index is already 1, yet the running game keeps its old money until the scene is
    // replaced.
    EXPECT_EQ(f.View().income(), f.Db().prestigeData.prestigeDetails[0].prestigeUpdateValue);

    f.Seconds(0.3f);                  // the request at 3.1 s and the scene load's few frames
    EXPECT_TRUE(oldScene.expired());  // a new scene with its own economy
    // With the saved record deleted the game starts as new, but the index has its own key and
    // carries over.
    EXPECT_TRUE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.Db().prestigeData.index, 1);
    EXPECT_EQ(f.View().income(), f.Db().prestigeData.prestigeDetails[1].prestigeRewardedIncome);
}

TEST_F(PrestigeTest, RewardPanelShowsAndCreditsTheLevelsStartingMoney) {
    f.Db().prestigeData.index = 1;
    // Starting from zero makes the final income equal the reward alone: 0 + 5000, shown as +5K.
    SetMoney(IdleCurrency(0, 0));
    Prestige().OpenPrestigeRewardScreen();
    EXPECT_TRUE(Prestige().rewardPanelShown);
    EXPECT_EQ(Prestige().rewardText, "+5K");
    Prestige().OnClickCollectReward();
    EXPECT_FALSE(Prestige().rewardPanelShown);
    EXPECT_EQ(f.View().income(), IdleCurrency(5000));
}

}  // namespace
}  // namespace lw::test
