/*
 * Brings a loaded GameData into ranges the game can run with, changing it in place and logging
 * each change. The static clamps handle one value each and report whether they moved it; Clamp
 * walks the record, calls them mostly through a small counting helper and returns the total. Upper
 * bounds come from constants, from the scene's plots and storeSlots, from a freshly built
 * GameData, or from caps in the saved record itself. Those saved caps are clamped first, so the
 * order of the calls in Clamp matters.
 */
#include "core/SavedGameLimits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameData.h"
#include "platform/base/Log.h"

namespace lw {

const IdleCurrency SavedGameLimits::kMaxCarried = IdleCurrency(1e15);

bool SavedGameLimits::ClampInt(std::string_view name, int& value, int low, int high) {
    // std::clamp is undefined when high is below low, so an inverted range shrinks to low alone.
    // With plots at 0, seedingIndex gets the range 0..-1, which is treated as 0..0.
    high = std::max(low, high);
    if (value >= low && value <= high) return false;
    const int clamped = std::clamp(value, low, high);
    Log::Error("Saved game: {} = {} lies outside {}..{}; loaded as {}", name, value, low, high, clamped);
    value = clamped;
    return true;
}

bool SavedGameLimits::ClampFloat(std::string_view name, float& value, float low, float high) {
    high = std::max(low, high);
    if (value >= low && value <= high) return false;
    // NaN fails both comparisons above and so arrives here. std::clamp would hand it back
    // unchanged, because NaN compares neither below low nor above high; it therefore has to be
    // tested for and replaced by low.
    const float clamped = std::isnan(value) ? low : std::clamp(value, low, high);
    Log::Error("Saved game: {} = {} lies outside {}..{}; loaded as {}", name, value, low, high, clamped);
    value = clamped;
    return true;
}

bool SavedGameLimits::ClampCount(std::string_view name, IdleCurrency& value, int low, int high) {
    // The comparison is made in double, before anything is narrowed to int, so an amount far
    // beyond the int range still compares correctly. A fraction inside the range is left as it is:
    // 2.5 in 0..10 stays 2.5.
    const double real = value.RealValue();
    if (real >= low && real <= high) return false;
    const int clamped = real < low ? low : high;
    Log::Error("Saved game: {} = {} lies outside {}..{}; loaded as {}", name, value.ToString(), low, high,
               clamped);
    value = IdleCurrency(clamped);
    return true;
}

bool SavedGameLimits::ClampAmount(std::string_view name, IdleCurrency& value, const IdleCurrency& low,
                                  const IdleCurrency& high) {
    // An inverted range becomes low..low, as in the int and float clamps, and the log shows this
    // corrected top rather than the high passed in.
    const IdleCurrency top = high < low ? low : high;
    if (value >= low && value <= top) return false;
    const IdleCurrency clamped = value < low ? low : top;
    LogMoved(name, value.GetStringForSave(), low.GetStringForSave(), top.GetStringForSave(),
             clamped.GetStringForSave());
    value = clamped;
    return true;
}

// Takes all values as ready text, so a caller can log a type that has no clamp here and still
// match the wording of the other messages.
void SavedGameLimits::LogMoved(std::string_view name, std::string_view value, std::string_view low,
                               std::string_view high, std::string_view loadedAs) {
    Log::Error("Saved game: {} = {} lies outside {}..{}; loaded as {}", name, value, low, high, loadedAs);
}

void SavedGameLimits::LogRefused(std::string_view name, std::string_view value, std::string_view loadedAs) {
    Log::Error("Saved game: {} = {} is not a number the game can use; loaded as {}", name, value, loadedAs);
}

namespace {

// Moves values into ranges and counts the moves.
class Clamper {
public:
    // Running total that Clamp returns; a value already in range adds nothing.
    int moved = 0;

    void Int(const std::string& name, int& value, int low, int high) {
        moved += SavedGameLimits::ClampInt(name, value, low, high) ? 1 : 0;
    }
    void Float(const std::string& name, float& value, float low, float high) {
        moved += SavedGameLimits::ClampFloat(name, value, low, high) ? 1 : 0;
    }
    void Count(const std::string& name, IdleCurrency& value, int low, int high) {
        moved += SavedGameLimits::ClampCount(name, value, low, high) ? 1 : 0;
    }
    template <class E>
    void Enum(const std::string& name, E& value, int low, int high) {
        // ClampInt needs an int to write to, so the value makes a round trip through a local. A
        // number outside the enumeration goes to the nearer end, not to a default: with limits
        // 0..1, a saved 7 becomes 1.
        int number = static_cast<int>(value);
        Int(name, number, low, high);
        value = static_cast<E>(number);
    }
};

}  // namespace

// Changes the record in place. Wherever one saved field bounds another, the bounding field is
// clamped first, so keep that order when adding or moving calls.
int SavedGameLimits::Clamp(GameData& d) const {
    // Holds a new game's values and is only read, as the source of caps that a saved record cannot
    // raise.
    const GameData fresh;
    // The map's std::less<> lets find take the string_view directly, without building a
    // std::string for each lookup.
    const auto StoreSlots = [this](std::string_view field) {
        const auto found = storeSlots.find(field);
        return found == storeSlots.end() ? kMaxStoredGoods : found->second;
    };
    Clamper c;
    constexpr int kGoods = SavedGameLimits::kMaxStoredGoods;
    constexpr int kStage = SavedGameLimits::kMaxMachineStage;

    // A negative balance loads as zero. The ceiling is IdleCurrency::Max, not kMaxCarried, which
    // is no limit on ordinary balances. Clamper has no method for amounts, so the moves are added
    // to its total here.
    for (auto [name, balance] :
         {std::pair{"userMoney", &d.userMoney}, {"userGems", &d.userGems}, {"bizCoins", &d.bizCoins}})
        c.moved += ClampAmount(name, *balance, IdleCurrency(0, 0), IdleCurrency::Max) ? 1 : 0;
    c.Int("qivoMatchLevelNumber", d.qivoMatchLevelNumber, 1, kMaxLevel);
    // Only a list that is too long is changed; a shorter one is not filled up. The cut counts as
    // one move however many entries go: 70 saved plots with plots at 64 lose the last 6 and add 1
    // to the total.
    if (static_cast<int>(d.cottonPlantDatas.size()) > plots) {
        Log::Error("Saved game: cottonPlantDatas holds {} plots, the farm {}; the rest are dropped",
                   d.cottonPlantDatas.size(), plots);
        d.cottonPlantDatas.resize(static_cast<std::size_t>(plots));
        ++c.moved;
    }
    // Runs after the cut, so dropped entries are neither clamped nor logged.
    for (std::size_t i = 0; i < d.cottonPlantDatas.size(); ++i) {
        CottonPlantData& plant = d.cottonPlantDatas[i];
        const std::string at = "cottonPlantDatas[" + std::to_string(i) + "]";
        c.Int(at + ".plantIndex", plant.plantIndex, 0, plots - 1);
        c.Enum(at + ".cottonPlantState", plant.cottonPlantState, 0,
               static_cast<int>(CottonPlantState::Collected));
    }
    c.Int("seedingIndex", d.seedingIndex, 0, plots - 1);

    // Each name serves both as the log text and as the key into storeSlots. A name that differs
    // from the scene's key raises no error; its store just gets the 1000-slot fallback.
    for (auto [name, count] :
         {std::pair{"farmStorage", &d.farmStorage},
          {"cottonFectoryStorage", &d.cottonFectoryStorage},
          {"bobbineMachineInputStorageCount", &d.bobbineMachineInputStorageCount},
          {"bobbineMachineOutputStorageCount", &d.bobbineMachineOutputStorageCount},
          {"bobbineMachine_2_InputStorageCount", &d.bobbineMachine_2_InputStorageCount},
          {"bobbineMachine_2_OutputStorageCount", &d.bobbineMachine_2_OutputStorageCount},
          {"loomStorageCount", &d.loomStorageCount},
          {"loomMachineInputStorage", &d.loomMachineInputStorage},
          {"loomMachineOutputStorage", &d.loomMachineOutputStorage},
          {"loomMachine_2_InputStorage", &d.loomMachine_2_InputStorage},
          {"loomMachine_2_OutputStorage", &d.loomMachine_2_OutputStorage},
          {"loomMachine_3_InputStorage", &d.loomMachine_3_InputStorage},
          {"loomMachine_3_OutputStorage", &d.loomMachine_3_OutputStorage},
          {"whiteClothStorage", &d.whiteClothStorage}})
        c.Int(name, *count, 0, StoreSlots(name));
    // Stages count from 1, so a saved 0 becomes 1.
    for (auto [name, stage] : {std::pair{"bobbineMachineIndex", &d.bobbineMachineIndex},
                               {"bobbineMachine_2_Index", &d.bobbineMachine_2_Index},
                               {"loomMachineIndex", &d.loomMachineIndex},
                               {"loomMachine_2_Index", &d.loomMachine_2_Index},
                               {"loomMachine_3_Index", &d.loomMachine_3_Index}})
        c.Int(name, *stage, 1, kStage);
    c.Int("bobbinActiveMachine", d.bobbinActiveMachine, 1, 2);

    // Farm workers: the hire limits are the new game's, the hired counts within them.
    auto& collector = d.viruradOdiData.farmData.cottonCollector;
    auto& seeder = d.viruradOdiData.farmData.seeder;
    const auto& freshCollector = fresh.viruradOdiData.farmData.cottonCollector;
    const auto& freshSeeder = fresh.viruradOdiData.farmData.seeder;
    const std::string farm = "viruradOdiData.farmData.";
    // The limit must be clamped before the count it bounds. If a new game's limit were 5, a save
    // with totalCollector 900 and purchased 700 would load as 5 and 5; in the reverse order
    // purchased would pass under 900 and stay at 700.
    c.Int(farm + "cottonCollector.totalCollector", collector.totalCollector, 0,
          freshCollector.totalCollector);
    c.Int(farm + "cottonCollector.purchased", collector.purchased, 0, collector.totalCollector);
    c.Int(farm + "cottonCollector.maxLevel", collector.maxLevel, 0, freshCollector.maxLevel);
    c.Int(farm + "cottonCollector.currentLevel", collector.currentLevel, 0, collector.maxLevel);
    // The lower bound is 1, so a zero, negative or NaN productivity loads as 1.
    c.Float(farm + "cottonCollector.productivity", collector.productivity, 1.0f, freshCollector.productivity);
    c.Int(farm + "seeder.totalSeeder", seeder.totalSeeder, 0, freshSeeder.totalSeeder);
    c.Int(farm + "seeder.purchased", seeder.purchased, 0, seeder.totalSeeder);
    // No hire limit applies to this counter, so the general level ceiling bounds it.
    c.Int(farm + "seeder.upgradeCount", seeder.upgradeCount, 0, kMaxLevel);

    // Vehicles and workers: counts within their caps, capacities within theirs, speed levels
    // within their caps, the capacity rules' steps at least 1.
    c.Int("totalFarmTrolly", d.totalFarmTrolly, 0, fresh.totalFarmTrolly);
    c.Int("currentFarmTrolly", d.currentFarmTrolly, 0, d.totalFarmTrolly);
    // At least one loom worker remains after loading, whereas the farm trolly counts above may be
    // 0.
    c.Int("totalLoomWorker", d.totalLoomWorker, 1, fresh.totalLoomWorker);
    c.Int("loomWorkerCount", d.loomWorkerCount, 1, d.totalLoomWorker);
    c.Int("loomworkerTrollyTotalCapacity", d.loomworkerTrollyTotalCapacity, 1,
          fresh.loomworkerTrollyTotalCapacity);
    c.Int("loomWorkerTrollyCapacity", d.loomWorkerTrollyCapacity, 1, d.loomworkerTrollyTotalCapacity);
    c.Int("whiteClothWorkerTrollyTotalCapacity", d.whiteClothWorkerTrollyTotalCapacity, 1,
          fresh.whiteClothWorkerTrollyTotalCapacity);
    c.Int("whiteClothWorkerTrollyCapacity", d.whiteClothWorkerTrollyCapacity, 1,
          d.whiteClothWorkerTrollyTotalCapacity);
    c.Int("packagignWorkerTotalCapacity", d.packagignWorkerTotalCapacity, 1,
          fresh.packagignWorkerTotalCapacity);
    c.Int("packagingWorkerCapacity", d.packagingWorkerCapacity, 1, d.packagignWorkerTotalCapacity);
    // These three capacities are bounded by the general store constant instead of a cap held in
    // the record. Only farmTrollyCapacity may be 0.
    c.Int("trollyCapacityFectory", d.trollyCapacityFectory, 1, kGoods);
    c.Int("farmTrollyCapacity", d.farmTrollyCapacity, 0, kGoods);
    c.Int("bobbineWorkerCapacity", d.bobbineWorkerCapacity, 1, kGoods);
    for (auto [name, step] : {std::pair{"trollyFectoryCapacityAddLimit", &d.trollyFectoryCapacityAddLimit},
                              {"trollyBobbineCpacityAddLimit", &d.trollyBobbineCpacityAddLimit},
                              {"loomWorkerTrollyAddLimit", &d.loomWorkerTrollyAddLimit}})
        c.Int(name, *step, 1, kMaxLevel);
    for (auto [name, level] :
         {std::pair{"trollyFactoryUpgradeCount", &d.trollyFactoryUpgradeCount},
          {"trollyFectoryCapacityAddition", &d.trollyFectoryCapacityAddition},
          {"farmTrollyUpgradeCount", &d.farmTrollyUpgradeCount},
          {"bobbinStorageWorkerLevel", &d.bobbinStorageWorkerLevel},
          {"loomWorkerLevel", &d.loomWorkerLevel},
          {"whiteClothWorkerLevel", &d.whiteClothWorkerLevel},
          {"packagingWorkerLevel", &d.packagingWorkerLevel},
          {"farmTrollyDeliveryTotal", &d.farmTrollyDeliveryTotal},
          {"needTotalCottonBundleDeliver", &d.needTotalCottonBundleDeliver},
          {"packageWorkerTransportedPackage", &d.packageWorkerTransportedPackage},
          {"packageWorkerRequierdPackageTransport", &d.packageWorkerRequierdPackageTransport}})
        c.Int(name, *level, 0, kMaxLevel);
    // These counters are stored as IdleCurrency, not int, so they go through Count, though their
    // range is the same as that of the levels above.
    for (auto [name, counter] : {std::pair{"trollyBobbineCapacityAddition", &d.trollyBobbineCapacityAddition},
                                 {"loomWorkerTrollyAddition", &d.loomWorkerTrollyAddition},
                                 {"whiteClothWorkerTrollyAddition", &d.whiteClothWorkerTrollyAddition},
                                 {"packagignWorkerCapacityAddition", &d.packagignWorkerCapacityAddition}})
        c.Count(name, *counter, 0, kMaxLevel);

    // One worker's or vehicle's speed fields, gathered so that the loop below treats them all in
    // the same order. The pointers refer to fields of `d`, so clamping through them changes the
    // record; freshCap is a copy of the new game's cap. stepName and step are both null where
    // there is no speed step to clamp.
    struct Speed {
        const char* level;
        float* value;
        const char* capName;
        float* cap;
        float freshCap;
        const char* stepName;
        float* step;
    };
    for (const Speed& s :
         {Speed{"trollyFectoryCottonbudeSpeed", &d.trollyFectoryCottonbudeSpeed,
                "trollyfectoryCottonbudeMaxSpeed", &d.trollyfectoryCottonbudeMaxSpeed,
                fresh.trollyfectoryCottonbudeMaxSpeed, "trollyFectoryCottonbudeSpeedAddition",
                &d.trollyFectoryCottonbudeSpeedAddition},
          Speed{"farmTrollySpeed", &d.farmTrollySpeed, "farmTrollyMaxSpeed", &d.farmTrollyMaxSpeed,
                fresh.farmTrollyMaxSpeed, nullptr, nullptr},
          Speed{"bobbineWorkerSpeed", &d.bobbineWorkerSpeed, "bobbineWorkerMaxSpeed",
                &d.bobbineWorkerMaxSpeed, fresh.bobbineWorkerMaxSpeed, "bobbineWorkerSpeedAddidtion",
                &d.bobbineWorkerSpeedAddidtion},
          Speed{"loomWorkerSpeed", &d.loomWorkerSpeed, "loomWorkerMaxSpeed", &d.loomWorkerMaxSpeed,
                fresh.loomWorkerMaxSpeed, "loomWorkerSpeedAddition", &d.loomWorkerSpeedAddition},
          Speed{"whiteClothWorkerSpeed", &d.whiteClothWorkerSpeed, "whiteClothWorkerMaxSpeed",
                &d.whiteClothWorkerMaxSpeed, fresh.whiteClothWorkerMaxSpeed, "whiteClothWorkerAddition",
                &d.whiteClothWorkerAddition},
          Speed{"packagingWorkerSpeed", &d.packagingWorkerSpeed, "packagingWorkerMaxSpeed",
                &d.packagingWorkerMaxSpeed, fresh.packagingWorkerMaxSpeed, "packagingWorkerAddition",
                &d.packagingWorkerAddition}}) {
        // The cap comes first because the level's range is built from it. With a freshCap of 6, a
        // saved cap of 50 and a level of 20 load as 6 and 7; clamping the level first would leave
        // it at 20.
        c.Float(s.capName, *s.cap, 0.0f, s.freshCap);
        // One step past the cap is a level the game reaches (the bobbin-store worker's rule).
        c.Float(s.level, *s.value, 0.0f, *s.cap + 1.0f);
        // The step is held to the new game's cap rather than the saved one, so a saved cap of 0
        // does not force the step to 0.
        if (s.step) c.Float(s.stepName, *s.step, 0.0f, s.freshCap);
    }
    // The lower bound is above zero, so a saved 0, a negative number or NaN loads as 0.1.
    for (auto [name, speed] : {std::pair{"farmTrollyOrignalSpeed", &d.farmTrollyOrignalSpeed},
                               {"whiteClothWorkerOrignalSpeed", &d.whiteClothWorkerOrignalSpeed},
                               {"packagingWorkerOrignalSpeed", &d.packagingWorkerOrignalSpeed}})
        c.Float(name, *speed, 0.1f, 100.0f);

    // Caps the work of the loop below and the number of machines loaded; as with the plots, the
    // cut adds a single move.
    if (static_cast<int>(d.machineDataTests.size()) > kMaxMachines) {
        Log::Error("Saved game: machineDataTests holds {} machines; the first {} are kept",
                   d.machineDataTests.size(), kMaxMachines);
        d.machineDataTests.resize(kMaxMachines);
        ++c.moved;
    }
    for (std::size_t i = 0; i < d.machineDataTests.size(); ++i) {
        MachineDataTest& m = d.machineDataTests[i];
        const std::string at = "machineDataTests[" + std::to_string(i) + "].";
        c.Enum(at + "machineType", m.machineType, 0, 1);
        // loom_3 is used as the highest value, so an enumerator placed after it would be pulled
        // back to loom_3 on load until this bound is changed.
        c.Enum(at + "managerSubType", m.managerSubType, 0, static_cast<int>(ManagerSubType::loom_3));
        c.Int(at + "incomeCurrentlevel", m.incomeCurrentlevel, 1, kMaxLevel);
        // The ceiling lies 25 above that of the current level, so a machine at level 1000000 can
        // still hold a next target above it, up to 1000025.
        c.Int(at + "nextMaxIncomeLevel", m.nextMaxIncomeLevel, 1, kMaxLevel + 25);
        c.Int(at + "levelOptimizationLimit", m.levelOptimizationLimit, 0, kMaxLevel);
        c.Int(at + "nextMaxLevelOptimization", m.nextMaxLevelOptimization, 1, kMaxLevel + 25);
        // Bounded by the limit clamped just above, so it has to come after it; a limit of 0 forces
        // this count to 0.
        c.Count(at + "levelNumberOptimize", m.levelNumberOptimize, 0, m.levelOptimizationLimit);
        c.Count(at + "levelNumberAddition", m.levelNumberAddition, 0, kMaxLevel);
        c.Count(at + "sliderValue", m.sliderValue, 0, kMaxLevel);
        c.Count(at + "sliderValueAddition", m.sliderValueAddition, 0, kMaxLevel);
    }
    // Zero means that the record was left exactly as it was read.
    return c.moved;
}

}  // namespace lw
