/*
 * Hands each bulk operation to the three records in turn and finds a single record by machine id
 * through the station table. Loading, saving and key deletion all use the one store reference.
 */
#include "economy/UpgradeRecordSet.h"

#include "core/StationTable.h"
#include "platform/store/DataManager.h"

namespace lw {

UpgradeRecordSet::UpgradeRecordSet(DataManager& data) : data_(data) {}

void UpgradeRecordSet::Load() {
    bobbinValidation.LoadData(data_);
    loomValidation_1.LoadData(data_);
    loomValidation_2.LoadData(data_);
}

void UpgradeRecordSet::Save() {
    bobbinValidation.SaveData(data_);
    loomValidation_1.SaveData(data_);
    loomValidation_2.SaveData(data_);
}

void UpgradeRecordSet::ResetToDefaults() {
    bobbinValidation.ResetData();
    loomValidation_1.ResetData();
    loomValidation_2.ResetData();
}

void UpgradeRecordSet::DeleteBobbinKeys() { bobbinValidation.DeleteData(data_); }

// The result points at a member of this set, so it must not outlive the set.
BobbinBaseValidation* UpgradeRecordSet::ForMachine(std::string_view machineId) {
    const StationEntry* station = StationTable::Find(machineId);
    if (!station) return nullptr;
    switch (station->id) {
        case StationId::bobbin_1:
            return &bobbinValidation;
        case StationId::loom_1:
            return &loomValidation_1;
        case StationId::loom_2:
            return &loomValidation_2;
        // Named instead of left to a default, so a compiler can warn about an unhandled new
        // station.
        case StationId::bobbin_2:
        case StationId::loom_3:
            break;
    }
    return nullptr;
}

}  // namespace lw
