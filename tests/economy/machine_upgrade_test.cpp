/*
 * Drives income upgrades and optimisations of the machines in a booted game and checks what each
 * step leaves behind. A test sets the balance and, where needed, a machine's level by hand, calls
 * IncomeUpgrade or Optimize, then looks at the money, the machine's data, the analytics events and
 * what the recorder received. The recorder gathers calls until they are cleared but keeps just the
 * latest text block, so tests that judge single steps clear the calls before each one.
 */
#include <cmath>
#include <map>

#include "EconomyFixture.h"

namespace lw::test {
namespace {

using MachineUpgradeTest = EconomyTest;

TEST_F(MachineUpgradeTest, LoomIncomeUpgradeUsesTheRecordsFactors) {
    MachineDataTest& loom = Machine("loom_1");
    loom.isUnLock = true;
    // A copy, not a reference: the upgrade changes the machine in place, and the expected values
    // are worked out from these old ones.
    const MachineDataTest before = loom;
    // Enough for this upgrade and the next one at its raised price.
    const double money = before.machineUpgradeValue.RealValue() * (2.0 + before.upgradeButtonMultiplier);
    SetMoney(IdleCurrency(money));
    objects->machineUpgrade->IncomeUpgrade(loom, &objects->upgradeRecords->loomValidation_1);

    EXPECT_NEAR(Money(), money - before.machineUpgradeValue.RealValue(), 1e-9);
    EXPECT_EQ(loom.incomeCurrentlevel, 2);
    EXPECT_NEAR(loom.income.RealValue(), before.income.RealValue() * before.incomeMultiplier, 1e-9);
    EXPECT_NEAR(loom.machineUpgradeValue.RealValue(),
                before.machineUpgradeValue.RealValue() * before.upgradeButtonMultiplier, 1e-9);
    // The fixture empties the event list after booting, so comparing the whole list also proves
    // that the upgrade sent nothing else.
    EXPECT_EQ(Events(), std::vector<std::string>{"prestige_0:machine:loom_1:upgrade:2"});
    EXPECT_TRUE(recorder.Has("upgradeFx loom_1"));
    EXPECT_TRUE(recorder.Has("mission income loom_1 2"));

    const IncomeBlock& b = recorder.income;
    EXPECT_EQ(b.title, "LOOM 1 MACHINE");
    EXPECT_EQ(b.incomeTitle, "Upgrade Loom");
    EXPECT_EQ(b.buttonTitle, "UPGRADE");
    EXPECT_EQ(b.buttonCost, loom.machineUpgradeValue.ToString());
    EXPECT_EQ(b.income, loom.income.ToString());
    EXPECT_EQ(b.incomeCounter, "1");
    EXPECT_EQ(b.currentLevel, 2);
    EXPECT_FLOAT_EQ(b.progress, 2.0f / 25.0f);
    EXPECT_EQ(b.targetLevel, 25);
    EXPECT_FALSE(recorder.Has("income-"));  // what is left still covers the next price
}

// The bobbin machines ignore their records' factors (the second one's are zero).
TEST_F(MachineUpgradeTest, BobbinIncomeUpgradesUseFixedFactors) {
    for (const char* id : {"bobbin_1", "bobbin_2"}) {
        SCOPED_TRACE(id);
        MachineDataTest& m = Machine(id);
        const MachineDataTest before = m;
        SetMoney(IdleCurrency(100));
        objects->machineUpgrade->IncomeUpgrade(m, nullptr);
        EXPECT_NEAR(Money(), 100 - before.machineUpgradeValue.RealValue(), 1e-9);
        EXPECT_NEAR(m.machineUpgradeValue.RealValue(),
                    before.machineUpgradeValue.RealValue() * MachineUpgrade::kBobbinPriceFactor, 1e-9);
        EXPECT_NEAR(m.income.RealValue(), before.income.RealValue() * MachineUpgrade::kBobbinIncomeFactor,
                    1e-9);
        EXPECT_EQ(m.incomeCurrentlevel, 2);
        EXPECT_EQ(recorder.income.incomeTitle, "Upgrade Bobbin");
    }
    // Only the first bobbin machine has an analytics event.
    EXPECT_EQ(Events(), std::vector<std::string>{"prestige_0:machine:bobbin_1:upgrade:2"});
}

TEST_F(MachineUpgradeTest, PayingExactlyThePriceLeavesZeroAndDisablesTheButton) {
    MachineDataTest& m = Machine("bobbin_1");
    SetMoney(m.machineUpgradeValue);
    objects->machineUpgrade->IncomeUpgrade(m, nullptr);
    // The sign is compared exactly, with no tolerance: a tiny remainder from the subtraction would
    // count as money left.
    EXPECT_EQ(f.View().income().Sign(), 0);
    EXPECT_TRUE(recorder.Has("income-"));
}

// Levels 2 to 24 keep the target at 25; the level that reaches 25 moves it to 50, and 50 to 75.
// The price grows by the same factor at every step.
TEST_F(MachineUpgradeTest, IncomeTargetMovesWhenTheLevelReachesIt) {
    MachineDataTest& m = Machine("bobbin_1");
    // Money is set once for all fifty upgrades. The price starts at 3.1 and ends near 28.7, so a
    // billion cannot run out on the way.
    SetMoney(IdleCurrency(1, 9));
    for (int level = 2; level <= 51; ++level) {
        objects->machineUpgrade->IncomeUpgrade(m, nullptr);
        ASSERT_EQ(m.incomeCurrentlevel, level);
        const int expectedTarget = level < 25 ? 25 : (level < 50 ? 50 : 75);
        EXPECT_EQ(m.nextMaxIncomeLevel, expectedTarget) << "at level " << level;
        EXPECT_EQ(recorder.income.targetLevel, expectedTarget);
        // Progress counts within the current block of 25 levels: 24 gives 0.96, 25 starts again at
        // 0 and 26 gives 0.04.
        EXPECT_FLOAT_EQ(recorder.income.progress, static_cast<float>(level % 25) / 25.0f);
    }
    // Going from level 1 to 51 takes 50 upgrades, hence the power of 50, about 28.7.
    EXPECT_NEAR(m.machineUpgradeValue.RealValue(), 3.1 * std::pow(1.0455, 50), 1e-6);
}

TEST_F(MachineUpgradeTest, LoomTwoShowsLoomThreesPlateAtLevel25OnlyAfterAPrestige) {
    for (int prestigeIndex : {0, 1}) {
        SCOPED_TRACE(prestigeIndex);
        f.Db().prestigeData.index = prestigeIndex;
        recorder.calls.clear();
        MachineDataTest& loom = Machine("loom_2");
        // The level is set back by hand in each round, because the first round leaves this same
        // machine at 25.
        loom.incomeCurrentlevel = 23;
        SetMoney(IdleCurrency(1, 9));
        objects->machineUpgrade->IncomeUpgrade(loom, nullptr);  // 24
        EXPECT_FALSE(recorder.Has("plate3"));
        objects->machineUpgrade->IncomeUpgrade(loom, nullptr);  // 25
        EXPECT_EQ(recorder.Has("plate3"), prestigeIndex != 0);
    }
}

TEST_F(MachineUpgradeTest, FirstBobbinTutorialReactions) {
    MachineDataTest& m = Machine("bobbin_1");
    SetMoney(IdleCurrency(1, 9));
    struct Case {
        int tutorialIndex;
        bool loomBought;
        int levelBefore;
        std::vector<std::string> expected;  // tutorial and screen calls
    };
    const Case cases[] = {
        {21, false, 24, {"close", "loomTutorial"}},  // level 25 passes 24
        {21, false, 23, {}},                         // level 24 has not
        {21, true, 24, {}},                          // loom 1 already bought
        {20, false, 30, {}},                         // tutorial not far enough
        {13, false, 4, {"step13 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialIndex);
        // The rows share one game and one machine, so each of the three inputs is set anew for
        // every row.
        f.Db().tutorialProgress.tutorialIndex = c.tutorialIndex;
        f.Data().loomMachineUnlock_1 = c.loomBought;
        m.incomeCurrentlevel = c.levelBefore;
        recorder.calls.clear();
        objects->machineUpgrade->IncomeUpgrade(m, nullptr);
        // An upgrade also records effects, mission levels and button states. Only the tutorial and
        // close calls are kept, in call order, so closing the screen must come before the loom
        // tutorial.
        std::vector<std::string> seen;
        for (const std::string& call : recorder.calls)
            if (call == "close" || call == "loomTutorial" || call.rfind("step13", 0) == 0)
                seen.push_back(call);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(MachineUpgradeTest, LoomOptimisationFromTheDefaults) {
    MachineDataTest& loom = Machine("loom_1");
    loom.isUnLock = true;
    SetMoney(IdleCurrency(2000));
    objects->machineUpgrade->Optimize(loom);

    EXPECT_DOUBLE_EQ(Money(), 800);
    EXPECT_EQ(MachineUpgrade::WholeLevel(loom.levelNumberOptimize), 2);
    // The loom's step of -0.5 s shortens the cycle (it no longer lengthens it) and a piece pays
    // 1% more: 148 x 45 x 1.01 / 44.5 a minute.
    EXPECT_NEAR(loom.processing.RealValue(), 44.5, 1e-9);
    // The first optimisation cost 2000 - 800 = 1200, and the next one costs half as much again.
    EXPECT_NEAR(loom.evolveUpgradeValue.RealValue(), 1800, 1e-9);
    // 148 a minute at 45 s a cycle is 111 a piece. With 1% more that is 112.11, and one piece
    // every 44.5 s makes about 151.2 a minute.
    EXPECT_NEAR(loom.income.RealValue(), 148 * 45 * 1.01 / 44.5, 1e-9);
    EXPECT_EQ(Events(), std::vector<std::string>{"prestige_0:machine:loom_1:optimize:2"});

    const OptimizeBlock& b = recorder.optimize;
    EXPECT_EQ(b.machineTitle, "Optimize Loom");
    EXPECT_EQ(b.buttonTitle, "UPGRADE");
    EXPECT_EQ(b.buttonCost, "1.8K");
    EXPECT_EQ(b.processTime, loom.processing.ToString());
    EXPECT_EQ(b.level, "2");
    EXPECT_EQ(b.evolveLevel, 25);
    EXPECT_EQ(b.note, "");
    EXPECT_TRUE(recorder.Has("optimize-"));  // 800 no longer covers 1800
    EXPECT_TRUE(recorder.Has("optimizeShown"));
    EXPECT_TRUE(recorder.Has("mission optimize loom_1 2"));
}

// Every optimisation of every machine, from level 1 to its limit: the cycle never lengthens, the
// piece and the minute never pay less, and the cycle stops at the shortest one.
TEST_F(MachineUpgradeTest, AnOptimisationNeverLengthensTheCycleOrLowersThePay) {
    for (const char* id : {"loom_1", "loom_2", "loom_3", "bobbin_1", "bobbin_2"}) {
        SCOPED_TRACE(id);
        MachineDataTest& m = Machine(id);
        for (int level = 2; level <= m.levelOptimizationLimit; ++level) {
            SCOPED_TRACE(level);
            const double cycle = m.processing.RealValue();
            const double perMinute = m.income.RealValue();
            // Income is stored per minute, so a piece pays income × cycle / 60; 148 a minute at 45
            // s is 111.
            const double perPiece = perMinute * cycle / 60.0;
            // The balance is refilled for each step, so a rising price can never be the reason an
            // optimisation does not happen.
            SetMoney(IdleCurrency(1, 300));
            objects->machineUpgrade->Optimize(m);
            EXPECT_LE(m.processing.RealValue(), cycle);
            EXPECT_GE(m.processing.RealValue(), MachineUpgrade::kShortestCycle - 1e-9);
            // Strictly more, even once the cycle has stopped at its shortest: from there the rise
            // comes from the pay per piece alone.
            EXPECT_GT(m.income.RealValue(), perMinute);
            // A little under the 1% step, to leave room for rounding in the stored values.
            EXPECT_GE(m.income.RealValue() * m.processing.RealValue() / 60.0, perPiece * 1.0099);
        }
    }
}

// Optimising every machine from level 1 to its limit: the model changes exactly when the level
// becomes 26 and 51 (levels summed from IdleCurrency steps must still hit those numbers), and
// the second bobbin machine never changes.
TEST_F(MachineUpgradeTest, ModelStagesChangeAt26And51) {
    struct Case {
        const char* id;
        // The field that holds the machine's model stage, or null for the machine whose model
        // never changes.
        int GameData::*stage;
    };
    const Case cases[] = {{"loom_1", &GameData::loomMachineIndex},
                          {"loom_2", &GameData::loomMachine_2_Index},
                          {"loom_3", &GameData::loomMachine_3_Index},
                          {"bobbin_1", &GameData::bobbineMachineIndex},
                          {"bobbin_2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MachineDataTest& m = Machine(c.id);
        std::map<int, int> stageChanges;  // level → stage shown
        for (int level = 2; level <= m.levelOptimizationLimit; ++level) {
            SetMoney(IdleCurrency(1, 300));
            // Cleared at every level, so that a stage call found below belongs to this level and
            // not to an earlier one.
            recorder.calls.clear();
            objects->machineUpgrade->Optimize(m);
            ASSERT_EQ(MachineUpgrade::WholeLevel(m.levelNumberOptimize), level);
            for (const std::string& call : recorder.calls) {
                // The stage is the last character of the recorded text, "stage loom_1 2" giving 2,
                // which works for one-digit stages.
                if (call.rfind("stage ", 0) == 0) stageChanges[level] = call.back() - '0';
            }
            // Checked on the way, because by the end of the loop the field has moved on to 3.
            if (c.stage && level == 26) {
                EXPECT_EQ(f.Data().*c.stage, 2);
            }
        }
        if (c.stage) {
            // The whole map is compared, so a stage call at any other level fails the test as
            // well.
            EXPECT_EQ(stageChanges, (std::map<int, int>{{26, 2}, {51, 3}}));
            EXPECT_EQ(f.Data().*c.stage, 3);
        } else {
            EXPECT_TRUE(stageChanges.empty());
            EXPECT_EQ(f.Data().bobbineMachine_2_Index, 1);
        }
    }
}

// The optimisation block around each 25-level limit, and the limit itself.
TEST_F(MachineUpgradeTest, OptimisationBlockAtTheLevelLimits) {
    struct Case {
        const char* id;
        int levelAfter;
        const char* buttonTitle;
        const char* note;
        int evolveLevel;  // nextMaxLevelOptimization after the step
        bool evolveColour;
        bool paused;  // the held button stops for a moment
        bool maxMarker;
    };
    // The note appears one level before a target, and the button turns to EVOLVE on the target
    // itself: loom_1 at 24 still says UPGRADE, at 25 it says EVOLVE and aims at 50, and at 26 it
    // is back to UPGRADE with no note. The colour flag is set on the bobbin's EVOLVE rows but not
    // on the loom's.
    const Case cases[] = {
        {"loom_1", 24, "UPGRADE", "Reached Max Level", 25, false, false, false},
        {"loom_1", 25, "EVOLVE", "Reached Max Level", 50, false, true, false},
        {"loom_1", 26, "UPGRADE", "", 50, false, false, false},
        {"loom_1", 75, "EVOLVE", "Reached Max Level", 100, false, true, true},
        {"bobbin_1", 25, "EVOLVE", "Reached Max Level", 50, true, true, false},
        {"bobbin_1", 50, "EVOLVE", "Reached Max Level", 75, true, true, false},
        // A bobbin machine's target stops at its limit.
        {"bobbin_1", 75, "EVOLVE", "Reached Max Level", 75, true, true, true},
        {"bobbin_1", 74, "UPGRADE", "Reached Max Level", 75, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " to " + std::to_string(c.levelAfter));
        MachineDataTest& m = Machine(c.id);
        m.levelNumberOptimize = IdleCurrency(c.levelAfter - 1);
        // Integer division gives the target in force before the step: for level 25 it is 24 / 25 ×
        // 25 + 25 = 25, and for level 26 it is 25 / 25 × 25 + 25 = 50.
        m.nextMaxLevelOptimization = (c.levelAfter - 1) / 25 * 25 + 25;
        SetMoney(IdleCurrency(1, 300));
        recorder.calls.clear();
        objects->machineUpgrade->Optimize(m);
        EXPECT_EQ(recorder.optimize.buttonTitle, c.buttonTitle);
        EXPECT_EQ(recorder.optimize.note, c.note);
        EXPECT_EQ(recorder.optimize.evolveLevel, c.evolveLevel);
        EXPECT_EQ(m.nextMaxLevelOptimization, c.evolveLevel);
        EXPECT_EQ(recorder.optimize.evolveColour, c.evolveColour);
        EXPECT_EQ(recorder.Has("optimizePause"), c.paused);
        EXPECT_EQ(recorder.Has("maxMarker"), c.maxMarker);
        // With 10^300 in hand the price is no obstacle, so the button is switched off here because
        // the limit is reached, together with the marker that replaces it.
        EXPECT_EQ(recorder.Has("optimize-"), c.maxMarker);
        EXPECT_EQ(recorder.Has("optimizeShown"), !c.maxMarker);
    }
}

}  // namespace
}  // namespace lw::test
