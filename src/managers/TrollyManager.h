#pragma once
#include "managers/ManagerBase.h"
#include "managers/ManagerPersonalData.h"

namespace lw {

// A manager of a trolley line (the farm trolleys, the packaging trolley). It becomes available
// when enough goods have been moved on its line and is unlocked and levelled with cards and biz
// coins like a machine manager; unlocking turns its automation on. It saves its record on every
// focus change, on quit and when disabled.
class TrollyManager : public ManagerBase {
public:
    using ManagerBase::ManagerBase;

    TrollyManagerData trollyManagerData;
    int cardDefrance = 2;
    int bizCoinDefrance = 25;
    ManagerPersonalData::Trolly forSave1;  // what SaveData writes

    void SaveData() override;
    void LoadData() override;
    void GetData() override {}
    // requiredCard × cardDefrance; requiredBizCoin = bizCoinDefrance × managerLevel.
    void UpdateCardAndBizCoin() override;

    void OnApplicationPause(bool /*paused*/) override { SaveData(); }
};

}  // namespace lw
