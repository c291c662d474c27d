/*
 * Holds one machine's state and prices as plain values, with fallback values and a templated walk
 * over its members. Fields hands each member with its text name to a visitor that decides what to
 * do with it, such as reading or writing, and a member the visitor leaves alone keeps its value.
 * DefaultMachines gives the records a new game starts from in place of these fallbacks.
 */
#pragma once
#include <string>
#include <vector>

#include "core/Types.h"
#include "currency/IdleCurrency.h"

namespace lw {

// One machine's economy record: income per minute, processing seconds, uncollected store
// income, levels and prices. Kept in GameData::machineDataTests and found by machineId.
struct MachineDataTest {
    std::string machineName;
    std::string machineId;
    bool isUnLock = false;
    Machines machineType = Machines::Boobin;
    IdleCurrency storeIncome;
    IdleCurrency income = IdleCurrency(40.2, 0);
    IdleCurrency processing = IdleCurrency(20, 0);
    IdleCurrency sliderValue = IdleCurrency(0, 0);
    IdleCurrency levelNumberOptimize = IdleCurrency(0, 0);
    IdleCurrency machineUpgradeValue = IdleCurrency(3.1, 0);
    IdleCurrency evolveUpgradeValue = IdleCurrency(575, 0);
    IdleCurrency incomeAdditionBaseValue = IdleCurrency(4.2, 0);
    double incomeMultiplier = 0.0;
    IdleCurrency processingAddition = IdleCurrency(-0.2, 0);
    IdleCurrency sliderValueAddition = IdleCurrency(1, 0);
    IdleCurrency levelNumberAddition = IdleCurrency(1, 0);
    double upgradeButtonMultiplier = 0.0;
    IdleCurrency optimizedUpgradeButtonMultiplyer = IdleCurrency(1.15, 0);
    int incomeCurrentlevel = 1;
    int nextMaxIncomeLevel = 25;
    int nextMaxLevelOptimization = 25;
    // Also the upper end for levelNumberOptimize when SavedGameLimits::Clamp checks a record, so
    // lowering it lowers a saved level with it.
    int levelOptimizationLimit = 75;
    IdleCurrency machineUnlockPrice;
    IdleCurrency machineUnlockPriceMultiplier;
    ManagerSubType managerSubType = ManagerSubType::none;

    // Members go in as modifiable references, so one visitor can read them and another overwrite
    // them; a const record cannot be walked. A new member needs a line here, or visitors will not
    // see it.
    template <class V>
    void Fields(V& v) {
        // The texts are separate from the member names: renaming a member does not change the name
        // a visitor gets.
        v("machineName", machineName);
        v("machineId", machineId);
        v("isUnLock", isUnLock);
        v("machineType", machineType);
        v("storeIncome", storeIncome);
        v("income", income);
        v("processing", processing);
        v("sliderValue", sliderValue);
        v("levelNumberOptimize", levelNumberOptimize);
        v("machineUpgradeValue", machineUpgradeValue);
        v("evolveUpgradeValue", evolveUpgradeValue);
        v("incomeAdditionBaseValue", incomeAdditionBaseValue);
        v("incomeMultiplier", incomeMultiplier);
        v("processingAddition", processingAddition);
        v("sliderValueAddition", sliderValueAddition);
        v("levelNumberAddition", levelNumberAddition);
        v("upgradeButtonMultiplier", upgradeButtonMultiplier);
        v("optimizedUpgradeButtonMultiplyer", optimizedUpgradeButtonMultiplyer);
        v("incomeCurrentlevel", incomeCurrentlevel);
        v("nextMaxIncomeLevel", nextMaxIncomeLevel);
        v("nextMaxLevelOptimization", nextMaxLevelOptimization);
        v("levelOptimizationLimit", levelOptimizationLimit);
        v("machineUnlockPrice", machineUnlockPrice);
        v("machineUnlockPriceMultiplier", machineUnlockPriceMultiplier);
        v("managerSubType", managerSubType);
    }

    // The five machines of a new game, in their stored order.
    static std::vector<MachineDataTest> DefaultMachines();
};

}  // namespace lw
