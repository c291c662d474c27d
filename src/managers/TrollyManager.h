#pragma once
#include "core/Hooks.h"
#include "managers/ManagerBase.h"
#include "managers/ManagerPersonalData.h"

namespace lw {

// A manager of a trolley line (the farm trolleys, the packaging trolley). It becomes available
// when enough goods have been moved on its line and is unlocked and levelled with cards and biz
// coins like a machine manager. Each level grants its line one more bundle or piece per trip and
// 1.25 times the driving speed; from level 1 the line is automated (its trolley never falls
// asleep). The grant is kept in trollyManagerData, which the lines read through the game's
// manager hook. It saves its record on every focus change, on quit and when disabled.
class TrollyManager : public ManagerBase {
public:
    using ManagerBase::ManagerBase;

    static constexpr int kCapacityPerLevel = 1;
    static constexpr float kSpeedPerLevel = 1.25f;

    // What a manager of this level grants (level 0: nothing).
    static TrollyManagerData GrantAt(int level);
    // The grant of the record as the lines use it.
    TrollyManagerGrant Grant() const;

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
