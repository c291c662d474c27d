/*
 * Turns each unlocked machine's per-minute income into a per-second rate and sums the rates, so an
 * income of 600 counts as 10 per second.
 */
#include "core/FactoryIncome.h"

#include "core/GameData.h"
#include "core/MachineDataTest.h"

namespace lw {

IdleCurrency MachineIncomePerSecond(const MachineDataTest& machine) {
    if (!machine.isUnLock) return IdleCurrency::Zero;
    return machine.income / 60;
}

IdleCurrency FactoryIncomePerSecond(const GameData& data) {
    IdleCurrency total = IdleCurrency::Zero;
    for (const MachineDataTest& m : data.machineDataTests) total += MachineIncomePerSecond(m);
    return total;
}

}  // namespace lw
