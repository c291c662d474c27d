/*
 * Passes every load, save and reset on to the three upgrade records in one fixed order, the bobbin
 * machine before the two looms. Loading, saving and key deletion hand over the store kept at
 * construction, while a reset is not given it.
 */
#include "economy/UpgradeRecordSet.h"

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

// The match is exact and case-sensitive. The pointer leads into this set, so it must not outlive
// it.
BobbinBaseValidation* UpgradeRecordSet::ForMachine(std::string_view machineId) {
    if (machineId == "bobbin_1") return &bobbinValidation;
    if (machineId == "loom_1") return &loomValidation_1;
    if (machineId == "loom_2") return &loomValidation_2;
    return nullptr;
}

}  // namespace lw
