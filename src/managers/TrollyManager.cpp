#include "managers/TrollyManager.h"

#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"

namespace lw {

void TrollyManager::SaveData() {
    forSave1.managerData = trollyManagerData;
    forSave1.managerCommanData = managerCommanData;
    data_.SetString(managerCommanData.managerName, ToJson(forSave1));
}

void TrollyManager::LoadData() {
    const std::string text = data_.GetString(managerCommanData.managerName, "##");
    try {
        const auto stored = FromJson<ManagerPersonalData::Trolly>(text);
        trollyManagerData = stored.managerData;
        managerCommanData = stored.managerCommanData;
    } catch (const std::exception&) {
        // No readable record yet: the scene's values stay.
    }
}

void TrollyManager::UpdateCardAndBizCoin() {
    managerCommanData.requiredCard *= cardDefrance;
    managerCommanData.requiredBizCoin = bizCoinDefrance * managerCommanData.managerLevel;
}

}  // namespace lw
