/*
 * Keeps the warehouse's count, the slots shown for it and the saved value in step as cloth comes
 * and goes. SetOnRack fills and RemoveStorage empties, and each can prompt the cloth worker: to
 * move on after a delivery, or to unload once there is room. SetSlots must come before the first
 * delivery, since with capacity 0 nothing is stored.
 */
#include "production/WhiteClothStorage.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/scene/SlotStorage.h"
#include "production/MillHooks.h"
#include "production/WhiteClothWorker.h"

namespace lw {

WhiteClothStorage::WhiteClothStorage(GameManager& manager, const MillHooks& hooks)
    : manager_(manager), hooks_(hooks), slots_(std::make_unique<SlotStorage>()) {}

WhiteClothStorage::~WhiteClothStorage() = default;

void WhiteClothStorage::SetSlots(std::vector<Node*> slots) {
    slots_ = std::make_unique<SlotStorage>(std::move(slots));
    capacity = slots_->Capacity();
}

void WhiteClothStorage::SetOnRack(int clothCount) {
    hooks_.Order().HideEmptyWarehouseMarker();
    for (int i = 0; i < clothCount && currentStorage < capacity; ++i) {
        slots_->Add();
        ++currentStorage;
    }
    if (whiteClothWorker) whiteClothWorker->MovePlayer();
    manager_.Database().gameData.whiteClothStorage = currentStorage;
    hooks_.Order().OnClothStored();
}

void WhiteClothStorage::RemoveStorage() {
    currentStorage = std::max(0, currentStorage - 1);
    slots_->Remove();
    manager_.Database().gameData.whiteClothStorage = currentStorage;
    // The freed place is already counted here. With capacity 10, 8 stored and a waiting load of 3,
    // one removal leaves 7, so there is room for 3 and the worker unloads; a load of 4 keeps
    // waiting.
    if (whiteClothWorker && whiteClothWorker->isWattingForSpaceAtStorage &&
        RemainingStorage() >= whiteClothWorker->currentStorage)
        whiteClothWorker->UnLoadTrollyToStorage();
}

void WhiteClothStorage::SetFromSave(const GameData& data) {
    currentStorage = data.whiteClothStorage;
    slots_->SetCount(currentStorage);
}

}  // namespace lw
