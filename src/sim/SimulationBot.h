#pragma once
#include <array>
#include <deque>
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
class SimulationOffers;
class TutorialFollower;
struct MachineDataTest;

// How the bot plays. Greedy: every few seconds it wakes the sleeping farm trolleys and packaging
// worker with a tap, takes and claims customer orders, claims a completed mission's reward, unlocks
// and levels the managers the business coins and cards cover, and spends money. Until the first
// loom is built it buys the cheapest useful purchase it can afford (the opening: farm workers, a
// trolley, the bobbin machine, then loom 1). From then on it buys by payback: each purchase's price
// over the money per minute it adds (a machine's income upgrade adds its income step times the
// share of time the machine works; a loom adds its income when bobbins wait for looms; a fix of
// the chain's slowest station adds a share of what the machines earn), the shortest payback first,
// collecting store income when that makes it affordable, and nothing whose payback is longer than
// kMaxPaybackMinutes — so that it saves, and the money reaches the prestige threshold.
// Greedy and BobbinFirst also accept every visiting investor and take every free time travel.
// Idle: it only collects store income.
// BobbinFirst: a new player who holds the bobbin machine's income upgrade: after the opening the
// tutorial leads (three collectors, one farm trolley, one sower) every coin goes to that upgrade, the store
// income collected for it; loom 1 is built only when no upgrade is affordable. It wakes the
// sleepers and takes orders as the greedy bot does.
enum class SimulationBotKind { Greedy, Idle, BobbinFirst };

// What a simulated session produced since the bot started. `purchases` counts by kind:
// "hireCollector", "trainCollector", "hireSeeder", "trainSeeder", "farmTrolly", "incomeUpgrade",
// "optimize", "buildLoom".
struct SimulationTally {
    long long bundlesPicked = 0;
    long long bobbinsMade = 0;
    long long clothWoven = 0;
    long long ordersClaimed = 0;
    int missionsClaimed = 0;
    // The visiting investors accepted and the free time travels taken, with what each paid, and
    // all the money earned (every rise of the balance) to set them against.
    int vipAccepts = 0;
    double vipMoney = 0.0;
    int timeTravels = 0;
    double timeTravelMoney = 0.0;
    double moneyEarned = 0.0;
    std::map<std::string, int> purchases;
    // Seconds of play at which each milestone was first reached: "firstLoom", "secondLoom",
    // "firstManager" (a manager unlocked), "prestigeReady" (money at the prestige threshold).
    std::map<std::string, double> milestones;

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
// The tutorial leads first, as it leads a new player: while it shows a dialog or a hand the bot
// presses or taps it through the real input path (TutorialFollower), and while the main tutorial
// or a side tutorial runs it does nothing else (a side tutorial for at most a minute); the order
// panel is opened from the HUD for each accept and claim, as a player does. Useful purchases: farm trolleys
// and sowers once a collector is hired, machine upgrades and looms once a farm trolley carries bundles.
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
    // Purchases that take longer than this to pay for themselves are not made.
    static constexpr double kMaxPaybackMinutes = 150.0;
    // A machine's working share is measured over this window.
    static constexpr double kUtilisationWindowSeconds = 300.0;
    // How often the bot looks at the screens that offer managers.
    static constexpr double kManagerLookSeconds = 60.0;
    // Game seconds the bot follows a side tutorial's dialog or hand before it plays on anyway.
    static constexpr double kSideTutorialPatience = 60.0;
    // Seconds a control may cover the shown hand before the bot closes its own screen.
    static constexpr double kCoveredHandSeconds = 1.0;
    // The bobbin-first bot's opening, as the tutorial leads it.
    static constexpr int kOpeningCollectors = 3;

    SimulationBot(GameScene& scene, SimulationBotKind kind);
    ~SimulationBot();
    SimulationBot(const SimulationBot&) = delete;
    SimulationBot& operator=(const SimulationBot&) = delete;

    // "greedy", "idle" or "bobbin-first".
    static std::optional<SimulationBotKind> KindFromName(std::string_view name);

    // Counts what the last frame produced, then acts when a decision is due. `dt` is the frame time.
    void AfterFrame(float dt);

    const SimulationTally& Tally() const { return tally_; }
    // Seconds the bot had played when it built the first loom; none before.
    std::optional<double> FirstLoomSeconds() const;
    double PlayedSeconds() const { return played_; }

private:
    struct Candidate {
        const char* kind;
        IdleCurrency price;
        std::string machineId;       // for machine purchases
        double gainPerMinute = 0.0;  // money per minute it adds (payback phase)
        int tab = 0;                 // the vehicle screen's tab, for vehicle purchases
    };
    enum class OpenScreen { None, Farm, Vehicles, Machine };
    struct Station {
        std::string machineId;
        MachineIncome* income = nullptr;
        CashCollectOnObject* sign = nullptr;
        long long lastCycles = 0;  // the machine's cycles paid when last looked at
        bool loom = false;
        std::deque<double> cycleTimes;  // when its recent cycles ended
    };

    void Observe();
    void CountTutorialTap(const std::string& target);
    std::array<int, 4> PurchaseCounts() const;
    bool TutorialPurchaseDone(const std::string& kind) const;
    void Decide();
    void DecideBobbinFirst();
    void HandleOrders();
    void CloseTutorialPanels();
    void ClaimMission();
    // Taps the farm trolleys (through the world buttons) and the packaging worker when asleep.
    void WakeSleepers();
    std::vector<Candidate> Candidates() const;
    // Adds each candidate's money per minute, for the payback phase.
    void EstimateGains(std::vector<Candidate>& candidates) const;
    // The share of the last window in which the machine worked (0..1).
    double Utilisation(const std::string& machineId) const;
    // What the built machines earn per minute, as they work now.
    double EarningPerMinute() const;
    // Money earned per minute over the last window, from every source (store income collected,
    // picking and sowing, orders, missions).
    double EarnedPerMinute() const;
    // Unlocks or levels every manager the balances cover.
    void BuyManagers();
    // Opens the screens that offer managers (they are offered once shown).
    void LookAtManagers();
    void CloseScreen();
    void Milestone(const char* name);
    bool Buy(const Candidate& c);
    // The bobbin store beside the looms is at least 1 / kLoomNeedDivisor full.
    bool LoomsNeeded() const;
    // Taps the sign of every station holding income (at least `minCycles` cycles' pay when > 0).
    void Collect(int minCycles);
    IdleCurrency Money() const;
    IdleCurrency StoredIncome() const;
    MachineDataTest* Record(const std::string& machineId) const;
    long long BundleSum() const;

    GameScene& scene_;
    SimulationBotKind kind_;
    OpenScreen openScreen_ = OpenScreen::None;
    double nextManagerLook_ = 0.0;
    std::optional<double> sideShownSince_;                // when the side tutorial's dialog or hand came
    std::optional<double> handCoveredSince_;              // when a control began to cover the shown hand
    std::unique_ptr<IFarmWorkerStations> farmPlacement_;  // installed only when the scene has none
    std::unique_ptr<SimulationOffers> offers_;
    std::unique_ptr<TutorialFollower> follower_;
    const char* pendingTutorialPurchase_ = nullptr;  // what the last tutorial tap should buy
    std::array<int, 4> tutorialSnapshot_{};
    std::vector<Station> stations_;
    SimulationTally tally_;
    long long bundleBase_ = 0;
    int claimBase_ = 0;
    double played_ = 0.0;
    double nextDecision_ = 0.0;
    IdleCurrency lastMoney_;
    double earned_ = 0.0;                              // money earned since the start
    std::deque<std::pair<double, double>> earnedLog_;  // (seconds, earned_) once a decision
};

}  // namespace lw
