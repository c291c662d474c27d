/*
 * Pins the rules and default values of GameData without booting a game. The first test drives the
 * speed steps through pointers to members, so one loop checks five workers that differ in their
 * fields and in their behaviour at the cap. The second compares the machine list of a new game
 * with a table, row by row.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

TEST(GameDataSpeedSteps, StepUntilTheCapWithTheBobbinWorkerTakingOneMore) {
    GameData d;
    // One step raises the level from its default 10.3 to 10.5 and returns the travel speed, level
    // * 2 / 10.3, here about 2.04. The same value is also kept in originalSpeed.
    EXPECT_FLOAT_EQ(d.CalculateCottonrBudeStorageWorkerSpeed(), 10.5f * 2.0f / 10.3f);
    EXPECT_FLOAT_EQ(d.trollyFectoryCottonbudeSpeed, 10.5f);
    EXPECT_FLOAT_EQ(d.originalSpeed, 10.5f * 2.0f / 10.3f);

    const struct {
        const char* name;
        float GameData::*level;
        float GameData::*travel;
        float (GameData::*step)();
        float afterCap;  // the level after one step from exactly 30
    } cases[] = {
        {"factory trolley", &GameData::trollyFectoryCottonbudeSpeed, &GameData::originalSpeed,
         &GameData::CalculateCottonrBudeStorageWorkerSpeed, 30.0f},
        {"bobbin store worker", &GameData::bobbineWorkerSpeed, &GameData::bobbineWorkerOrignalSpeed,
         &GameData::CalculateBobbineWorkerSpeed, 30.1f},
        {"loom worker", &GameData::loomWorkerSpeed, &GameData::loomWorkerOrignalSpeed,
         &GameData::CalculateLoomWorkerSpeed, 30.0f},
        {"cloth worker", &GameData::whiteClothWorkerSpeed, &GameData::whiteClothWorkerOrignalSpeed,
         &GameData::CalculateWhiteClothWorkerSpeed, 30.0f},
        {"packaging worker", &GameData::packagingWorkerSpeed, &GameData::packagingWorkerOrignalSpeed,
         &GameData::CalculatepackagingWorkerSpeed, 30.0f},
    };
    for (const auto& c : cases) {
        GameData g;
        g.*(c.level) = 30.0f;
        // 7 is a marker that the formula would not give: a trolley at level 30 would travel at 30
        // * 2 / 10.3, about 5.83. Finding 7 afterwards shows that a capped step leaves the travel
        // speed alone.
        g.*(c.travel) = 7.0f;
        const float travel = (g.*(c.step))();
        // The bobbin worker still steps from exactly 30 to 30.1 and stops there, while the others
        // already stop at 30. The tolerance absorbs the float rounding of that addition.
        EXPECT_NEAR(g.*(c.level), c.afterCap, 1e-5f) << c.name;
        if (c.afterCap == 30.0f) {
            EXPECT_FLOAT_EQ(travel, 7.0f) << c.name << ": capped, travel speed unchanged";
        }
        // Capped for good: the next step changes nothing.
        const float level = g.*(c.level);
        (g.*(c.step))();
        EXPECT_FLOAT_EQ(g.*(c.level), level) << c.name;
    }
}

TEST(GameDataDefaults, TheFiveMachinesOfANewGame) {
    const GameData d;
    // The loop below indexes five entries, so a shorter list must end the test here.
    ASSERT_EQ(d.machineDataTests.size(), 5u);
    const struct {
        const char* id;
        const char* name;
        bool unlocked;
        Machines type;
        IdleCurrency income, processing, unlockPrice;
        ManagerSubType manager;
    } rows[] = {
        {"loom_1", "Loom 1", false, Machines::Loom, IdleCurrency(148, 0), IdleCurrency(45, 0),
         IdleCurrency(1000, 0), ManagerSubType::loom_1},
        {"loom_2", "Loom 2", false, Machines::Loom, IdleCurrency(3000, 0), IdleCurrency(45, 0),
         IdleCurrency(500000, 0), ManagerSubType::loom_2},
        {"loom_3", "Loom 3", false, Machines::Loom, IdleCurrency(102400, 0), IdleCurrency(20, 0),
         IdleCurrency(5, 7), ManagerSubType::loom_3},
        {"bobbin_1", "Bobbin 1", true, Machines::Boobin, IdleCurrency(40.2, 0), IdleCurrency(20, 0),
         IdleCurrency(0, 0), ManagerSubType::bobbin_1},
        {"bobbin_2", "Bobbin 2", false, Machines::Boobin, IdleCurrency(40.2, 0), IdleCurrency(20, 0),
         IdleCurrency(0, 0), ManagerSubType::bobbin_2},
    };
    // The order counts as well as the content, since row i is compared with entry i. Amounts are a
    // mantissa and a power of ten, so the price (5, 7) of loom_3 is 50,000,000.
    for (std::size_t i = 0; i < 5; ++i) {
        const MachineDataTest& m = d.machineDataTests[i];
        const auto& r = rows[i];
        EXPECT_EQ(m.machineId, r.id);
        EXPECT_EQ(m.machineName, r.name);
        EXPECT_EQ(m.isUnLock, r.unlocked) << r.id;
        EXPECT_EQ(m.machineType, r.type) << r.id;
        EXPECT_TRUE(m.income.Equals(r.income)) << r.id;
        EXPECT_TRUE(m.processing.Equals(r.processing)) << r.id;
        EXPECT_TRUE(m.machineUnlockPrice.Equals(r.unlockPrice)) << r.id;
        EXPECT_EQ(m.managerSubType, r.manager) << r.id;
        // Machines in the list start at level 1, whereas a machine constructed on its own has
        // level 0, as checked below.
        EXPECT_TRUE(m.levelNumberOptimize.Equals(IdleCurrency(1, 0))) << r.id;
        EXPECT_EQ(m.nextMaxIncomeLevel, 25);
        EXPECT_EQ(m.levelOptimizationLimit, 75);
    }
    // A machine made on its own has the per-machine defaults.
    const MachineDataTest alone;
    EXPECT_TRUE(alone.processingAddition.Equals(IdleCurrency(-0.2, 0)));
    EXPECT_TRUE(alone.levelNumberOptimize.Equals(IdleCurrency(0, 0)));
    EXPECT_TRUE(d.viruradOdiData.farmData.cottonCollector.basePrice.Equals(IdleCurrency(0.1, 2)));
}

}  // namespace
}  // namespace lw
