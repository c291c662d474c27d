/*
 * Creates an EconomyObjects widget under the UI root and fills it with the records, purchases and
 * prestige objects, which it owns through unique_ptr. Plain pointers to the record set and the
 * prestige cue then go into the game manager's hooks, so the holder has to outlive their use
 * there.
 */
#include "content/EconomyBuilder.h"

#include <memory>

#include "content/GameScene.h"
#include "core/GameManager.h"
#include "economy/EconomyObjects.h"
#include "economy/FarmWorkerPurchase.h"
#include "economy/MachineUpgrade.h"
#include "economy/PrestigeIconCue.h"
#include "economy/PrestigeManager.h"
#include "economy/UpgradeRecordSet.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

// Asset settings of the upgrade records. The bobbin record mirrors the first bobbin machine's
// fixed income factors and its optimisation step; the loom records those of loom 1 and loom 2.
void ConfigureRecords(UpgradeRecordSet& records) {
    BobbinValidation& bobbin = records.bobbinValidation;
    bobbin.m_levelNumberBobbinIncome = 1;
    bobbin.m_valueMultiplierBobbinIncome = 1.0271f;
    bobbin.m_costMultiplierBobbinIncome = 1.0455f;
    bobbin.m_valueDeductorBobbinMachine = 0.2f;
    bobbin.m_costMultiplierBobbinMachine = 1.15f;
    bobbin.m_bobbineIncomeUpgradeDefrance = 25;
    bobbin.m_bobbineIncomeMaxLevel = 75;
    bobbin.actualeAnimationSpeed = 1.0f;
    bobbin.diferanceForIncreaseSpeedInAnimation = 0.02f;
    bobbin.isUnLock = true;

    struct LoomSettings {
        LoomValidation* record;
        float valueMultiplier;
        float costMultiplier;
        float costMultiplierMachine;
    };
    // The two looms share their other settings and differ only in the two cost multipliers: 1.045
    // and 1.5 for the first, 1.0475 and 1.15 for the second.
    for (const LoomSettings& s : {LoomSettings{&records.loomValidation_1, 1.027f, 1.045f, 1.5f},
                                  LoomSettings{&records.loomValidation_2, 1.027f, 1.0475f, 1.15f}}) {
        LoomValidation& loom = *s.record;
        loom.m_levelNumberBobbinIncome = 1;
        loom.m_valueMultiplierBobbinIncome = s.valueMultiplier;
        loom.m_costMultiplierBobbinIncome = s.costMultiplier;
        // Negative here, while the bobbin record above uses a positive 0.2, so the two values
        // can't be swapped or shared.
        loom.m_valueDeductorBobbinMachine = -0.5f;
        loom.m_costMultiplierBobbinMachine = s.costMultiplierMachine;
        loom.m_bobbineIncomeUpgradeDefrance = 25;
        loom.m_bobbineIncomeMaxLevel = 75;
        loom.actualeAnimationSpeed = 1.0f;
        loom.diferanceForIncreaseSpeedInAnimation = 0.005f;
    }
}

}  // namespace

EconomyObjects* FindEconomyObjects(GameScene& scene) {
    // The cast also gives null when a child of that name has another type.
    return scene.ui ? dynamic_cast<EconomyObjects*>(scene.ui->FindChild(EconomyObjects::kName)) : nullptr;
}

void BuildEconomy(GameScene& scene) {
    // From here on scene.ui and scene.gameManager must be set, since both are dereferenced
    // unchecked.
    if (FindEconomyObjects(scene)) return;
    GameManager& manager = *scene.gameManager;
    auto* objects = scene.ui->AddChild<EconomyObjects>(EconomyObjects::kName);

    objects->upgradeRecords = std::make_unique<UpgradeRecordSet>(scene.data);
    ConfigureRecords(*objects->upgradeRecords);
    objects->machineUpgrade = std::make_unique<MachineUpgrade>(manager, objects->hooks);
    objects->farmWorkers = std::make_unique<FarmWorkerPurchase>(manager, objects->hooks);
    objects->prestigeManager = std::make_unique<PrestigeManager>(manager, objects->hooks);
    // The cue is handed the money-cue hook as it stands now, so it must be built before the last
    // line here overwrites that hook with the cue itself.
    objects->prestigeIconCue =
        std::make_unique<PrestigeIconCue>(*objects->prestigeManager, manager.hooks.moneyCues);

    manager.hooks.upgrades = objects->upgradeRecords.get();
    manager.hooks.moneyCues = objects->prestigeIconCue.get();
}

}  // namespace lw
