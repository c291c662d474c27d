#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/Event.h"

namespace lw {

class Node;

// A storage of goods shown as a row of authored slot nodes, each showing one item (a farm
// storage, a machine's input or output, what a trolley carries). Its capacity is the number of
// slots; its count c is the number of leading slots shown: slots 0..c-1 shown, the rest hidden.
// Owned by the station that holds the goods; the slot nodes belong to the scene and must outlive
// it. Null slots are allowed (they count towards the capacity and are skipped when shown or
// hidden).
//
// The count never leaves 0..capacity: adding to a full storage and removing from an empty one
// change nothing. Counts a station saves, or keeps apart from the slots shown, are the station's;
// this row only shows them.
class SlotStorage {
public:
    SlotStorage() = default;
    // Count 0; the slots are left as authored until the first change (SetCount(0) hides them all).
    explicit SlotStorage(std::vector<Node*> slotNodes);
    SlotStorage(const SlotStorage&) = delete;
    SlotStorage& operator=(const SlotStorage&) = delete;

    std::int32_t Capacity() const { return static_cast<std::int32_t>(slots.size()); }
    std::int32_t Count() const { return count; }
    bool IsFull() const { return count >= Capacity(); }
    bool IsEmpty() const { return count == 0; }

    // Shows slot c and increments c; false (nothing changes) when full.
    bool Add();
    // c = max(0, c - 1) and hides slot c (slot 0 of an empty storage is hidden again); returns
    // whether the count changed.
    bool Remove();
    // Count = clamp(value, 0, capacity); shows slots 0..count-1 and hides the others.
    void SetCount(std::int32_t value);

    // Slots whose own shown flag is set, wherever they are in the row (what the scene shows,
    // which stations that show slots themselves count).
    std::int32_t ShownCount() const;

    Node* Slot(std::int32_t index) const;
    const std::vector<Node*>& Slots() const { return slots; }

    // Raised with the new count whenever the count changes.
    Event<std::int32_t> OnChanged;

private:
    void Show(std::int32_t index, bool shown) const;

    std::vector<Node*> slots;
    std::int32_t count = 0;
};

}  // namespace lw
