#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "currency/IdleCurrency.h"

namespace lw {

class CashCollectOnObject;
class IFarmWorkerStations;
class GameScene;
class MachineIncome;
class UnLockMachine;
class VehiclePurchase;
struct MachineDataTest;

// How the bot plays. Greedy: every few seconds it wakes the sleeping farm trolleys and packaging
// worker with a tap, takes and claims customer orders, claims a completed mission's reward and buys
// the cheapest useful purchase it can afford, collecting store income when that makes the purchase
// affordable or when a machine holds several cycles' pay; while the bobbins waiting for looms fill
// a quarter of the bobbin store or more, the looms are the bottleneck and it buys only for them (the
// next loom, loom upgrades), saving for the next loom when it has none yet.
// Idle: it only collects store income.
enum class SimulationBotKind { Greedy, Idle };

// What a simulated session produced since the bot started. `purchases` counts by kind:
// "hireCollector", "trainCollector", "hireSeeder", "trainSeeder", "farmTrolly", "incomeUpgrade",
// "optimize", "buildLoom".
struct SimulationTally {
    long long bundlesPicked = 0;
    long long bobbinsMade = 0;
    long long clothWoven = 0;
    long long ordersClaimed = 0;
    int missionsClaimed = 0;
    std::map<std::string, int> purchases;
    int tutorialGrants = 0;

    int PurchaseTotal() const;
};

// A bot player for balance runs and benchmarks: it plays a running game scene through the very
// operations the screens call (the farm-worker purchases, the farm-trolley purchase, the machine
// upgrades, building a loom, the store-income sign taps, the order panel's accept and claim, the
// mission reward claim, the wake-up taps), and counts what the stations produce.
//
// Counting reads the stations' own state after every frame, so no station needs a counter of its
// own: bundles picked are the bundles in the farm storage, on the farm trolleys and delivered to
// the factory (farmTrollyDeliveryTotal) together, less that sum at the start; a bobbin or a piece
// of cloth is made whenever its machine's uncollected store income rises (one cycle pays once, and
// a cycle takes seconds, so two never end in one frame); orders are GameData::orderClaimCount.
//
// The tutorial's grants: a new game starts with no money, and the tutorial pays for the first
// purchases (the farm screen in the collector step leaves 150.01 when the money is below 300, the
// seeding step adds the sower's hire price when the money is short, the farm-trolley step adds
// 100, the bobbin-machine step adds 39). While the scene has no tutorial (its index stays 0), the
// greedy bot receives those grants through the money setter just before its first collector, sower,
// trolley and income-upgrade purchases, so the run follows the money a new player has.
// `tally.tutorialGrants` counts them. Useful purchases: farm trolleys and sowers once a collector is
// hired, machine upgrades and looms once a farm trolley carries bundles.
//
// A scene whose economy has no farm-worker placement hook yet (hiring changes the farm record but
// places nobody) gets one from the bot for as long as the bot lives: a hire places one collector or
// sower on the farm, as the farm screen's purchase does.
//
// Make it once the scene has started (the saved state is loaded) and call AfterFrame after each
// frame; it must not outlive the scene. It owns the headless purchase operations it uses.
class SimulationBot {
public:
    static constexpr float kDecisionSeconds = 2.0f;
    // The greedy bot collects a machine's store income once it holds this many cycles' pay.
    static constexpr int kWorthCycles = 5;
    // The bot saves for the next loom while the bobbin store is at least 1 / kLoomNeedDivisor full.
    static constexpr int kLoomNeedDivisor = 4;

    SimulationBot(GameScene& scene, SimulationBotKind kind);
    ~SimulationBot();
    SimulationBot(const SimulationBot&) = delete;
    SimulationBot& operator=(const SimulationBot&) = delete;

    // "greedy" or "idle".
    static std::optional<SimulationBotKind> KindFromName(std::string_view name);

    // Counts what the last frame produced, then acts when a decision is due. `dt` is the frame time.
    void AfterFrame(float dt);

    const SimulationTally& Tally() const { return tally_; }
    // Seconds the bot had played when it built the first loom; none before.
    std::optional<double> FirstLoomSeconds() const { return firstLoomSeconds_; }
    double PlayedSeconds() const { return played_; }

private:
    struct Candidate {
        const char* kind;
        IdleCurrency price;
        std::string machineId;  // for machine purchases
    };
    struct Station {
        std::string machineId;
        MachineIncome* income = nullptr;
        CashCollectOnObject* sign = nullptr;
        IdleCurrency lastStore;
        bool loom = false;
    };

    void Observe();
    void Decide();
    void HandleOrders();
    void ClaimMission();
    // Taps the farm trolleys (through the world buttons) and the packaging worker when asleep.
    void WakeSleepers();
    std::vector<Candidate> Candidates() const;
    bool Buy(const Candidate& c);
    // The bobbin store beside the looms is at least 1 / kLoomNeedDivisor full.
    bool LoomsNeeded() const;
    // The tutorial's grant before the first purchase of `kind`, when the scene has no tutorial.
    void TutorialGrant(const std::string& kind);
    // Taps the sign of every station holding income (at least `minCycles` cycles' pay when > 0).
    void Collect(int minCycles);
    IdleCurrency Money() const;
    IdleCurrency StoredIncome() const;
    MachineDataTest* Record(const std::string& machineId) const;
    long long BundleSum() const;

    GameScene& scene_;
    SimulationBotKind kind_;
    std::unique_ptr<VehiclePurchase> vehicles_;
    std::unique_ptr<UnLockMachine> unlock_;
    std::unique_ptr<IFarmWorkerStations> farmPlacement_;  // installed only when the scene has none
    std::vector<Station> stations_;
    SimulationTally tally_;
    long long bundleBase_ = 0;
    int claimBase_ = 0;
    double played_ = 0.0;
    double nextDecision_ = 0.0;
    std::optional<double> firstLoomSeconds_;
};

}  // namespace lw
