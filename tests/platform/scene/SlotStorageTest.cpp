/*
 * Checks a row of nodes that shows a stored count by making the first slots active and hiding the
 * rest. Add, Remove and SetCount change the count within 0 and the number of slots, update the
 * nodes and raise OnChanged with the new count. The fixture records these events, so the tests can
 * also see when none is raised.
 */
#include "platform/scene/SlotStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

class SlotStorageTest : public ::testing::Test {
protected:
    SlotStorageTest() {
        std::vector<Node*> slots;
        for (int i = 0; i < 4; ++i) slots.push_back(scene.CreateNode("Bundle" + std::to_string(i)));
        storage = std::make_unique<SlotStorage>(slots);
        // Subscribed before SetCount(0), so the tests can show that hiding the slots raises no
        // event when the count was 0 already.
        sub = storage->OnChanged.Subscribe([this](std::int32_t count) { changes.push_back(count); });
        storage->SetCount(0);  // authored slots start shown: hide them
    }
    // "1100" for slots 0 and 1 shown.
    std::string Shown() const {
        std::string s;
        for (Node* slot : storage->Slots()) s += slot->IsActive() ? '1' : '0';
        return s;
    }

    Scene scene;
    std::unique_ptr<SlotStorage> storage;
    std::vector<std::int32_t> changes;
    // Declared after storage and changes and so destroyed before them, since its handler writes to
    // changes.
    Subscription sub;
};

TEST_F(SlotStorageTest, AddAndRemoveStayWithinTheSlots) {
    EXPECT_EQ(storage->Capacity(), 4);
    EXPECT_EQ(Shown(), "0000");
    EXPECT_TRUE(changes.empty());  // the count did not change

    for (int i = 0; i < 4; ++i) EXPECT_TRUE(storage->Add());
    EXPECT_FALSE(storage->Add());
    EXPECT_EQ(Shown(), "1111");
    EXPECT_TRUE(storage->IsFull());

    EXPECT_TRUE(storage->Remove());
    EXPECT_EQ(Shown(), "1110");
    for (int i = 0; i < 3; ++i) storage->Remove();
    EXPECT_FALSE(storage->Remove());
    EXPECT_EQ(Shown(), "0000");
    EXPECT_EQ(storage->Count(), 0);
    // Ten calls, eight events: the Add on a full storage and the Remove on an empty one return
    // false and report nothing.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{1, 2, 3, 4, 3, 2, 1, 0}));
}

TEST_F(SlotStorageTest, SetCountClampsAndShowsTheLeadingSlots) {
    const struct {
        std::int32_t value;
        std::int32_t count;
        const char* shown;
    } cases[] = {{2, 2, "1100"}, {99, 4, "1111"}, {-3, 0, "0000"}, {3, 3, "1110"}, {3, 3, "1110"}};
    for (const auto& c : cases) {
        storage->SetCount(c.value);
        EXPECT_EQ(storage->Count(), c.count) << c.value;
        EXPECT_EQ(Shown(), c.shown) << c.value;
    }
    // Events carry the clamped count, 4 for 99 and 0 for -3. The second 3 changes nothing and
    // raises none.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{2, 4, 0, 3}));

    // ShownCount counts what the scene shows, wherever it is.
    storage->Slot(0)->SetActive(false);
    storage->Slot(3)->SetActive(true);
    // The slots now read "0111". Counting from the front up to the first hidden slot would give 0.
    EXPECT_EQ(storage->ShownCount(), 3);
}

TEST(SlotStorage, MissingSlotsCountButAreSkipped) {
    Scene scene;
    Node* only = scene.CreateNode("Slot");
    // A null slot still takes one unit of the count. The first Add goes to it, and the second
    // reaches the real node at index 1.
    SlotStorage storage({nullptr, only});
    EXPECT_EQ(storage.Capacity(), 2);
    EXPECT_TRUE(storage.Add());
    EXPECT_TRUE(storage.Add());
    EXPECT_TRUE(only->IsActive());
    storage.SetCount(1);
    EXPECT_FALSE(only->IsActive());
}

}  // namespace
}  // namespace lw
