/*
 * Runs one loom from waiting bobbins to waiting cloth. CheckStock asks the input operator to
 * begin; the delayed start plays the shown model's work clip, a routine waits for that clip to
 * end, income is then paid and the output operator follows. Input and output stock are each kept
 * twice, as a number that is saved and as a row of visible slots, and the methods change both
 * together. Freed output space leads back to CheckStock, which is how a loom stopped by a full
 * output resumes.
 */
#include "production/LoomMachine.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/MachineDataTest.h"
#include "core/StationTable.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/scene/SlotStorage.h"
#include "production/LoomMachineManager.h"
#include "production/LoomMachineOutputWorker.h"
#include "production/LoomMachineWorker.h"
#include "production/LoomWorker.h"
#include "production/MachineWorkCycle.h"
#include "production/MillHooks.h"
#include "production/WhiteClothWorker.h"

namespace lw {

LoomMachine::LoomMachine(GameManager& manager, const MillHooks& hooks, std::string machineId)
    : income(manager, hooks),
      manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks),
      inputSlots_(std::make_unique<SlotStorage>()),
      outputSlots_(std::make_unique<SlotStorage>()) {
    // The lookup has to precede the move of machineId below. An id that is not in the table, or
    // belongs to another kind of station, counts as loom 1 and so also uses loom 1's saved fields.
    const StationEntry* station = StationTable::Find(machineId);
    loomNumber_ = station && station->kind == Machines::Loom ? station->number : 1;
    income.machineId = std::move(machineId);
}

LoomMachine::~LoomMachine() {
    // Scheduled calls, the work routine and the drop tween all call back into this loom, so they
    // must end with it. The tween is keyed by the model node rather than by the loom, hence its
    // separate Kill.
    Runtime& rt = runtime_;
    rt.scheduler.CancelOwner(this);
    rt.routines.StopOwner(this);
    if (Node* first = levels.Model(1)) rt.tweens.Kill(first);
}

void LoomMachine::SetModel(int level, Node* model, Animator animator, std::string workState) {
    levels.Set(level, model, std::move(animator), std::move(workState));
}

void LoomMachine::SetInputSlots(std::vector<Node*> slots) {
    // The new row replaces the old one without touching inputStorageCount, so slots must be set
    // before SetFromSaveData, which fills the current row.
    inputSlots_ = std::make_unique<SlotStorage>(std::move(slots));
    inputStorageCapacity = inputSlots_->Capacity();
}

void LoomMachine::SetOutputSlots(std::vector<Node*> slots) {
    outputSlots_ = std::make_unique<SlotStorage>(std::move(slots));
    capacity = outputSlots_->Capacity();
}

void LoomMachine::SetOperators(std::unique_ptr<LoomMachineWorker> input,
                               std::unique_ptr<LoomMachineOutputWorker> output) {
    inputWorker_ = std::move(input);
    outputWorker_ = std::move(output);
}

void LoomMachine::SaveInput() {
    // The conditional picks the field itself, and the count is assigned to it. Any number other
    // than 1 or 2 writes loom 3's field.
    GameData& data = manager_.Database().gameData;
    (loomNumber_ == 1   ? data.loomMachineInputStorage
     : loomNumber_ == 2 ? data.loomMachine_2_InputStorage
                        : data.loomMachine_3_InputStorage) = inputStorageCount;
}

void LoomMachine::SaveOutput() {
    GameData& data = manager_.Database().gameData;
    (loomNumber_ == 1   ? data.loomMachineOutputStorage
     : loomNumber_ == 2 ? data.loomMachine_2_OutputStorage
                        : data.loomMachine_3_OutputStorage) = currentStorage;
}

// --- counts --------------------------------------------------------------------------------------

void LoomMachine::SetInputStorage() {
    inputSlots_->Add();
    ++inputStorageCount;
    SaveInput();
    GameDatabase& db = manager_.Database();
    // Equality ties the cue to one step: going from 3 to 4 bobbins qualifies, going from 4 to 5
    // does not.
    if (!db.gameData.loomMachineUnlock_1 && db.tutorialProgress.LoomPurchaseMayStart() &&
        inputStorageCount == kBobbinsForPurchaseCue && !hooks_.Tutorial().IsLoomPurchaseTutorialOn()) {
        Log::Info("UnLock new Machine");
        if (!hooks_.Tutorial().IsAnyPanelOpen()) hooks_.Tutorial().StartLoomPurchaseTutorial();
    }
}

void LoomMachine::RemoveInputStorage() {
    // The count is lowered and saved before the loom worker checks, so it sees the freed place. At
    // 0 the count stays 0.
    inputStorageCount = std::max(0, inputStorageCount - 1);
    inputSlots_->Remove();
    SaveInput();
    if (loomWorker) loomWorker->CheckStock();
}

void LoomMachine::SetOutPutStorage() {
    outputSlots_->Add();
    ++index;
    SetCurrentStorage(+1);
}

void LoomMachine::SetCurrentStorage(int delta) {
    currentStorage = std::max(0, currentStorage + delta);
    SaveOutput();
    // A cloth worker at rest is sent off after a delay on any change. One waiting at a loom is
    // asked to check again only when cloth was added: loading also comes through here with -1, and
    // would otherwise re-enter the check that started it.
    if (!whiteClothWorker) return;
    if (whiteClothWorker->workerAt == WorkerAt::AtDestination) {
        manager_.GetRuntime().scheduler.After(this, kClothWorkerDelay,
                                              [this] { whiteClothWorker->MovePlayer(); });
    } else if (delta > 0 && whiteClothWorker->isTrollyReadyForLoad && whiteClothWorker->IsAtLoom() &&
               loomMachineManager) {
        // A cloth worker waiting at a loom for the looms to fill its trolley checks again.
        loomMachineManager->CheckOutputReachTrollyCapacity();
    }
}

void LoomMachine::RemoveCurrentIndex() {
    index = std::max(0, index - 1);
    outputSlots_->Remove();
    // A running cycle is left alone; an idle loom may have been waiting for this output place.
    if (!isWorking) CheckStock();
}

void LoomMachine::RemoveStorage() {
    SetCurrentStorage(-1);
    RemoveCurrentIndex();
}

void LoomMachine::LoadTrolly() {
    if (!whiteClothWorker) return;
    bool keepLoading = true;
    // Stops at whichever comes first: no cloth, no room, or a callback reporting false. The
    // callback writes to a local variable, so it must not be called after this method returns.
    // With 3 cloths and room for 2, two are loaded if each call fills one place.
    while (keepLoading && currentStorage > 0 && whiteClothWorker->GetRemainingStorageAtTrolly() > 0) {
        whiteClothWorker->SetWhiteClothToTrolly(
            [&keepLoading](bool readyForMore) { keepLoading = readyForMore; });
        SetCurrentStorage(-1);
        RemoveCurrentIndex();
    }
}

void LoomMachine::CheckStock() {
    if (inputWorker_) inputWorker_->CheckStock();
}

// --- the cycle -----------------------------------------------------------------------------------

void LoomMachine::PlayAnimation() {
    manager_.GetRuntime().scheduler.After(this, kStartWorkDelay, [this] { StartWorking(); });
}

void LoomMachine::UpdateAnimationSpeed() {
    if (const int level = ShownLevel())
        MachineWorkCycle::SetWorkSpeed(ModelAnimator(level), levels.WorkState(level), income.Record());
}

void LoomMachine::SetBobbinMachineAnimation() {
    // With no model shown no cycle starts, so no income follows. The level is passed on by value,
    // keeping the wait on the model that started even if another is shown meanwhile.
    const int level = ShownLevel();
    if (level == 0) return;
    MachineWorkCycle::Play(ModelAnimator(level), levels.WorkState(level), income.Record());
    manager_.GetRuntime().routines.Start(this, WaitForWorkEnd(level));
}

Routine LoomMachine::WaitForWorkEnd(int level) {
    co_await MachineWorkCycle::WaitForWorkEnd(ModelAnimator(level), levels.WorkState(level),
                                              kCompletedCheckDelay);
    OnAnimationCompleted();
}

void LoomMachine::OnAnimationCompleted() {
    // Income is paid when weaving ends; the cloth count rises only later, through
    // SetOutPutStorage.
    UpdateIncome();
    HideShowOutPutPoint(true);
    manager_.GetRuntime().scheduler.After(this, kOutputOperatorDelay, [this] {
        if (outputWorker_) outputWorker_->StartWorkerAnimation();
    });
}

// --- levels, buying, restore ----------------------------------------------------------------------

void LoomMachine::ActiveBasePlan() {
    if (basePlace) basePlace->SetActive(true);
    // This is loom 3's flag whichever loom runs the method, so SetFromSaveData calls it for loom 3
    // alone.
    manager_.Database().gameData.isLoomMachine_3_ShowBasePlan = true;
    for (Node* area : tapAreas)
        if (area && area->collider) area->collider->enabled = true;
}

void LoomMachine::MachineUnLock() {
    if (arrow3D) arrow3D->SetActive(false);
    isUnlock = true;
    Node* first = levels.Model(1);
    if (!first) return;
    // The model is raised before it is activated, so it never appears at its resting height first.
    // Operators and the stock check wait for the landing, when bobbins delivered before the
    // purchase can be used.
    Vec3 position = first->LocalPosition();
    position.y = kDropHeight;
    first->SetLocalPosition(position);
    first->SetActive(true);
    DOLocalMoveY(manager_.GetRuntime().tweens, first, 0.0f, kDropSeconds).OnComplete([this] {
        if (inputWorker_) inputWorker_->Show(true);
        if (outputWorker_) outputWorker_->Show(true);
        CheckStock();
        if (particleHolder) manager_.ShowParticle(ParticleTypes::DustEffectBox, particleHolder, nullptr);
    });
}

void LoomMachine::HideMachine() {
    levels.HideAll();
    if (inputWorker_) inputWorker_->Show(false);
    if (outputWorker_) outputWorker_->Show(false);
}

void LoomMachine::SetFromSaveData(int machineInputStorage, int machineOutPutStorage, int machineIndex) {
    hooks_.Screens().ShowMachineBought(machineId());
    if (Node* first = levels.Model(1)) first->SetActive(true);
    if (inputWorker_) inputWorker_->Show(true);
    if (outputWorker_) outputWorker_->Show(true);
    isUnlock = true;
    // Counts are assigned directly, so loading neither writes the save fields again nor triggers
    // the purchase cue. The shown output index has no saved value of its own and is taken from the
    // cloth count.
    inputStorageCount = machineInputStorage;
    inputSlots_->SetCount(inputStorageCount);
    currentStorage = machineOutPutStorage;
    index = machineOutPutStorage;
    outputSlots_->SetCount(index);
    // Level 1 was activated above, so an index outside 1 to 3 leaves it showing, while 2 replaces
    // it with the second model.
    ActiveMachine(machineIndex);
    if (loomNumber_ == 2) hooks_.Screens().ShowMissionButton();
    if (loomNumber_ == 3) {
        hooks_.Screens().AddToMachineList(machineId());
        ActiveBasePlan();
    }
    // Comes last, so the input operator decides on restored counts.
    CheckStock();
}

void LoomMachine::ShowMachineEvolveParticle() {
    if (evolveParticleHolder)
        manager_.ShowParticle(ParticleTypes::MachineEvolveEffect, evolveParticleHolder, nullptr);
}

void LoomMachine::HideShowOutPutPoint(bool value) {
    if (machineOutputPoint) machineOutputPoint->SetActive(value);
}

void LoomMachine::Update() {
    const float dt = manager_.GetRuntime().clock.DeltaTime();
    levels.Update(dt);
    // The operators are advanced from here, with the same frame time as the models.
    if (inputWorker_) inputWorker_->Update(dt);
    if (outputWorker_) outputWorker_->Update(dt);
}

}  // namespace lw
