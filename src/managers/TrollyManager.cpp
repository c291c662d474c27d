#include "managers/TrollyManager.h"

#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {

void TrollyManager::SaveData() {
    forSave1.managerData = trollyManagerData;
    forSave1.managerCommanData = managerCommanData;
    data_.SetString(managerCommanData.managerName, ToJson(forSave1));
}

void TrollyManager::LoadData() {
    const std::string key = managerCommanData.managerName;
    const std::string text = data_.GetString(key, "##");
    try {
        const auto stored = FromJson<ManagerPersonalData::Trolly>(text);
        trollyManagerData = stored.managerData;
        managerCommanData = stored.managerCommanData;
    } catch (const std::exception& e) {
        // No readable record yet: the scene's values stay. One that is there but unreadable is
        // kept aside first, so that nothing the player earned is lost without a trace.
        if (data_.HasKey(key)) {
            Log::Error("The manager record \"{}\" is unreadable ({}); the manager starts afresh", key,
                       e.what());
            data_.KeepUnreadable(key, text);
        }
    }
}

void TrollyManager::UpdateCardAndBizCoin() {
    managerCommanData.requiredCard *= cardDefrance;
    managerCommanData.requiredBizCoin = bizCoinDefrance * managerCommanData.managerLevel;
}

}  // namespace lw
