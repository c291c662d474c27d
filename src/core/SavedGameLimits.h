#pragma once
#include <map>
#include <string>
#include <string_view>

#include "currency/IdleCurrency.h"

namespace lw {

struct GameData;

// The ranges saved values are brought into on load, so that a damaged or hostile save cannot stop
// the game (a hired-collector count of 2^31 spawns workers until memory runs out; 10^6 makes
// every frame take half a second). Counts of hired workers, vehicles and capacities go to their
// caps (which the record itself holds, as hire limits, and which are clamped to the numbers a new
// game has), goods in a store to that store's slots (kMaxStoredGoods for a store the scene does
// not name), plot indexes to the farm's plots, machine stages to 1..3, enumerations to their
// values, levels and counters to 0..kMaxLevel, speeds to their caps, divisors to at least 1.
// Each value moved is logged ("Saved game: <field> = <value> lies outside <low>..<high>; loaded
// as <value>"). Amounts and other numbers read from JSON must be finite: the record reader
// refuses any other, which makes the record unreadable (kept aside, and defaults are used).
//
// The records saved beside GameData (upgrade records, managers, missions, the stored order, the
// tutorial's progress, the prestige index) bring their values in with the same one-value clamps,
// so every clamp logs alike.
struct SavedGameLimits {
    static constexpr int kMaxStoredGoods = 1000;
    static constexpr int kMaxLevel = 1000000;
    static constexpr int kMaxMachineStage = 3;
    static constexpr int kMaxMachines = 16;
    // The most gems or business coins a prestige carries to the next mill (10^15, a thousand
    // million million: far beyond what a player earns, far below what breaks the balances' text).
    static const IdleCurrency kMaxCarried;

    // Plots of the farm (the scene may set its own count).
    int plots = 64;
    // The slots of each store, by the GameData field that saves its count ("farmStorage", …);
    // the scene fills it from its stores.
    std::map<std::string, int, std::less<>> storeSlots;

    // Brings every value of `data` into its range; returns how many values were moved.
    int Clamp(GameData& data) const;

    // One value into low..high (high below low counts as low), logged when moved; true when
    // it was. A NaN float is moved to low.
    static bool ClampInt(std::string_view name, int& value, int low, int high);
    static bool ClampFloat(std::string_view name, float& value, float low, float high);
    // An amount used as a count or a level.
    static bool ClampCount(std::string_view name, IdleCurrency& value, int low, int high);
    // An amount (a reward, a price) into low..high, compared as amounts; true when moved. The
    // log gives the amounts in their saved text form ("0.5#6").
    static bool ClampAmount(std::string_view name, IdleCurrency& value, const IdleCurrency& low,
                            const IdleCurrency& high);
    // Logs a value moved by a rule of its own, in the clamps' words.
    static void LogMoved(std::string_view name, std::string_view value, std::string_view low,
                         std::string_view high, std::string_view loadedAs);
    // Logs a value that could not be used at all ("Saved game: <name> = <value> is not a
    // number the game can use; loaded as <value>").
    static void LogRefused(std::string_view name, std::string_view value, std::string_view loadedAs);
};

}  // namespace lw
