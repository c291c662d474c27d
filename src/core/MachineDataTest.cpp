/*
 * Builds the starting records of the machines. Each row of a constant table supplies the numbers
 * that differ between machines, and FromRow joins them with the station's identity from
 * StationTable and with starting values common to them all.
 */
#include "core/MachineDataTest.h"

#include "core/StationTable.h"

namespace lw {
namespace {

// Rows are filled by position, and many neighbouring columns share the type IdleCurrency. Swapping
// two of them still compiles, so a change of field order must be made in every row as well.
struct Row {
    StationId station;
    bool unlocked;
    IdleCurrency income, processing, machineUpgradeValue, evolveUpgradeValue, incomeAdditionBaseValue;
    double incomeMultiplier;
    IdleCurrency processingAddition;
    double upgradeButtonMultiplier;
    IdleCurrency optimizedUpgradeButtonMultiplyer, machineUnlockPrice;
};

MachineDataTest FromRow(const Row& r) {
    MachineDataTest m;
    // Name, key, kind and manager come from the station table, so a row cannot disagree with it
    // about which machine it describes.
    const StationEntry& station = StationTable::Of(r.station);
    m.machineName = station.name;
    m.machineId = station.key;
    m.isUnLock = r.unlocked;
    m.machineType = station.kind;
    m.storeIncome = IdleCurrency(0, 0);
    m.income = r.income;
    m.processing = r.processing;
    m.sliderValue = IdleCurrency(0, 0);
    m.levelNumberOptimize = IdleCurrency(1, 0);
    m.machineUpgradeValue = r.machineUpgradeValue;
    m.evolveUpgradeValue = r.evolveUpgradeValue;
    m.incomeAdditionBaseValue = r.incomeAdditionBaseValue;
    m.incomeMultiplier = r.incomeMultiplier;
    m.processingAddition = r.processingAddition;
    m.sliderValueAddition = IdleCurrency(1, 0);
    m.levelNumberAddition = IdleCurrency(1, 0);
    m.upgradeButtonMultiplier = r.upgradeButtonMultiplier;
    m.optimizedUpgradeButtonMultiplyer = r.optimizedUpgradeButtonMultiplyer;
    // Levels and their first limits are the same for every machine; a different start for one of
    // them would need a new column in Row.
    m.incomeCurrentlevel = 1;
    m.nextMaxIncomeLevel = 25;
    m.nextMaxLevelOptimization = 25;
    m.levelOptimizationLimit = 75;
    m.machineUnlockPrice = r.machineUnlockPrice;
    m.machineUnlockPriceMultiplier = IdleCurrency(0, 0);
    m.managerSubType = station.manager;
    return m;
}

}  // namespace

std::vector<MachineDataTest> MachineDataTest::DefaultMachines() {
    using IC = IdleCurrency;
    // Only bobbin_1 starts unlocked. Reading loom_1 across: income 148, processing 45, upgrade
    // value 104.5, evolve value 1200, income addition base 14.7, income multiplier 1.027,
    // processing addition -0.5, button multiplier 1.045, optimized multiplier 1.5, unlock price
    // 1000.
    const Row rows[] = {
        {StationId::loom_1, false, IC(148, 0), IC(45, 0), IC(104.5, 0), IC(1200, 0), IC(14.7, 0), 1.027,
         IC(-0.5, 0), 1.045, IC(1.5, 0), IC(1000, 0)},
        {StationId::loom_2, false, IC(3000, 0), IC(45, 0), IC(1600, 0), IC(28800, 0), IC(4.2, 0), 1.027,
         IC(-0.5, 0), 1.0475, IC(1.15, 0), IC(500000, 0)},
        {StationId::loom_3, false, IC(102400, 0), IC(20, 0), IC(630000, 0), IC(575, 0), IC(4.2, 0), 1.02,
         IC(0.2, 0), 1.05, IC(1.15, 0), IC(5, 7)},
        {StationId::bobbin_1, true, IC(40.2, 0), IC(20, 0), IC(3.1, 0), IC(575, 0), IC(4.2, 0), 1.0271,
         IC(0.2, 0), 1.0455, IC(1.15, 0), IC(0, 0)},
        {StationId::bobbin_2, false, IC(40.2, 0), IC(20, 0), IC(3.1, 0), IC(575, 0), IC(4.2, 0), 0.0,
         IC(0.2, 0), 0.0, IC(1.15, 0), IC(0, 0)},
    };
    // Each call returns a fresh vector in row order, so callers may change their records freely.
    std::vector<MachineDataTest> machines;
    for (const Row& r : rows) machines.push_back(FromRow(r));
    return machines;
}

}  // namespace lw
