#pragma once
#include "currency/IdleCurrency.h"

namespace lw {

struct GameData;
struct MachineDataTest;

// The factory's current earning rate, the one figure every "what would the works earn in this
// much time" offer pays at (time travel, the welcome-back earnings).
//
// A built machine (isUnLock) earns the income per minute its machine screen shows; that income
// already holds its manager's multiplier (a level-up multiplies it in) and the mill's prestige
// multiplier (a new game multiplies it in). Machines not built earn nothing.
IdleCurrency MachineIncomePerSecond(const MachineDataTest& machine);
// The sum over GameData::machineDataTests of MachineIncomePerSecond; zero when nothing is built.
IdleCurrency FactoryIncomePerSecond(const GameData& data);

}  // namespace lw
