#pragma once
#include <cstdint>

namespace lw {

class GameManager;
struct Runtime;
class LoomMachine;
class WhiteClothWorker;

// Chooses the loom the loom workers feed next and the loom the white cloth worker empties next,
// and drives the cloth worker's loading at the looms. Owned by the scene's mill objects.
class LoomMachineManager {
public:
    static constexpr float kNextLoomDelay = 1.0f;

    explicit LoomMachineManager(GameManager& manager);
    ~LoomMachineManager();
    LoomMachineManager(const LoomMachineManager&) = delete;
    LoomMachineManager& operator=(const LoomMachineManager&) = delete;

    LoomMachine* loomMachine_1 = nullptr;
    LoomMachine* loomMachine_2 = nullptr;
    LoomMachine* loomMachine_3 = nullptr;
    LoomMachine* loomMachine = nullptr;  // the loom chosen last to feed
    bool isLoomMachine_3_Unlock = false;
    WhiteClothWorker* whiteClothWorker = nullptr;

    // Loom 1 while loom 2 is not bought; else the first empty input of loom 1, 2, (3 if bought);
    // else the smallest input, later looms winning ties. A loom whose input is above its slot
    // count keeps the previous choice.
    LoomMachine* GetIdleMachineForSetInput();
    // The loom with the most cloth waiting by the fixed comparison order (all empty: loom 2).
    LoomMachine* GetMachineFromOutPut() const;
    // The cloth worker at a loom: when the looms together hold enough cloth for its free room, the
    // loom it serves loads it; 1 s later, with room left, it drives from loom 1 to loom 2 or from
    // loom 2 to loom 1.
    void CheckOutputReachTrollyCapacity();

private:
    GameManager& manager_;
    Runtime& runtime_;               // outlives the game manager, so destructors use it
    std::uint64_t pendingMove_ = 0;  // the drive to the other loom, while pending
};

}  // namespace lw
