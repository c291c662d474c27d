/*
 * Each change of the count switches slot nodes on or off first and raises OnChanged last, so a
 * handler already sees the new count and row.
 */
#include "platform/scene/SlotStorage.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Node.h"

namespace lw {

SlotStorage::SlotStorage(std::vector<Node*> slotNodes) : slots(std::move(slotNodes)) {}

void SlotStorage::Show(std::int32_t index, bool shown) const {
    if (Node* slot = Slot(index)) slot->SetActive(shown);
}

Node* SlotStorage::Slot(std::int32_t index) const {
    return index >= 0 && index < Capacity() ? slots[static_cast<std::size_t>(index)] : nullptr;
}

bool SlotStorage::Add() {
    if (IsFull()) return false;
    Show(count, true);
    ++count;
    OnChanged.Invoke(count);
    return true;
}

bool SlotStorage::Remove() {
    const std::int32_t before = count;
    count = std::max(0, count - 1);
    // Runs even when the count was already 0, since slot 0 may still be active as authored; with
    // no slots, Slot(0) is null and nothing happens.
    Show(count, false);
    if (count == before) return false;
    OnChanged.Invoke(count);
    return true;
}

void SlotStorage::SetCount(std::int32_t value) {
    const std::int32_t before = count;
    count = std::clamp(value, 0, Capacity());
    // Every slot is rewritten even at an unchanged count, which corrects flags set elsewhere
    // without raising OnChanged.
    for (std::int32_t i = 0; i < Capacity(); ++i) Show(i, i < count);
    if (count != before) OnChanged.Invoke(count);
}

std::int32_t SlotStorage::ShownCount() const {
    return static_cast<std::int32_t>(
        std::count_if(slots.begin(), slots.end(), [](const Node* s) { return s && s->IsActive(); }));
}

}  // namespace lw
