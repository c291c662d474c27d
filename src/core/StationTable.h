#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "core/Types.h"

namespace lw {

struct GameData;

// The works' machines that earn store income, in the order of their records' ids.
enum class StationId { bobbin_1, bobbin_2, loom_1, loom_2, loom_3 };

// What the code knows of one station: its record's id and name, its kind and number among its kind,
// the manager that serves it, the sign value its store-income tap carries, and whether its
// collections and upgrades are counted and reported.
struct StationEntry {
    StationId id;
    const char* key;   // the record's machineId, also the analytics and mission id
    const char* name;  // the record's machineName
    Machines kind;
    int number;  // 1.. among the stations of its kind
    ManagerSubType manager;
    int cashCollectFrom;  // the CashCollectFrom value of its store-income sign
    // Its sign collects its store income, and each collection and upgrade is counted and sent as an
    // analytics event. The second bobbin machine's sign collects nothing.
    bool collects;
    // Its model moves to the next stage at optimisation levels 26 and 51; the second bobbin
    // machine's stays.
    bool evolves;
};

// The one table from a station id to its record id, its saved levels and counters. Everything that
// names a station goes through it; scene data names stations by their key.
class StationTable {
public:
    static constexpr std::size_t kCount = 5;
    static constexpr std::array<StationEntry, kCount> kStations{{
        {StationId::bobbin_1, "bobbin_1", "Bobbin 1", Machines::Boobin, 1, ManagerSubType::bobbin_1, 1, true,
         true},
        {StationId::bobbin_2, "bobbin_2", "Bobbin 2", Machines::Boobin, 2, ManagerSubType::bobbin_2, 2, false,
         false},
        {StationId::loom_1, "loom_1", "Loom 1", Machines::Loom, 1, ManagerSubType::loom_1, 3, true, true},
        {StationId::loom_2, "loom_2", "Loom 2", Machines::Loom, 2, ManagerSubType::loom_2, 4, true, true},
        {StationId::loom_3, "loom_3", "Loom 3", Machines::Loom, 3, ManagerSubType::loom_3, 5, true, true},
    }};
    static constexpr int kLooms = 3;
    static constexpr int kBobbinMachines = 2;

    static constexpr const StationEntry& Of(StationId id) { return kStations[static_cast<std::size_t>(id)]; }
    static constexpr const char* Key(StationId id) { return Of(id).key; }
    // Null for a key that names no station.
    static constexpr const StationEntry* Find(std::string_view key) {
        for (const StationEntry& s : kStations)
            if (key == s.key) return &s;
        return nullptr;
    }
    static constexpr bool Is(std::string_view key, StationId id) { return key == Of(id).key; }
    // The station whose sign carries the CashCollectFrom value `sign`; null for none.
    static constexpr const StationEntry* BySign(int sign) {
        for (const StationEntry& s : kStations)
            if (s.cashCollectFrom == sign) return &s;
        return nullptr;
    }
    // The station of `kind` numbered `number` (1..); null when there is none.
    static constexpr const StationEntry* Numbered(Machines kind, int number) {
        for (const StationEntry& s : kStations)
            if (s.kind == kind && s.number == number) return &s;
        return nullptr;
    }
    static constexpr StationId Loom(int number) {
        const StationEntry* s = Numbered(Machines::Loom, number);
        return s ? s->id : StationId::loom_1;
    }
    static constexpr StationId Bobbin(int number) {
        const StationEntry* s = Numbered(Machines::Boobin, number);
        return s ? s->id : StationId::bobbin_1;
    }

    // The saved model stage (1..3) of the station (bobbineMachineIndex, loomMachine_2_Index, ...).
    static int& Stage(GameData& data, StationId id);
    static int Stage(const GameData& data, StationId id);
    // The saved count of collections of a reported station; null for the others.
    static int* CashCollectCount(GameData& data, StationId id);
    // A loom's saved flag of being bought (loomMachineUnlock_N); null for the bobbin machines.
    static bool* LoomBought(GameData& data, StationId id);
    // The saved count of purchases of the station (loom_N_unlockCount, bobbin_N_unlockCount).
    static int& UnlockCount(GameData& data, StationId id);
};

}  // namespace lw
