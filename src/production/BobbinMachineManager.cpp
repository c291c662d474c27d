/*
 * Tracks one machine's bundles and bobbins as counts, shown slots and saved values, and runs the
 * end of its work cycle. SetInputStorage lets an idle machine look for work;
 * SetBobbinMachineAnimation plays the clip and starts a routine that ends in OnAnimationCompleted,
 * which pays the income and sends for the output operator. SetBobbineOutputStorage then books the
 * bobbin as stored, and RemoveStorage frees its place and has the input operator check again.
 * Slots and operators should be in place before SetFromSave, which fills the slots and makes the
 * first stock check.
 */
#include "production/BobbinMachineManager.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/MachineDataTest.h"
#include "core/StationTable.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/SlotStorage.h"
#include "production/BobbinMachineOutPutWorker.h"
#include "production/BobbinMachineWorker.h"
#include "production/BobbinStorageWorker.h"
#include "production/MachineWorkCycle.h"
#include "production/MillHooks.h"

namespace lw {

// Both storages start as empty objects, so the slot pointers can be used before any slots are set.
BobbinMachineManager::BobbinMachineManager(GameManager& manager, const MillHooks& hooks)
    : income(manager, hooks),
      manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks),
      inputSlots_(std::make_unique<SlotStorage>()),
      outputSlots_(std::make_unique<SlotStorage>()) {
    income.machineId = StationTable::Key(StationId::bobbin_1);
}

// The delayed calls and the WaitForWorkEnd routine use this object, so both are stopped here.
BobbinMachineManager::~BobbinMachineManager() {
    Runtime& rt = runtime_;
    rt.scheduler.CancelOwner(this);
    rt.routines.StopOwner(this);
}

void BobbinMachineManager::SetModel(int level, Node* model, Animator animator, std::string workState) {
    levels.Set(level, model, std::move(animator), std::move(workState));
}

void BobbinMachineManager::SetInputSlots(std::vector<Node*> slots) {
    inputSlots_ = std::make_unique<SlotStorage>(std::move(slots));
    inputStorageCapacity = inputSlots_->Capacity();
}

// The capacity follows the number of slots and limits HasRoomForCycle; while it is 0, no cycle has
// room.
void BobbinMachineManager::SetOutputSlots(std::vector<Node*> slots) {
    outputSlots_ = std::make_unique<SlotStorage>(std::move(slots));
    bobbineCapacity = outputSlots_->Capacity();
}

void BobbinMachineManager::SetOperators(std::unique_ptr<BobbinMachineWorker> input,
                                        std::unique_ptr<BobbinMachineOutPutWorker> output) {
    inputWorker_ = std::move(input);
    outputWorker_ = std::move(output);
}

// Id 1 selects machine 1's saved field and every other id machine 2's; SaveInput, SaveOutput and
// SetFromSave split the same way.
int BobbinMachineManager::SavedLevel() const {
    const GameData& data = manager_.Database().gameData;
    return bobbineMachineId == 1 ? data.bobbineMachineIndex : data.bobbineMachine_2_Index;
}

void BobbinMachineManager::SaveInput() {
    GameData& data = manager_.Database().gameData;
    (bobbineMachineId == 1 ? data.bobbineMachineInputStorageCount : data.bobbineMachine_2_InputStorageCount) =
        inputStorageCount;
}

void BobbinMachineManager::SaveOutput() {
    GameData& data = manager_.Database().gameData;
    (bobbineMachineId == 1 ? data.bobbineMachineOutputStorageCount
                           : data.bobbineMachine_2_OutputStorageCount) = currentStorage;
}

// --- input and output counts ----------------------------------------------------------------------

void BobbinMachineManager::SetInputStorage() {
    inputSlots_->Add();
    ++inputStorageCount;
    // A working machine is not asked; the bundle just waits in the count.
    if (!isMachineWorking && inputWorker_) inputWorker_->CheckStock();
    SaveInput();
}

void BobbinMachineManager::RemoveInputStorage() {
    inputStorageCount = std::max(0, inputStorageCount - 1);
    inputSlots_->Remove();
    SaveInput();
}

// Moves a bobbin from in flight to stored, so the total that HasRoomForCycle tests stays the same:
// 3 stored and 1 in flight become 4 and 0.
void BobbinMachineManager::SetBobbineOutputStorage() {
    bobbinsInFlight_ = std::max(0, bobbinsInFlight_ - 1);
    outputSlots_->Add();
    ++bobbineOutputStorageCount;
    setCurrentStorage(+1);
    manager_.GetRuntime().scheduler.After(this, kStorageWorkerCheckDelay, [this] {
        // Whether the storage worker is idle is decided when the delay ends, not when the bobbin
        // is placed.
        if (bobbinStorageWorker && !bobbinStorageWorker->isWorkerWorking) bobbinStorageWorker->CheckStock();
    });
}

// The count never drops below 0, and each change is written to the game data at once.
void BobbinMachineManager::setCurrentStorage(int delta) {
    currentStorage = std::max(0, currentStorage + delta);
    SaveOutput();
}

void BobbinMachineManager::RemoveStorage() {
    setCurrentStorage(-1);
    bobbineOutputStorageCount = std::max(0, bobbineOutputStorageCount - 1);
    outputSlots_->Remove();
    // Must follow the decrement: with a capacity of 4 and 4 stored there is no room for a cycle,
    // but with 3 stored there is.
    if (inputWorker_) inputWorker_->CheckStock();
}

// --- the cycle -----------------------------------------------------------------------------------

void BobbinMachineManager::CheckFirstCycleTutorial() {
    if (manager_.Database().tutorialProgress.IsAt(MainTutorialStep::FirstBobbinCycle))
        hooks_.Tutorial().HideFarmPanelAndAdvance();
}

void BobbinMachineManager::UpdateAnimationSpeed() {
    if (const int level = ShownLevel())
        MachineWorkCycle::SetWorkSpeed(ModelAnimator(level), levels.WorkState(level), income.Record());
}

// With no model shown, neither the clip nor the waiting routine starts, so no completion follows
// from this call.
void BobbinMachineManager::SetBobbinMachineAnimation() {
    const int level = ShownLevel();
    if (level == 0) return;
    MachineWorkCycle::Play(ModelAnimator(level), levels.WorkState(level), income.Record());
    manager_.GetRuntime().routines.Start(this, WaitForWorkEnd(level));
}

// The level is passed by value, so the routine keeps waiting on the model that started the clip
// even if another one is shown meanwhile.
Routine BobbinMachineManager::WaitForWorkEnd(int level) {
    co_await MachineWorkCycle::WaitForWorkEnd(ModelAnimator(level), levels.WorkState(level),
                                              kCompletedCheckDelay);
    OnAnimationCompleted();
}

void BobbinMachineManager::OnAnimationCompleted() {
    isMachineWorking = false;
    // Counted before the output operator acts, so the place stays reserved during its delay. With
    // a capacity of 5, 4 stored and 1 in flight, 5 < 5 fails and no further cycle has room.
    ++bobbinsInFlight_;
    // Income is paid when the work ends, whether or not the bobbin has reached the output yet.
    UpdateIncome();
    HideShowOutPutPoint(true);
    manager_.GetRuntime().scheduler.After(this, kOutputOperatorDelay, [this] {
        if (outputWorker_) outputWorker_->StartWorkerAnimation();
    });
}

// --- levels and cues -----------------------------------------------------------------------------

void BobbinMachineManager::HideShowOutPutPoint(bool value) {
    if (machineOutputPoint) machineOutputPoint->SetActive(value);
}

void BobbinMachineManager::ShowMachineEvolveParticle() {
    if (evolveParticleHolder)
        manager_.ShowParticle(ParticleTypes::MachineEvolveEffect, evolveParticleHolder, nullptr);
}

void BobbinMachineManager::StartArrowAnimation() {
    if (arrowObj) arrowObj->SetActive(true);
}

void BobbinMachineManager::HideArrow() {
    if (arrowObj) arrowObj->SetActive(false);
}

SplinePath* BobbinMachineManager::GetPath(const std::string& pathName) {
    if (pathName == "Move_Storage_Machine") return storage_to_Machine;
    if (pathName == "Move_Machine_Destination") return machine_to_Destination;
    if (pathName == "Move_Machine_Storage") return machine_to_Storage;
    return destination_to_Storage;
}

// The counts are set directly rather than through SetInputStorage and SetBobbineOutputStorage, so
// restoring triggers no stock check per item and no delayed calls.
void BobbinMachineManager::SetFromSave(const GameData& data) {
    inputStorageCount = bobbineMachineId == 1 ? data.bobbineMachineInputStorageCount
                                              : data.bobbineMachine_2_InputStorageCount;
    inputSlots_->SetCount(inputStorageCount);
    currentStorage = bobbineMachineId == 1 ? data.bobbineMachineOutputStorageCount
                                           : data.bobbineMachine_2_OutputStorageCount;
    bobbineOutputStorageCount = currentStorage;
    outputSlots_->SetCount(currentStorage);
    // The model is shown before the stock check because a cycle can play its clip only on a shown
    // model.
    UpdateMachine();
    if (inputWorker_) inputWorker_->CheckStock();
}

// Levels and both operators advance by the same frame time; a machine without operators updates
// only its levels.
void BobbinMachineManager::Update() {
    const float dt = manager_.GetRuntime().clock.DeltaTime();
    levels.Update(dt);
    if (inputWorker_) inputWorker_->Update(dt);
    if (outputWorker_) outputWorker_->Update(dt);
}

}  // namespace lw
