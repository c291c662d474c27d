/*
 * Looks up the station behind a tapped sign and collects its income, ignoring unknown signs,
 * non-collecting stations and unset machines.
 */
#include "production/CashCollectWorldButtonManager.h"

#include "production/MachineIncome.h"

namespace lw {

void CashCollectWorldButtonManager::CashCollectClicked(CashCollectFrom from) {
    const StationEntry* station = StationTable::BySign(static_cast<int>(from));
    if (!station || !station->collects) return;
    if (MachineIncome* income = machines_[static_cast<std::size_t>(station->id)]) income->CollectCash();
}

}  // namespace lw
