/*
 * Builds the machine list of a new game. The rows in DefaultMachines hold what is set per machine,
 * FromRow adds the starting values shared by all of them, and the finished records are returned by
 * value, so a caller may change its list without touching later calls.
 */
#include "core/MachineDataTest.h"

namespace lw {
namespace {

// Filled by position in the table below, so the member order here and the column order there must
// change together. Several neighbours share the type IdleCurrency, and swapping two of them would
// still compile.
struct Row {
    const char* name;
    const char* id;
    bool unlocked;
    Machines type;
    IdleCurrency income, processing, machineUpgradeValue, evolveUpgradeValue, incomeAdditionBaseValue;
    double incomeMultiplier;
    IdleCurrency processingAddition;
    double upgradeButtonMultiplier;
    IdleCurrency optimizedUpgradeButtonMultiplyer, machineUnlockPrice;
    ManagerSubType manager;
};

// The name and id texts are copied into the record's own strings, so the record does not depend on
// the row.
MachineDataTest FromRow(const Row& r) {
    MachineDataTest m;
    m.machineName = r.name;
    m.machineId = r.id;
    m.isUnLock = r.unlocked;
    m.machineType = r.type;
    m.storeIncome = IdleCurrency(0, 0);
    m.income = r.income;
    m.processing = r.processing;
    m.sliderValue = IdleCurrency(0, 0);
    // Set outright because the struct's own default is 0, while a new game's machines start at 1.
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
    m.incomeCurrentlevel = 1;
    m.nextMaxIncomeLevel = 25;
    m.nextMaxLevelOptimization = 25;
    m.levelOptimizationLimit = 75;
    m.machineUnlockPrice = r.machineUnlockPrice;
    m.machineUnlockPriceMultiplier = IdleCurrency(0, 0);
    m.managerSubType = r.manager;
    return m;
}

}  // namespace

std::vector<MachineDataTest> MachineDataTest::DefaultMachines() {
    using IC = IdleCurrency;
    // Only Bobbin 1 starts unlocked. The row order becomes the order of the returned list, since
    // the loop below appends one record per row.
    const Row rows[] = {
        {"Loom 1", "loom_1", false, Machines::Loom, IC(148, 0), IC(45, 0), IC(104.5, 0), IC(1200, 0),
         IC(14.7, 0), 1.027, IC(-0.5, 0), 1.045, IC(1.5, 0), IC(1000, 0), ManagerSubType::loom_1},
        {"Loom 2", "loom_2", false, Machines::Loom, IC(3000, 0), IC(45, 0), IC(1600, 0), IC(28800, 0),
         IC(4.2, 0), 1.027, IC(-0.5, 0), 1.0475, IC(1.15, 0), IC(500000, 0), ManagerSubType::loom_2},
        {"Loom 3", "loom_3", false, Machines::Loom, IC(102400, 0), IC(20, 0), IC(630000, 0), IC(575, 0),
         IC(4.2, 0), 1.02, IC(0.2, 0), 1.05, IC(1.15, 0), IC(5, 7), ManagerSubType::loom_3},
        {"Bobbin 1", "bobbin_1", true, Machines::Boobin, IC(40.2, 0), IC(20, 0), IC(3.1, 0), IC(575, 0),
         IC(4.2, 0), 1.0271, IC(0.2, 0), 1.0455, IC(1.15, 0), IC(0, 0), ManagerSubType::bobbin_1},
        {"Bobbin 2", "bobbin_2", false, Machines::Boobin, IC(40.2, 0), IC(20, 0), IC(3.1, 0), IC(575, 0),
         IC(4.2, 0), 0.0, IC(0.2, 0), 0.0, IC(1.15, 0), IC(0, 0), ManagerSubType::bobbin_2},
    };
    std::vector<MachineDataTest> machines;
    for (const Row& r : rows) machines.push_back(FromRow(r));
    return machines;
}

}  // namespace lw
