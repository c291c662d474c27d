/*
 * Checks that StationTable, the GameData fields and the default machine records agree about each
 * station. The table is indexed by station id and can also be searched by key, by kind and number,
 * and by cash sign, so a new or moved entry has to stay consistent in each of these. The saved
 * fields are compared with a list written out by hand, independent of the table's own mapping.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameData.h"
#include "core/MachineDataTest.h"
#include "core/StationTable.h"
#include "production/CashCollectWorldButtonManager.h"

namespace lw {
namespace {

// Every lookup of the table lands on the station it was asked for.
TEST(StationTable, LookupsRoundTrip) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < StationTable::kCount; ++i) {
        const StationEntry& s = StationTable::kStations[i];
        SCOPED_TRACE(s.key);
        EXPECT_EQ(static_cast<std::size_t>(s.id), i) << "the table is indexed by its ids";
        // insert reports false in second when the key is already in the set, which catches a
        // duplicate.
        EXPECT_TRUE(keys.insert(s.key).second) << "keys are unique";
        EXPECT_EQ(StationTable::Find(s.key), &s);
        EXPECT_TRUE(StationTable::Is(s.key, s.id));
        EXPECT_EQ(StationTable::Numbered(s.kind, s.number), &s);
        EXPECT_EQ(StationTable::BySign(s.cashCollectFrom), &s);
        EXPECT_EQ(static_cast<int>(CashCollectWorldButtonManager::SignOf(s.id)), s.cashCollectFrom);
    }
    // Station numbers start at 1, unlike the table index, which starts at 0.
    for (int n = 1; n <= StationTable::kLooms; ++n)
        EXPECT_EQ(StationTable::Of(StationTable::Loom(n)).number, n);
    for (int n = 1; n <= StationTable::kBobbinMachines; ++n)
        EXPECT_EQ(StationTable::Of(StationTable::Bobbin(n)).number, n);
    // Unknown and empty keys give null, so callers have to check the result before using it.
    EXPECT_EQ(StationTable::Find("loom_4"), nullptr);
    EXPECT_EQ(StationTable::Find(""), nullptr);
    EXPECT_EQ(StationTable::BySign(0), nullptr) << "CashCollectFrom::none";
}

// The saved fields each station's levels and counters are kept in.
TEST(StationTable, SavedFieldsOfEachStation) {
    struct Case {
        StationId id;
        // Pointers to members name a field without an object; each is applied to a fresh GameData
        // in the loop below.
        int GameData::*stage;
        int GameData::*collected;  // null: not counted
        int GameData::*bought;
        bool GameData::*unlock;  // null: not a loom
    };
    // bobbin_2 has no collect counter, so its lookup must return null. A station added to the
    // table needs a row here to be covered.
    const Case cases[] = {
        {StationId::bobbin_1, &GameData::bobbineMachineIndex, &GameData::bobbin_1_cashCollectCount,
         &GameData::bobbin_1_unlockCount, nullptr},
        {StationId::bobbin_2, &GameData::bobbineMachine_2_Index, nullptr, &GameData::bobbin_2_unlockCount,
         nullptr},
        {StationId::loom_1, &GameData::loomMachineIndex, &GameData::loom_1_cashCollectCount,
         &GameData::loom_1_unlockCount, &GameData::loomMachineUnlock_1},
        {StationId::loom_2, &GameData::loomMachine_2_Index, &GameData::loom_2_cashCollectCount,
         &GameData::loom_2_unlockCount, &GameData::loomMachineUnlock_2},
        {StationId::loom_3, &GameData::loomMachine_3_Index, &GameData::loom_3_cashCollectCount,
         &GameData::loom_3_unlockCount, &GameData::loomMachineUnlock_3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StationTable::Key(c.id));
        GameData data;
        // Addresses are compared, not values: many counters in a fresh record may be equal, so a
        // lookup that returned the wrong field could pass a comparison of values.
        EXPECT_EQ(&StationTable::Stage(data, c.id), &(data.*c.stage));
        EXPECT_EQ(StationTable::CashCollectCount(data, c.id), c.collected ? &(data.*c.collected) : nullptr);
        // The collects flag and the null counter state the same fact twice and must not drift
        // apart.
        EXPECT_EQ(StationTable::Of(c.id).collects, c.collected != nullptr);
        EXPECT_EQ(&StationTable::UnlockCount(data, c.id), &(data.*c.bought));
        EXPECT_EQ(StationTable::LoomBought(data, c.id), c.unlock ? &(data.*c.unlock) : nullptr);
    }
}

// A new game's records carry the table's ids, names, kinds and managers.
TEST(StationTable, NewGameRecordsFollowTheTable) {
    const auto records = MachineDataTest::DefaultMachines();
    ASSERT_EQ(records.size(), StationTable::kCount);
    for (const MachineDataTest& m : records) {
        SCOPED_TRACE(m.machineId);
        const StationEntry* s = StationTable::Find(m.machineId);
        // Ends the test before the null entry would be dereferenced below.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(m.machineName, s->name);
        EXPECT_EQ(m.machineType, s->kind);
        EXPECT_EQ(m.managerSubType, s->manager);
    }
}

}  // namespace
}  // namespace lw
