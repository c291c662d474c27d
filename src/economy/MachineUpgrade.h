#pragma once
#include <string>
#include <string_view>

#include "core/Types.h"
#include "currency/IdleCurrency.h"
#include "economy/Types.h"

namespace lw {

class BobbinBaseValidation;
class GameManager;
struct EconomyHooks;
struct GameData;
struct MachineDataTest;

// The two purchases that make a machine earn more: the income upgrade and the optimisation, with
// the model stage changes at optimisation levels 26 and 51. Each pays through the money setter,
// steps a level, multiplies the price, changes the improved value, and then tells the stations,
// the machine screen, the tutorial, the missions and analytics. The machine screen's driver calls
// them for the selected machine; it only offers a purchase the money covers. Owned by the scene's
// EconomyObjects; the game manager and the hooks are not owned.
class MachineUpgrade {
public:
    // The first bobbin machine's fixed factors (its record's own factors are not used).
    static constexpr double kBobbinPriceFactor = 1.0455;
    static constexpr double kBobbinIncomeFactor = 1.0271;

    // The shortest cycle an optimisation reaches, in seconds.
    static constexpr double kShortestCycle = 2.0;
    // "max" in a bulk purchase: as many levels as the money covers (at most kMostAtOnce).
    static constexpr int kBulkMax = -1;
    static constexpr int kMostAtOnce = 1000;

    // What `count` purchases in a row cost and give, as the machine screen shows it before a buy.
    struct Bulk {
        int count = 0;                 // purchases (at least 1 while any is left to buy)
        IdleCurrency total;            // their prices added up
        IdleCurrency incomeAfter;      // income per minute after them
        IdleCurrency processingAfter;  // seconds a cycle after them
    };

    MachineUpgrade(GameManager& manager, const EconomyHooks& hooks);

    // One income upgrade of `m`. `validation` is the machine's upgrade record (may be null); its
    // income counter is shown in the income block. The second bobbin machine follows the first
    // one's price and income rules but has no analytics event and no tutorial reaction.
    void IncomeUpgrade(MachineDataTest& m, const BobbinBaseValidation* validation);
    // One optimisation of `m`. Only the first bobbin machine and the looms change their model.
    // An optimisation never makes the machine slower or earn less: the cycle shortens by the size
    // of the record's processing step (whichever its sign), never below kShortestCycle, and a
    // piece pays one per cent more than before, so the income per minute rises with the speed.
    void Optimize(MachineDataTest& m);

    // The processing and income one optimisation of `m` leads to (what Optimize writes).
    static IdleCurrency OptimizedProcessing(const MachineDataTest& m);
    static IdleCurrency OptimizedIncome(const MachineDataTest& m);
    // The factor an income upgrade applies to the price and to the income.
    static double IncomePriceFactor(const MachineDataTest& m);
    static double IncomeFactor(const MachineDataTest& m);
    // `wanted` income upgrades (or kBulkMax: as many as `money` covers, at least one) in a row.
    static Bulk IncomeBulk(const MachineDataTest& m, int wanted, const IdleCurrency& money);
    // The same for optimisations, never past levelOptimizationLimit (count 0 there) nor past the
    // next evolve level (nextMaxLevelOptimization), where the optimise button pauses.
    static Bulk OptimizeBulk(const MachineDataTest& m, int wanted, const IdleCurrency& money);

    IncomeBlock MakeIncomeBlock(const MachineDataTest& m, const BobbinBaseValidation* validation) const;

    // An optimisation level as a whole number. Levels are sums of IdleCurrency steps whose
    // mantissas carry rounding noise (ten steps of 1 give 9.999999999999998), so the level is
    // rounded to the nearest whole number rather than truncated.
    static int WholeLevel(const IdleCurrency& level);
    // The GameData field holding the model stage of the machine with this id; null for a machine
    // whose model never changes (the second bobbin machine) or an unknown id.
    static int* StageField(GameData& data, std::string_view machineId);
    // "Boobin" or "Loom": the kind's name as the machine screen shows it.
    static const char* KindName(Machines kind);
    // The machine name in capitals followed by " MACHINE".
    static std::string Title(const MachineDataTest& m);

private:
    bool SendsAnalytics(const MachineDataTest& m) const;
    void LogManagerMultiplier(const MachineDataTest& m) const;

    GameManager& manager_;
    const EconomyHooks& hooks_;
};

}  // namespace lw
