#pragma once
#include <array>

#include "core/StationTable.h"
#include "production/Types.h"

namespace lw {

class MachineIncome;

// Sends a tap on a store-income sign to the machine it stands for. Owned by the scene's mill objects;
// the machines' incomes belong to their machines.
class CashCollectWorldButtonManager {
public:
    // The sign value of a station's store-income sign.
    static CashCollectFrom SignOf(StationId station) {
        return static_cast<CashCollectFrom>(StationTable::Of(station).cashCollectFrom);
    }

    // The store income a station's sign collects.
    void SetMachine(StationId station, MachineIncome* income) {
        machines_[static_cast<std::size_t>(station)] = income;
    }

    // The signs of the stations that collect (bobbin_1 and loom_1..3) collect their machine's store
    // income (CollectCash); none and bobbin_2 do nothing.
    void CashCollectClicked(CashCollectFrom from);

private:
    std::array<MachineIncome*, StationTable::kCount> machines_{};
};

}  // namespace lw
