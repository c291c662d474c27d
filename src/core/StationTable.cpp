/*
 * Maps a station id to the GameData field that holds its stage, collection count, bought flag or
 * purchase count. The results refer into the record passed in, so writing through them changes the
 * save data, and they are valid only as long as that record. Fields that every station has come
 * back as references, the others as pointers that may be null.
 */
#include "core/StationTable.h"

#include "core/GameData.h"

namespace lw {

int& StationTable::Stage(GameData& data, StationId id) {
    switch (id) {
        case StationId::bobbin_1:
            return data.bobbineMachineIndex;
        case StationId::bobbin_2:
            return data.bobbineMachine_2_Index;
        case StationId::loom_1:
            return data.loomMachineIndex;
        case StationId::loom_2:
            return data.loomMachine_2_Index;
        // Shares the return after the switch, which gives a value outside the enumeration a field
        // to refer to as well.
        case StationId::loom_3:
            break;
    }
    return data.loomMachine_3_Index;
}

// Casting away const is harmless here: the other overload only picks a field, and its value is
// copied out.
int StationTable::Stage(const GameData& data, StationId id) { return Stage(const_cast<GameData&>(data), id); }

int* StationTable::CashCollectCount(GameData& data, StationId id) {
    switch (id) {
        case StationId::bobbin_1:
            return &data.bobbin_1_cashCollectCount;
        case StationId::bobbin_2:
            return nullptr;  // its sign collects nothing
        case StationId::loom_1:
            return &data.loom_1_cashCollectCount;
        case StationId::loom_2:
            return &data.loom_2_cashCollectCount;
        case StationId::loom_3:
            return &data.loom_3_cashCollectCount;
    }
    return nullptr;
}

bool* StationTable::LoomBought(GameData& data, StationId id) {
    switch (id) {
        case StationId::loom_1:
            return &data.loomMachineUnlock_1;
        case StationId::loom_2:
            return &data.loomMachineUnlock_2;
        case StationId::loom_3:
            return &data.loomMachineUnlock_3;
        // Listed by name instead of under a default, so that compilers can warn when a new station
        // id is not handled.
        case StationId::bobbin_1:
        case StationId::bobbin_2:
            break;
    }
    return nullptr;
}

int& StationTable::UnlockCount(GameData& data, StationId id) {
    switch (id) {
        case StationId::bobbin_1:
            return data.bobbin_1_unlockCount;
        case StationId::bobbin_2:
            return data.bobbin_2_unlockCount;
        case StationId::loom_1:
            return data.loom_1_unlockCount;
        case StationId::loom_2:
            return data.loom_2_unlockCount;
        case StationId::loom_3:
            break;
    }
    return data.loom_3_unlockCount;
}

}  // namespace lw
