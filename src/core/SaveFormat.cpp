/*
 * Finds out which format a saved store has and runs the migration steps it still lacks, writing
 * the new number only after the last step.
 */
#include "core/SaveFormat.h"

#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"

namespace lw {

// A span does not own its entries, so a table returned here needs static storage.
std::span<const SaveFormat::Migration> SaveFormat::Migrations() {
    // Format 2 will bring its first entry here: void (*)(DataManager&) from 1 to 2.
    return {};
}

int SaveFormat::Stored(const DataManager& data) {
    // The kind is checked first, so a value of another type is logged instead of being read as a
    // number.
    const auto kind = data.Store().KindOf(keys::kSaveFormat);
    if (!kind) return 1;
    if (*kind != PrefKind::Int) {
        Log::Error("Saved game: {} is not a whole number; read as format 1", keys::kSaveFormat);
        return 1;
    }
    const int stored = data.GetInt(keys::kSaveFormat, 1);
    if (stored < 1) {
        Log::Error("Saved game: {} = {} lies below 1; read as format 1", keys::kSaveFormat, stored);
        return 1;
    }
    return stored;
}

SaveFormat::Outcome SaveFormat::Bring(DataManager& data, std::span<const Migration> table) {
    const int current = Current(table);
    int format = Stored(data);
    if (format > current) {
        Log::Error("Saved game: format {} is newer than this game's {}", format, current);
        return Outcome::Newer;
    }
    if (format == current) return Outcome::Current;
    // With two entries today's format is 3: a store at 1 runs table[0], then table[1], and 3 is
    // stored. If a step throws, the old number stays.
    for (; format < current; ++format) {
        Log::Info("Saved game: format {} brought to {}", format, format + 1);
        table[static_cast<std::size_t>(format - 1)](data);
    }
    data.SetInt(keys::kSaveFormat, current);
    return Outcome::Migrated;
}

}  // namespace lw
