#pragma once
#include <functional>
#include <optional>

#include "managers/ManagerBase.h"
#include "managers/ManagerPersonalData.h"

namespace lw {

// A manager of one machine kind: once unlocked and levelled up with cards and biz coins it
// multiplies the income of the first machine record of its kind. Each level-up multiplies its
// income multiplier by a step factor (1.5 from level 0, 2 from level 1, 3 from level 2 on),
// doubles the cards the next level needs and asks 25 biz coins per level. It saves its record
// when the app loses focus, on quit and when disabled. A loaded multiplier is brought into what
// the level table gives up to the record's level, from the scene's multiplier up.
class MachineWorkerManager : public ManagerBase {
public:
    using ManagerBase::ManagerBase;

    MachineManagerData machineManagerData;
    int cardDefrance = 2;
    int bizCoinDefrance = 25;
    ManagerPersonalData::MachineWorker forSave1;  // what SaveData writes

    void SaveData() override;
    void LoadData() override;
    void GetData() override {}
    // requiredCard × cardDefrance; requiredBizCoin = bizCoinDefrance × managerLevel.
    void UpdateCardAndBizCoin() override;

    // The step factor of a level-up from `level`.
    static float StepFactor(int level);
    // The multiplier a manager that started at `start` holds at `level`: `start` times the step
    // factors of every level-up up to it.
    static float MultiplierAt(float start, int level);
    // incomeMultiplier × the step factor of the current level.
    void SetMultiPlier();
    // Calls action(current multiplier, multiplier after the next level-up).
    void GetIncomeMultiplier(const std::function<void(float current, float next)>& action) const;

    void OnApplicationPause(bool paused) override;

private:
    // The scene's multiplier, before any record was read: the start of the level table.
    std::optional<float> sceneIncomeMultiplier_;
};

}  // namespace lw
