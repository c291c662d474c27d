#pragma once

namespace lw {

struct GameData;

// The ranges a loaded GameData is brought into, so that a damaged or hostile save cannot stop the
// game (a hired-collector count of 2^31 spawns workers until memory runs out; 10^6 makes every
// frame take half a second). Counts of hired workers, vehicles and capacities go to their caps
// (which the record itself holds, as hire limits, and which are clamped to the numbers a new game
// has), goods in a store to kMaxStoredGoods, plot indexes to the farm's plots, machine stages to
// 1..3, enumerations to their values, levels and counters to 0..kMaxLevel, speeds to their caps,
// divisors to at least 1. Each value moved is logged ("Saved game: <field> = <value> lies outside
// <low>..<high>; loaded as <value>"). Amounts must be finite: the record reader refuses any other,
// which makes the record unreadable (kept aside, and a new game starts).
struct SavedGameLimits {
    static constexpr int kMaxStoredGoods = 1000;
    static constexpr int kMaxLevel = 1000000;
    static constexpr int kMaxMachineStage = 3;
    static constexpr int kMaxMachines = 16;

    // Plots of the farm (the scene may set its own count).
    int plots = 64;

    // Brings every value of `data` into its range; returns how many values were moved.
    int Clamp(GameData& data) const;
};

}  // namespace lw
