#pragma once
#include <memory>
#include <vector>

namespace lw {

class GameManager;
class Node;
class SlotStorage;
class WhiteClothWorker;
struct GameData;
struct MillHooks;

// The white cloth warehouse: a row of slots filled by the white cloth worker and emptied, piece by
// piece, by the packaging worker for a customer order. Its count is saved as
// GameData.whiteClothStorage. Owned by the scene's mill objects; the slots belong to the scene.
class WhiteClothStorage {
public:
    WhiteClothStorage(GameManager& manager, const MillHooks& hooks);
    ~WhiteClothStorage();
    WhiteClothStorage(const WhiteClothStorage&) = delete;
    WhiteClothStorage& operator=(const WhiteClothStorage&) = delete;

    int capacity = 0;
    int currentStorage = 0;
    WhiteClothWorker* whiteClothWorker = nullptr;

    void SetSlots(std::vector<Node*> slots);
    const SlotStorage& Slots() const { return *slots_; }

    // Stores up to `clothCount` pieces while there is room (the rest is dropped), sends the cloth
    // worker on, saves, and tells the order flow.
    void SetOnRack(int clothCount);
    // One piece taken by the packaging worker; a cloth worker waiting for room unloads once its load fits.
    void RemoveStorage();
    int RemainingStorage() const { return capacity - currentStorage; }
    bool CheckStorage() const { return currentStorage < capacity; }
    void SetFromSave(const GameData& data);

private:
    GameManager& manager_;
    const MillHooks& hooks_;
    std::unique_ptr<SlotStorage> slots_;
};

}  // namespace lw
