#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "platform/base/Routine.h"
#include "platform/scene/Animator.h"
#include "production/MachineIncome.h"
#include "production/MachineLevelModels.h"
#include "production/ProductionHooks.h"

namespace lw {

class BobbinMachineHandler;
class BobbinMachineOutPutWorker;
class BobbinMachineWorker;
class BobbinStorageWorker;
class GameManager;
struct Runtime;
class Node;
class SlotStorage;
class SplinePath;
class Widget;
struct GameData;
struct MillHooks;

// One bobbin machine: cotton bundles wait in its input; the input operator lifts one into the
// machine, the shown level model runs its work clip scaled to the record's `processing` seconds,
// the finished cycle pays income x processing / 60 into the record's store income, and the output
// operator puts the bobbin on the output, from where the bobbin storage worker takes it. It is the
// factory cotton storage worker's view of the machine (IBobbinMachineInput). Owned by the scene's
// mill objects; its nodes and the storage worker's legs belong to the scene.
class BobbinMachineManager : public Behaviour, public IBobbinMachineInput {
public:
    static constexpr float kCompletedCheckDelay = 1.0f;
    static constexpr float kOutputOperatorDelay = 2.0f;
    static constexpr float kStorageWorkerCheckDelay = 1.0f;

    BobbinMachineManager(GameManager& manager, const MillHooks& hooks);
    ~BobbinMachineManager() override;
    BobbinMachineManager(const BobbinMachineManager&) = delete;
    BobbinMachineManager& operator=(const BobbinMachineManager&) = delete;

    int bobbineMachineId = 1;
    // The three level models, their animation players and work states.
    MachineLevelModels levels;

    int inputStorageCapacity = 0;
    int inputStorageCount = 0;
    int bobbineCapacity = 0;
    int currentStorage = 0;             // bobbins waiting at the output (saved)
    int bobbineOutputStorageCount = 0;  // output slots shown
    bool isMachineWorking = false;
    bool isUnlocked = true;         // machine 2 takes part only once bought
    Node* machineObject = nullptr;  // shown once bought

    // This machine's legs of the factory cotton storage worker.
    SplinePath* destination_to_Storage = nullptr;
    SplinePath* storage_to_Machine = nullptr;
    SplinePath* machine_to_Storage = nullptr;
    SplinePath* machine_to_Destination = nullptr;

    MachineIncome income;
    Node* machineOutputPoint = nullptr;
    Node* arrowObj = nullptr;  // the tutorial hand at the machine
    Widget* evolveParticleHolder = nullptr;
    BobbinMachineHandler* handler = nullptr;
    BobbinStorageWorker* bobbinStorageWorker = nullptr;

    // --- scene set-up ---
    // The model of level 1, 2 or 3 with its animation player.
    void SetModel(int level, Node* model, Animator animator, std::string workState);
    void SetInputSlots(std::vector<Node*> slots);
    void SetOutputSlots(std::vector<Node*> slots);
    void SetOperators(std::unique_ptr<BobbinMachineWorker> input,
                      std::unique_ptr<BobbinMachineOutPutWorker> output);
    BobbinMachineWorker& InputWorker() { return *inputWorker_; }
    BobbinMachineOutPutWorker& OutputWorker() { return *outputWorker_; }
    Animator& ModelAnimator(int level) { return levels.ModelAnimator(level); }
    const SlotStorage& InputSlots() const { return *inputSlots_; }
    const SlotStorage& OutputSlots() const { return *outputSlots_; }
    const std::string& machineId() const { return income.machineId; }
    // Bobbins finished whose operator has not put them on the output yet (0 or 1).
    int BobbinsInFlight() const { return bobbinsInFlight_; }

    // --- IBobbinMachineInput ---
    int InputCount() const override { return inputStorageCount; }
    void SetInputStorage() override;
    // "Move_Storage_Machine", "Move_Machine_Destination", "Move_Machine_Storage"; any other name
    // (and "Move_Destination_Storage") gives destination_to_Storage.
    SplinePath* GetPath(const std::string& pathName) override;

    void RemoveInputStorage();
    void SetBobbineOutputStorage();
    // One bobbin taken by the bobbin storage worker.
    void RemoveStorage();
    void setCurrentStorage(int delta);
    void SetBobbinMachineAnimation();
    void UpdateAnimationSpeed();
    // At the main tutorial's first bobbin cycle the farm panel is hidden and the tutorial advances.
    void CheckFirstCycleTutorial();
    void OnAnimationCompleted();
    void UpdateIncome() { income.UpdateIncome(); }
    void CollectCash() { income.CollectCash(); }
    // Shows only the model of the saved level (1..3); any other level leaves the models as they are.
    void UpdateMachine() { ShowModel(SavedLevel()); }
    // Shows only the model of `level` (1..3); any other value changes nothing.
    void ShowModel(int level) { levels.ShowOnly(level); }
    void HideShowOutPutPoint(bool value);
    void ShowMachineEvolveParticle();
    void StartArrowAnimation();
    void HideArrow();
    // 1..3 for the shown model, 0 when none is shown.
    int ShownLevel() const { return levels.ShownLevel(); }
    // The saved level of this machine.
    int SavedLevel() const;
    // The restore of the load sequence: saved input and output counts shown, saved model, stock check.
    void SetFromSave(const GameData& data);
    // Counts the cycle start must leave room for (the bobbin in flight counts as placed).
    bool HasRoomForCycle() const { return currentStorage + bobbinsInFlight_ < bobbineCapacity; }

    void Update() override;

private:
    Routine WaitForWorkEnd(int level);
    void SaveInput();
    void SaveOutput();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    const MillHooks& hooks_;
    std::unique_ptr<SlotStorage> inputSlots_;
    std::unique_ptr<SlotStorage> outputSlots_;
    std::unique_ptr<BobbinMachineWorker> inputWorker_;
    std::unique_ptr<BobbinMachineOutPutWorker> outputWorker_;
    int bobbinsInFlight_ = 0;
};

}  // namespace lw
