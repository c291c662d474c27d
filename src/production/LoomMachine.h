#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "platform/base/Routine.h"
#include "platform/scene/Animator.h"
#include "production/MachineIncome.h"
#include "production/MachineLevelModels.h"

namespace lw {

class GameManager;
struct Runtime;
class LoomMachineManager;
class LoomMachineOutputWorker;
class LoomMachineWorker;
class LoomWorker;
class Node;
class SlotStorage;
class WhiteClothWorker;
class Widget;
struct MillHooks;

// One loom: bobbins wait in its input; the input operator lifts one in, the shown level model
// weaves for the record's `processing` seconds, the finished cycle pays income x processing / 60
// into the record's store income, and the output operator puts the white cloth on the output,
// from where the white cloth worker loads it. Bought on its panel (MachineUnLock); before that
// bobbins delivered to it wait in its input. Owned by the scene's mill objects; its nodes belong to
// the scene.
class LoomMachine : public Behaviour {
public:
    static constexpr float kStartWorkDelay = 1.0f;
    static constexpr float kCompletedCheckDelay = 1.0f;
    static constexpr float kOutputOperatorDelay = 2.0f;
    static constexpr float kClothWorkerDelay = 1.0f;
    static constexpr float kDropHeight = 5.0f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr int kBobbinsForPurchaseCue = 4;

    LoomMachine(GameManager& manager, const MillHooks& hooks, std::string machineId);
    ~LoomMachine() override;
    LoomMachine(const LoomMachine&) = delete;
    LoomMachine& operator=(const LoomMachine&) = delete;

    bool isUnlock = false;
    // The three level models, their animation players and work states.
    MachineLevelModels levels;
    int inputStorageCapacity = 0;
    int inputStorageCount = 0;
    int capacity = 0;        // output slots
    int currentStorage = 0;  // cloth waiting at the output (saved)
    int index = 0;           // output slots shown
    bool isWorking = false;
    Node* basePlace = nullptr;
    Node* baseGlass = nullptr;
    Node* arrow3D = nullptr;
    Node* machineOutputPoint = nullptr;
    Widget* particleHolder = nullptr;
    Widget* evolveParticleHolder = nullptr;
    MachineIncome income;  // its particle holder is the loom's incomeParticleHolder
    // The loom's two tap areas (enabled when loom 3's base is shown).
    std::vector<Node*> tapAreas;

    LoomMachineManager* loomMachineManager = nullptr;
    WhiteClothWorker* whiteClothWorker = nullptr;
    LoomWorker* loomWorker = nullptr;  // the first loom worker

    const std::string& machineId() const { return income.machineId; }
    // 1, 2 or 3, from the id.
    int LoomNumber() const { return loomNumber_; }

    // --- scene set-up ---
    void SetModel(int level, Node* model, Animator animator, std::string workState);
    void SetInputSlots(std::vector<Node*> slots);
    void SetOutputSlots(std::vector<Node*> slots);
    void SetOperators(std::unique_ptr<LoomMachineWorker> input,
                      std::unique_ptr<LoomMachineOutputWorker> output);
    LoomMachineWorker& InputWorker() { return *inputWorker_; }
    LoomMachineOutputWorker& OutputWorker() { return *outputWorker_; }
    Animator& ModelAnimator(int level) { return levels.ModelAnimator(level); }
    const SlotStorage& InputSlots() const { return *inputSlots_; }
    const SlotStorage& OutputSlots() const { return *outputSlots_; }

    void SetInputStorage();
    void RemoveInputStorage();
    void SetOutPutStorage();
    void SetCurrentStorage(int delta);
    void RemoveCurrentIndex();
    void RemoveStorage();
    // The white cloth worker loads here: one piece after another while the loom has cloth and the
    // trolley has room.
    void LoadTrolly();
    void PlayAnimation();
    void StartWorking() { SetBobbinMachineAnimation(); }
    void SetBobbinMachineAnimation();
    void UpdateAnimationSpeed();
    void OnAnimationCompleted();
    void UpdateIncome() { income.UpdateIncome(); }
    void CollectCash() { income.CollectCash(); }
    // Shows only the level model 1, 2 or 3; any other value changes nothing.
    void ActiveMachine(int level) { levels.ShowOnly(level); }
    void ActiveBasePlan();
    void MachineUnLock();
    void SetFromSaveData(int machineInputStorage, int machineOutPutStorage, int machineIndex);
    void ShowMachineEvolveParticle();
    void HideShowOutPutPoint(bool value);
    // Hides the level models and both operators (a loom not bought).
    void HideMachine();
    void CheckStock();
    // 1..3 for the shown model, 0 when none is shown.
    int ShownLevel() const { return levels.ShownLevel(); }

    void Update() override;

private:
    Routine WaitForWorkEnd(int level);
    void SaveInput();
    void SaveOutput();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    const MillHooks& hooks_;
    int loomNumber_ = 1;
    std::unique_ptr<SlotStorage> inputSlots_;
    std::unique_ptr<SlotStorage> outputSlots_;
    std::unique_ptr<LoomMachineWorker> inputWorker_;
    std::unique_ptr<LoomMachineOutputWorker> outputWorker_;
};

}  // namespace lw
