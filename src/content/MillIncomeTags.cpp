/*
 * Hangs a tag with the waiting store income over the cash stack of each bobbin machine and loom
 * that has a stack with a registered tap target. Without a gameplay view or a main camera it adds
 * nothing.
 */
#include "content/MillIncomeTags.h"

#include <memory>
#include <string>

#include "content/GameScene.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "platform/scene/Node.h"
#include "production/BobbinMachineManager.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/StoreIncomeTags.h"
#include "screens/WorldTapInput.h"

namespace lw {

void AddStoreIncomeTags(GameScene& scene, MillObjects& mill, const WorldTapInput& taps) {
    if (!scene.gameplayView || !scene.mainCamera) return;
    auto* layer = scene.gameplayView->AddChild<Widget>("StoreIncomeTags");
    layer->StretchToParent();
    layer->raycastTarget = false;
    layer->SetAsFirstSibling();  // under the HUD's buttons and panels
    auto tags = std::make_shared<StoreIncomeTags>(*layer, *scene.mainCamera);
    auto add = [&](MachineIncome& income) {
        Node* stack = income.cashCanvasObj;
        ITapTarget* target = stack ? taps.TargetOf(*stack) : nullptr;
        if (!stack || !target) return;
        MachineIncome* in = &income;
        // Looks the record up at each call, so the tag follows the current amount, and a machine
        // without a record gives zero.
        tags->Add("StoreIncomeTag_" + income.machineId, *stack, *target, [in] {
            const MachineDataTest* record = in->Record();
            return record ? record->storeIncome : IdleCurrency(0, 0);
        });
    };
    for (auto& b : mill.bobbinMachines)
        if (b) add(b->income);
    for (auto& l : mill.looms)
        if (l) add(l->income);
    // The scene takes a raw pointer; the shared pointer stored next keeps the behaviour alive
    // after this function returns.
    scene.behaviours.Add(tags.get());
    mill.keepAlive.push_back(tags);
}

}  // namespace lw
