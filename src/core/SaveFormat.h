#pragma once
#include <span>
#include <string>

namespace lw {

class DataManager;

// The format of a full save. Every full save stores its number under "saveFormat"; a store
// without one was written before the number was (format 1, the same records). At start, before
// anything reads a record and before the range checks, the migrations bring an older store up to
// today's format, one step at a time in order: the table's entry i brings format i + 1 to i + 2,
// so today's format is the table's length + 1. A store of a newer format than this game knows
// is left as it is; the game database keeps its records aside before the game writes any.
struct SaveFormat {
    // Brings the store's records from one format to the next.
    using Migration = void (*)(DataManager&);

    // The steps from format 1 on; empty while format 1 is today's.
    static std::span<const Migration> Migrations();
    static int Current() { return Current(Migrations()); }
    static int Current(std::span<const Migration> table) { return static_cast<int>(table.size()) + 1; }

    // The stored format (1 for a store without the key; a number below 1, or another kind of
    // value, counts as 1, with a log line).
    static int Stored(const DataManager& data);

    enum class Outcome { Current, Migrated, Newer };
    // Runs the steps from the stored format to the table's current one and stores the new number;
    // Newer when the store's format is beyond the table (nothing is run or written). Logs each
    // step.
    static Outcome Bring(DataManager& data, std::span<const Migration> table = Migrations());
};

}  // namespace lw
