#pragma once
#include <string_view>

#include "core/Hooks.h"
#include "economy/BobbinValidation.h"
#include "economy/LoomValidation.h"

namespace lw {

class DataManager;

// The game scene's three upgrade records that are saved: the first bobbin machine's and those
// of looms 1 and 2. Installed as the game manager's upgrade-record hook, so the gameplay
// screen's display loads them, every full save writes them, a new game resets them and a full
// reset deletes the bobbin record's keys. Owned by the scene's EconomyObjects; the store is not
// owned.
class UpgradeRecordSet : public IUpgradeRecords {
public:
    explicit UpgradeRecordSet(DataManager& data);

    BobbinValidation bobbinValidation{BobbinValidation::kFirstMachineName};
    LoomValidation loomValidation_1{"LoomMachine_1-"};
    LoomValidation loomValidation_2{LoomValidation::kSecondLoomName};

    void Load() override;
    void Save() override;
    void ResetToDefaults() override;
    void DeleteBobbinKeys() override;

    // The record a machine's tap target carries: the first bobbin machine's and the first two looms';
    // null for the other stations and for any other id.
    BobbinBaseValidation* ForMachine(std::string_view machineId);

private:
    DataManager& data_;
};

}  // namespace lw
