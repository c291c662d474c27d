/*
 * Plays the game without a person, pressing the same screens, signs and panels a player would.
 * AfterFrame drives it once a frame: Observe brings the tally up to date, the tutorial follower
 * gets the first move, and at a fixed interval Decide collects, handles orders and buys.
 * Candidates lists what could be bought, EstimateGains puts a gain per minute on those that would
 * help, and Buy opens the matching screen and presses its button. The tally is measured against
 * baselines taken in the constructor, so the bot must be created after the scene is built.
 */
#include "sim/SimulationBot.h"

#include <algorithm>

#include "content/EconomyBuilder.h"
#include "content/FactoryBuilder.h"
#include "content/FarmScreenBuilder.h"
#include "content/GameScene.h"
#include "content/MachineScreenBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/VehicleScreenBuilder.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "core/StationTable.h"
#include "core/TutorialGuides.h"
#include "economy/EconomyObjects.h"
#include "economy/FarmWorkerPurchase.h"
#include "economy/MachineUpgrade.h"
#include "economy/PrestigeManager.h"
#include "economy/UpgradeRecordSet.h"
#include "managers/AllManager.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/TrollyManager.h"
#include "meta/CreateCutomerOrder.h"
#include "meta/CustomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/Mission.h"
#include "meta/MissionObjects.h"
#include "meta/Missions.h"
#include "meta/OrderStatus.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/CashCollectOnObject.h"
#include "production/CashCollectWorldButtonManager.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CropPlayerManager.h"
#include "production/LoomMachine.h"
#include "production/MachineIncome.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "production/SeederManager.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "screens/MachineScreenObjects.h"
#include "screens/MachineView.h"
#include "screens/ScreenObjects.h"
#include "screens/VehiclePurchase.h"
#include "screens/VehicleScreenObjects.h"
#include "screens/WorldButtonManager.h"
#include "sim/SimulationOffers.h"
#include "sim/TutorialFollower.h"

namespace lw {
namespace {

// Places one hired collector or sower on the farm (the farm stations' hire placement).
class FarmPlacement : public IFarmWorkerStations {
public:
    explicit FarmPlacement(ProductionObjects& production) : production_(production) {}
    void PlaceCollector() override {
        if (production_.cropPlayerManager) production_.cropPlayerManager->SpawnPlayer(0);
    }
    void PlaceSeeder() override {
        if (production_.seederManager) production_.seederManager->SpawnPlayer(0);
    }

private:
    ProductionObjects& production_;
};

const char* const kFirstBobbin = StationTable::Key(StationId::bobbin_1);

CashCollectFrom SignOf(const std::string& machineId) {
    const StationEntry* station = StationTable::Find(machineId);
    return station ? CashCollectWorldButtonManager::SignOf(station->id) : CashCollectFrom::none;
}

}  // namespace

int SimulationTally::PurchaseTotal() const {
    int total = 0;
    for (const auto& [kind, count] : purchases) total += count;
    return total;
}

std::optional<SimulationBotKind> SimulationBot::KindFromName(std::string_view name) {
    if (name == "greedy") return SimulationBotKind::Greedy;
    if (name == "idle") return SimulationBotKind::Idle;
    if (name == "bobbin-first") return SimulationBotKind::BobbinFirst;
    return std::nullopt;
}

SimulationBot::SimulationBot(GameScene& scene, SimulationBotKind kind)
    : scene_(scene), kind_(kind), follower_(std::make_unique<TutorialFollower>(scene)) {
    GameManager& manager = *scene.gameManager;
    ProductionObjects* production = FindProductionObjects(scene);

    // Without a mill the station list stays empty: the utilisation figures are then 0 and Collect
    // has nothing to tap.
    if (MillObjects* mill = FindMillObjects(scene)) {
        std::vector<MachineIncome*> incomes;
        for (auto& m : mill->bobbinMachines)
            if (m) incomes.push_back(&m->income);
        for (auto& l : mill->looms)
            if (l) incomes.push_back(&l->income);
        for (MachineIncome* income : incomes) {
            Station s;
            s.machineId = income->machineId;
            s.income = income;
            // rfind with position 0 can match only at the start, so this is a prefix test:
            // "loom_1" is a loom, "my_loom" would not be.
            s.loom = s.machineId.rfind("loom", 0) == 0;
            for (auto& sign : mill->cashCollectOnObjects)
                if (sign && sign->cashCollectFrom == SignOf(s.machineId)) s.sign = sign.get();
            // Cycles paid before the bot existed, as in a continued game, are not to be counted.
            s.lastCycles = income->cyclesPaid;
            stations_.push_back(std::move(s));
        }
    }
    // Purchased farm workers are placed through this hook. The bot fills it only when it is empty,
    // so a placement the scene has installed stays in charge.
    if (EconomyObjects* economy = FindEconomyObjects(scene); economy && !economy->hooks.farm && production) {
        farmPlacement_ = std::make_unique<FarmPlacement>(*production);
        economy->hooks.farm = farmPlacement_.get();
    }
    offers_ = std::make_unique<SimulationOffers>(scene);
    // Starting points for the tally: Observe reports differences from these, so stock and money
    // already in the save do not count as the bot's work.
    bundleBase_ = BundleSum();
    lastMoney_ = Money();
    claimBase_ = manager.Database().gameData.orderClaimCount;
}

SimulationBot::~SimulationBot() {
    if (!farmPlacement_) return;
    // The hook holds a raw pointer to the bot's own placement, which dies with the bot; a
    // placement installed since by someone else is left in the hook.
    if (EconomyObjects* economy = FindEconomyObjects(scene_);
        economy && economy->hooks.farm == farmPlacement_.get())
        economy->hooks.farm = nullptr;
}

IdleCurrency SimulationBot::Money() const { return scene_.gameplayView->income(); }

MachineDataTest* SimulationBot::Record(const std::string& machineId) const {
    for (MachineDataTest& m : scene_.gameDatabase->gameData.machineDataTests)
        if (m.machineId == machineId) return &m;
    return nullptr;
}

long long SimulationBot::BundleSum() const {
    const GameData& data = scene_.gameDatabase->gameData;
    // Sums the farm store, the delivered total and the bundles on the way, so a bundle changing
    // places leaves the result level. With 3 stored, 2 on the way and 10 delivered it is 15; once
    // the 2 arrive it is 3 + 0 + 12, still 15. Widening the first operand makes the whole sum long
    // long.
    long long sum = static_cast<long long>(data.farmStorage) + data.farmTrollyDeliveryTotal;
    if (ProductionObjects* production = FindProductionObjects(scene_);
        production && production->farmTrollyHandler)
        sum += production->farmTrollyHandler->cottonBundleOnWayCount;
    return sum;
}

// A purchase the tutorial's hand led to counts like the bot's own.
void SimulationBot::CountTutorialTap(const std::string& target) {
    static const std::map<std::string, const char*> kKinds = {{"CollectorHireButton", "hireCollector"},
                                                              {"SeederHireButton", "hireSeeder"},
                                                              {"FarmTrollyPurchaseButton", "farmTrolly"},
                                                              {"MachineIncomeButton", "incomeUpgrade"}};
    // Only the buttons in the table are purchases. The tap is not counted yet: the counts are kept
    // as they stand now, and Observe waits for one to rise. A later purchase tap replaces one that
    // is still pending.
    if (const auto it = kKinds.find(target); it != kKinds.end()) {
        pendingTutorialPurchase_ = it->second;
        tutorialSnapshot_ = PurchaseCounts();
    }
}

// Collectors, seeders and farm trolleys bought, and the income levels of every machine.
std::array<int, 4> SimulationBot::PurchaseCounts() const {
    const GameData& d = scene_.gameDatabase->gameData;
    int levels = 0;
    for (const MachineDataTest& m : d.machineDataTests) levels += m.incomeCurrentlevel;
    // TutorialPurchaseDone picks from this array by position, so the order here and its indexes
    // must change together.
    return {d.viruradOdiData.farmData.cottonCollector.purchased, d.viruradOdiData.farmData.seeder.purchased,
            d.currentFarmTrolly, levels};
}

bool SimulationBot::TutorialPurchaseDone(const std::string& kind) const {
    const std::array<int, 4> now = PurchaseCounts();
    // Kinds other than the first three fall to index 3, the sum of income levels over all
    // machines: 4 at the tap and 5 now means the upgrade went through.
    const std::size_t i = kind == "hireCollector" ? 0
                          : kind == "hireSeeder"  ? 1
                          : kind == "farmTrolly"  ? 2
                                                  : 3;
    return now[i] > tutorialSnapshot_[i];
}

void SimulationBot::Observe() {
    // The purchase a tutorial tap asked for, once the press was released and the record changed.
    if (pendingTutorialPurchase_ && TutorialPurchaseDone(pendingTutorialPurchase_)) {
        ++tally_.purchases[pendingTutorialPurchase_];
        pendingTutorialPurchase_ = nullptr;
    }
    if (scene_.gameDatabase->gameData.loomMachineUnlock_1) Milestone("firstLoom");
    const IdleCurrency money = Money();
    // Only rises are added, so spending never lowers the total: 100, 130, 90, 95 on successive
    // frames earns 30 + 5 = 35. Income and spending inside one frame are seen as their net change.
    if (lastMoney_ < money) earned_ += (money - lastMoney_).RealValue();
    lastMoney_ = money;
    tally_.bundlesPicked = BundleSum() - bundleBase_;
    tally_.ordersClaimed = scene_.gameDatabase->gameData.orderClaimCount - claimBase_;
    offers_->Observe();
    tally_.vipAccepts = offers_->vipAccepts;
    tally_.vipMoney = offers_->vipMoney;
    tally_.timeTravels = offers_->timeTravels;
    tally_.timeTravelMoney = offers_->timeTravelMoney;
    tally_.moneyEarned = earned_;
    for (Station& s : stations_) {
        // Counted by cycles paid, not by the store growing: a manager collects as it is paid.
        for (; s.lastCycles < s.income->cyclesPaid; ++s.lastCycles) {
            ++(s.loom ? tally_.clothWoven : tally_.bobbinsMade);
            // Each cycle is stamped with the time it was noticed; several paid within one frame
            // get one stamp each, all equal. Utilisation counts these stamps.
            s.cycleTimes.push_back(played_);
        }
        while (!s.cycleTimes.empty() && s.cycleTimes.front() < played_ - kUtilisationWindowSeconds)
            s.cycleTimes.pop_front();
    }
}

void SimulationBot::AfterFrame(float dt) {
    played_ += dt;
    // Comes before the tutorial steps because those may return early, and the tally has to advance
    // on those frames too.
    Observe();
    // The tutorial leads: its dialogs and hands first, and nothing else while its main steps run.
    const std::optional<std::string> tapped = follower_->Step();
    if (tapped) CountTutorialTap(*tapped);
    if (follower_->MainTutorialRunning() || tapped) return;
    // A side tutorial is followed before anything else, unless it waits for what the bot does
    // (an order to come, a panel to close) longer than a player would look at it.
    if (scene_.tutorialGuides &&
        (scene_.tutorialGuides->DialogGuide() || scene_.tutorialGuides->ShownHand())) {
        if (!sideShownSince_) sideShownSince_ = played_;
        // Its own screen left open over what the hand shows goes, once that has lasted a moment
        // (a press the hand asked for may still be running on that very screen).
        if (!follower_->ShownHandCovered())
            handCoveredSince_.reset();
        else if (!handCoveredSince_)
            handCoveredSince_ = played_;
        else if (played_ - *handCoveredSince_ > kCoveredHandSeconds)
            CloseScreen();
        // Within the patience limit the bot waits; past it, the code runs on to a normal decision
        // although the guide is still showing, which is how the thing it waits for can happen.
        if (played_ - *sideShownSince_ < kSideTutorialPatience) return;
    } else {
        sideShownSince_.reset();
    }
    // The small tolerance covers rounding in the summed frame times, which could otherwise land
    // just below the due time and delay the decision by a frame.
    if (played_ + 1e-9 < nextDecision_) return;
    // Counted from now rather than from the missed due time, so a long tutorial is not followed by
    // a burst of catch-up decisions.
    nextDecision_ = played_ + kDecisionSeconds;
    if (!sideShownSince_) CloseTutorialPanels();
    Decide();
}

std::optional<double> SimulationBot::FirstLoomSeconds() const {
    const auto it = tally_.milestones.find("firstLoom");
    if (it == tally_.milestones.end()) return std::nullopt;
    return it->second;
}

// emplace does nothing when the name exists, so only the first time is kept. Callers can therefore
// report a milestone as often as they like, as Observe does for the first loom.
void SimulationBot::Milestone(const char* name) { tally_.milestones.emplace(name, played_); }

void SimulationBot::Decide() {
    // The idle bot takes whatever the signs hold and never buys or accepts anything by its own
    // decision.
    if (kind_ == SimulationBotKind::Idle) {
        Collect(0);
        return;
    }
    if (kind_ == SimulationBotKind::BobbinFirst) {
        DecideBobbinFirst();
        return;
    }
    // History for EarnedPerMinute, one entry per greedy decision. The newest entry is never
    // removed, so front and back stay valid.
    earnedLog_.emplace_back(played_, earned_);
    while (earnedLog_.size() > 1 && earnedLog_.front().first < played_ - kUtilisationWindowSeconds)
        earnedLog_.pop_front();
    CloseScreen();
    WakeSleepers();
    HandleOrders();
    ClaimMission();
    offers_->Take();
    if (played_ >= nextManagerLook_) {
        nextManagerLook_ = played_ + kManagerLookSeconds;
        LookAtManagers();
    }
    BuyManagers();
    if (Money() + StoredIncome() >= scene_.gameManager->GetPrestigeUpdateValue()) Milestone("prestigeReady");

    std::vector<Candidate> candidates = Candidates();
    const Candidate* choice = nullptr;
    if (!FirstLoomSeconds()) {
        // The opening: the cheapest useful purchase, only for the looms once bobbins wait.
        std::erase_if(candidates,
                      [](const Candidate& c) { return std::string_view(c.kind) == "vehicleUpgrade"; });
        // Farm and vehicle purchases carry no machine id, so this filter removes them along with
        // the bobbin machine's upgrades. If the loom is not affordable yet, the bot saves for it.
        if (LoomsNeeded()) {
            std::erase_if(candidates, [](const Candidate& c) { return c.machineId.rfind("loom", 0) != 0; });
        }
        if (!candidates.empty())
            choice =
                &*std::min_element(candidates.begin(), candidates.end(),
                                   [](const Candidate& a, const Candidate& b) { return a.price < b.price; });
    } else {
        EstimateGains(candidates);
        // Starting from the limit instead of infinity rules out anything that takes longer to pay
        // back. A price of 600 with a gain of 50 a minute pays back in 12 minutes and beats 900
        // with 60, which needs 15. On a tie the earlier candidate stays.
        double best = kMaxPaybackMinutes;
        for (const Candidate& c : candidates) {
            if (c.gainPerMinute <= 0.0) continue;
            const double payback = c.price.RealValue() / c.gainPerMinute;
            if (payback < best) {
                best = payback;
                choice = &c;
            }
        }
    }
    if (choice) {
        if (choice->price <= Money()) {
            Buy(*choice);
            return;
        }
        // Enough money exists once the signs are emptied, so all are tapped, even small stores. If
        // the money has still not arrived, the purchase waits for a later decision.
        if (choice->price <= Money() + StoredIncome()) {
            Collect(0);
            if (choice->price <= Money()) Buy(*choice);
            return;
        }
    }
    // Nothing to buy, or the choice is still too dear: the bot saves for it instead of taking
    // something cheaper, and taps only the signs that hold at least kWorthCycles cycles of pay.
    Collect(kWorthCycles);
}

void SimulationBot::DecideBobbinFirst() {
    CloseScreen();
    WakeSleepers();
    HandleOrders();
    ClaimMission();
    offers_->Take();
    Collect(0);
    const std::vector<Candidate> candidates = Candidates();
    // An empty machineId matches any machine. The result points into `candidates`, or is null when
    // that purchase is not on offer.
    const auto find = [&](std::string_view kind, std::string_view machineId = {}) -> const Candidate* {
        for (const Candidate& c : candidates)
            if (c.kind == kind && (machineId.empty() || c.machineId == machineId)) return &c;
        return nullptr;
    };
    const auto& farm = scene_.gameDatabase->gameData.viruradOdiData.farmData;
    const Candidate* choice = nullptr;
    // A fixed script: each step blocks those after it until it is done, even when it is too dear.
    // The exception is the first bobbin machine's income upgrade, which is taken when affordable
    // and otherwise gives way to loom_1. Once loom_1 is unlocked it is no longer a candidate, and
    // only the upgrade remains.
    if (farm.cottonCollector.purchased < kOpeningCollectors)
        choice = find("hireCollector");
    else if (scene_.gameDatabase->gameData.currentFarmTrolly < 1)
        choice = find("farmTrolly");
    else if (farm.seeder.purchased < 1)
        choice = find("hireSeeder");
    else if (const Candidate* upgrade = find("incomeUpgrade", kFirstBobbin);
             upgrade && upgrade->price <= Money())
        choice = upgrade;
    else
        choice = find("buildLoom", StationTable::Key(StationId::loom_1));
    if (choice && choice->price <= Money()) Buy(*choice);
}

double SimulationBot::Utilisation(const std::string& machineId) const {
    for (const Station& s : stations_) {
        if (s.machineId != machineId) continue;
        const MachineDataTest* record = s.income->Record();
        if (!record) return 0.0;
        // Early on, the time played so far is shorter than the full window and is used instead, or
        // a young game would look idle.
        const double window = std::min(played_, kUtilisationWindowSeconds);
        if (window <= 0.0) return 0.0;
        // Cycles counted in the window times the present cycle length: 12 cycles of 4 s in a 60 s
        // window give 48 / 60 = 0.8. Cycles finished before an optimisation are also taken at the
        // new length, and the clamp keeps the result a fraction.
        const double busy = static_cast<double>(s.cycleTimes.size()) * record->processing.RealValue();
        return std::clamp(busy / window, 0.0, 1.0);
    }
    return 0.0;
}

double SimulationBot::EarningPerMinute() const {
    double sum = 0.0;
    // Treats a record's income as the pay of a minute of full work: 200 at a utilisation of 0.5
    // adds 100. Locked machines add nothing.
    for (const Station& s : stations_)
        if (const MachineDataTest* record = s.income->Record(); record && record->isUnLock)
            sum += record->income.RealValue() * Utilisation(s.machineId);
    return sum;
}

double SimulationBot::EarnedPerMinute() const {
    if (earnedLog_.size() < 2) return 0.0;
    const double span = earnedLog_.back().first - earnedLog_.front().first;
    // Slope between the oldest and newest entry, turned from seconds to minutes: 1000 at 60 s and
    // 1600 at 180 s give 600 * 60 / 120 = 300. Unlike EarningPerMinute it is measured from the
    // money itself, so orders count too.
    return span > 0.0 ? (earnedLog_.back().second - earnedLog_.front().second) * 60.0 / span : 0.0;
}

// Gains in money per minute. A machine that works most of the time is the chain's slowest
// station: optimising it (a shorter cycle) lets the whole chain make that much more. The farm's
// purchases and the trolley help when the bobbin machine waits for cotton.
void SimulationBot::EstimateGains(std::vector<Candidate>& candidates) const {
    constexpr double kBusy = 0.85;
    // Most of the money comes with the goods (store income and orders): a faster chain earns it
    // faster.
    const double earning = std::max(EarningPerMinute(), EarnedPerMinute());
    const GameData& data = scene_.gameDatabase->gameData;
    // The bobbin machine is idle a good part of the time and its cotton store is nearly empty; a
    // full store would mean the holdup is elsewhere.
    const bool farmStarved = Utilisation(kFirstBobbin) < 0.6 && data.cottonFectoryStorage < 2;
    for (Candidate& c : candidates) {
        const std::string kind = c.kind;
        const MachineDataTest* m = c.machineId.empty() ? nullptr : Record(c.machineId);
        if (kind == "incomeUpgrade" && m) {
            const double factor =
                m->machineId == kFirstBobbin ? MachineUpgrade::kBobbinIncomeFactor : m->incomeMultiplier;
            // Only the added share of income counts, scaled by how much the machine works: 100
            // with a factor of 1.2 at 0.5 utilisation gains 100 * 0.2 * 0.5 = 10.
            c.gainPerMinute = m->income.RealValue() * (factor - 1.0) * Utilisation(m->machineId);
        } else if (kind == "optimize" && m) {
            const double p = m->processing.RealValue();
            // The addition has to be negative to shorten the cycle. The test below drops one that
            // does not, and also a next length of 0 or less, which would break the division. From
            // 10 s to 8 s at 400 a minute the gain is 400 * 2 / 8 = 100.
            const double next = p + m->processingAddition.RealValue();
            if (Utilisation(m->machineId) >= kBusy && next > 0.0 && next < p)
                c.gainPerMinute = earning * (p - next) / next;
        } else if (kind == "buildLoom" && m) {
            // While bobbins wait, another loom weaves them: the cloth, and its orders, come faster.
            c.gainPerMinute = m->income.RealValue() + (LoomsNeeded() ? earning * 0.5 : 0.0);
        } else if (kind == "vehicleUpgrade") {
            // A carrier is the slowest station when the goods it takes pile up before it and the
            // station it feeds waits.
            const bool backlog =
                (c.tab == 1 && data.cottonFectoryStorage >= 6 && data.bobbineMachineInputStorageCount < 2) ||
                (c.tab == 2 && data.bobbineMachineOutputStorageCount >= 5 && data.loomStorageCount < 4) ||
                (c.tab == 3 && data.loomStorageCount >= 8 && data.loomMachineInputStorage < 2) ||
                (c.tab == 4 && data.loomMachineOutputStorage >= 3);
            if (backlog) c.gainPerMinute = earning * 0.1;
        } else if (farmStarved) {
            // Hires, training and the farm trolley share one estimate, so price alone decides
            // between them.
            c.gainPerMinute = earning * 0.2;
        }
    }
}

void SimulationBot::BuyManagers() {
    ManagerObjects* objects = FindManagerObjects(scene_);
    if (!objects || !objects->managerHandler || !objects->managerUpdateHandler) return;
    ManagerUpdateHandler& panel = *objects->managerUpdateHandler;
    if (panel.IsOpen()) return;
    const IdleCurrency coins = scene_.gameplayView->bizCoin();
    auto affordable = [&](const ManagerCommanData& c) {
        return c.isActive && c.currentCardTotal >= c.requiredCard && IdleCurrency(c.requiredBizCoin) <= coins;
    };
    for (MachineWorkerManager* m : objects->managerHandler->machineWorkerManagers) {
        if (!m || !affordable(m->managerCommanData)) continue;
        panel.SetMachineWorkerManager(m);
        panel.UpdateMachineManager();
        panel.Hide();
        tally_.purchases["manager"] += 1;
        Milestone("firstManager");
        // One manager a decision: `coins` was read before this purchase and would be out of date
        // for the next.
        return;
    }
    for (TrollyManager* m : objects->managerHandler->trollyManagers) {
        if (!m || !affordable(m->managerCommanData)) continue;
        panel.SetTrollyManager(m);
        panel.UpdateTrollyManager();
        panel.Hide();
        tally_.purchases["manager"] += 1;
        Milestone("firstManager");
        return;
    }
}

bool SimulationBot::LoomsNeeded() const {
    const MillObjects* mill = FindMillObjects(scene_);
    if (!mill || !mill->bobbinStorageWorker) return false;
    const BobbinStorageWorker& store = *mill->bobbinStorageWorker;
    // Compares fractions without division: with a divisor of 2 and a capacity of 10, 5 stored
    // bobbins are enough. The capacity test matters because 0 >= 0 would otherwise report a need.
    return store.capacity > 0 && store.currentStorage * kLoomNeedDivisor >= store.capacity;
}

void SimulationBot::WakeSleepers() {
    ProductionObjects* production = FindProductionObjects(scene_);
    ScreenObjects* screens = FindScreenObjects(scene_);
    if (production && production->farmTrollyHandler && production->farmTrollyHandler->isTrollySleeping &&
        screens && screens->worldButtonManager)
        screens->worldButtonManager->ButtonClicked("", Machines::CottonBundleWorker, nullptr);
    // The packaging worker's tap goes to the worker itself: it answers whether it was asleep.
    MillObjects* mill = FindMillObjects(scene_);
    if (mill && mill->packagingWorker && !mill->packagingWorker->CheckIsAwake())
        mill->packagingWorker->WakeOnTap();
}

void SimulationBot::ClaimMission() {
    MissionObjects* missions = FindMissionObjects(scene_);
    if (!missions || !missions->mission) return;
    const Missions* current = missions->mission->currentMission;
    // isCollected stops a finished mission from being claimed and tallied a second time on the
    // next decision.
    if (!current || !current->isComplete || current->isCollected) return;
    missions->mission->OnClickClaimReward();
    tally_.missionsClaimed += 1;
}

// Orders as a player handles them: one decision taps the HUD's order button when there is an order
// to accept or to claim, the next accepts or claims it in the open panel and closes the panel (its
// closing after the first claim is when the manager tutorial comes).
void SimulationBot::HandleOrders() {
    MetaObjects* meta = FindMetaObjects(scene_);
    if (!meta || !meta->orderStatus) return;
    OrderStatus& panel = *meta->orderStatus;
    if (!panel.customerOrder) return;
    const OrderStatusType order = panel.customerOrder->orderStatusType;
    // The panel's status and the order's own status are both checked: the panel can read Completed
    // while the order is already claimed.
    const bool claim =
        panel.orderStatusType == OrderStatusType::Completed && order != OrderStatusType::OrderClaim;
    const bool accept = panel.orderStatusType == OrderStatusType::CountDown &&
                        order == OrderStatusType::WaitForResponse &&
                        !(meta->createCutomerOrder && meta->createCutomerOrder->IsCountingDown());
    // Opening the panel uses up this decision, and happens only if the HUD button is visible, as a
    // player would need it to be. The next decision finds the panel open and continues below.
    if (!panel.IsOpen()) {
        const Widget* button = scene_.gameplayView->FindDescendant("OrderButton");
        if ((claim || accept) && button && button->IsActiveInHierarchy()) panel.OnClickOpenOrderStatus();
        return;
    }
    if (claim)
        panel.OnClickClaimOrder();
    else if (accept)
        panel.OnClickAccept();
    // Also reached when there is nothing to claim or accept, so a panel that was left open gets
    // closed.
    panel.OnClickClose();
}

// Panels a side tutorial opened and left open (the manager list and a manager's card, the prestige
// panel) are closed once the tutorial has nothing more to show, as a player would.
void SimulationBot::CloseTutorialPanels() {
    if (ManagerObjects* objects = FindManagerObjects(scene_)) {
        if (objects->managerUpdateHandler && objects->managerUpdateHandler->IsOpen())
            objects->managerUpdateHandler->Hide();
        if (objects->allManager && objects->allManager->IsOpen()) objects->allManager->Hide();
    }
    if (EconomyObjects* economy = FindEconomyObjects(scene_);
        economy && economy->prestigeManager && economy->prestigeManager->prestigePanelShown)
        economy->prestigeManager->OnClickCancelPrestige();
}

std::vector<SimulationBot::Candidate> SimulationBot::Candidates() const {
    std::vector<Candidate> out;
    const GameManager& manager = *scene_.gameManager;
    const GameData& data = scene_.gameDatabase->gameData;
    const auto& farm = data.viruradOdiData.farmData;
    // Useful: a purchase that can change what the chain produces now. Farm trolleys and sowers
    // wait for a collector, the bobbin machine's upgrades and the looms for a farm trolley.
    const bool collecting = farm.cottonCollector.purchased > 0;
    const bool feeding = collecting && data.currentFarmTrolly > 0;
    if (manager.CheckRemainingCollector() > 0)
        out.push_back({"hireCollector", farm.cottonCollector.basePrice, {}});
    if (collecting && manager.CollectorRemainingLevel() > 0)
        out.push_back({"trainCollector", farm.cottonCollector.updateBasePrice, {}});
    if (collecting && farm.seeder.purchased < farm.seeder.totalSeeder)
        out.push_back({"hireSeeder", farm.seeder.hirebasePrice, {}});
    if (farm.seeder.purchased > 0) out.push_back({"trainSeeder", farm.seeder.trainBasePrice, {}});
    if (collecting && data.currentFarmTrolly < data.totalFarmTrolly)
        out.push_back({"farmTrolly", data.farmTrollyCurrency, {}, 0.0, 0});
    // Until cotton is picked and carried, nothing further down the chain can pay off, so the list
    // ends with the farm.
    if (!feeding) return out;
    if (const VehicleScreenObjects* vehicles = FindVehicleScreenObjects(scene_);
        vehicles && vehicles->vehiclePurchase) {
        // These tab numbers are shared with Buy's switch and the backlog tests in EstimateGains; a
        // change must be made in all three.
        for (int tab = 1; tab <= 4; ++tab)
            out.push_back({"vehicleUpgrade", vehicles->vehiclePurchase->GetUpgradePrice(tab), {}, 0.0, tab});
    }
    for (const MachineDataTest& m : data.machineDataTests) {
        if (!m.isUnLock || (m.machineId != kFirstBobbin && m.machineType != Machines::Loom)) continue;
        out.push_back({"incomeUpgrade", m.machineUpgradeValue, m.machineId});
        if (MachineUpgrade::WholeLevel(m.levelNumberOptimize) < m.levelOptimizationLimit)
            out.push_back({"optimize", m.evolveUpgradeValue, m.machineId});
    }
    {
        // Looms are offered in number order, and just the first locked one: with 1 and 2 built,
        // loom 3 is listed and 4 is not.
        for (int n = 1; n <= StationTable::kLooms; ++n) {
            const char* id = StationTable::Key(StationTable::Loom(n));
            const MachineDataTest* m = Record(id);
            if (!m || m->isUnLock) continue;
            out.push_back({"buildLoom", m->machineUnlockPrice, id});
            break;
        }
    }
    return out;
}

// Every purchase goes through its screen as a player's tap would: the screen is opened on the
// station, the button's own rule says whether it is offered, and its action is pressed (the step
// runs when the press pulse ends, in the frames before the next decision).
bool SimulationBot::Buy(const Candidate& c) {
    const std::string kind = c.kind;
    FarmScreenObjects* farmScreens = FindFarmScreenObjects(scene_);
    VehicleScreenObjects* vehicleScreens = FindVehicleScreenObjects(scene_);
    MachineScreenObjects* machineScreens = FindMachineScreenObjects(scene_);
    FarmView* farm = farmScreens ? farmScreens->farmView.get() : nullptr;
    VehiclePurchase* vehicles = vehicleScreens ? vehicleScreens->vehiclePurchase.get() : nullptr;
    MachineView* machine = machineScreens ? machineScreens->machineView : nullptr;
    // Returns whether the button was on offer and so was pressed. It does not wait for the press
    // to take effect, so `bought` means pressed.
    auto press = [](bool offered, auto&& action) {
        if (offered) action();
        return offered;
    };
    bool bought = false;
    if (kind == "hireCollector" || kind == "trainCollector" || kind == "hireSeeder" ||
        kind == "trainSeeder") {
        if (!farm) return false;
        farm->Init();
        if (kind == "hireCollector")
            bought = press(farm->CanHireCollector(), [&] { farm->OnClickCollectorHire(); });
        else if (kind == "trainCollector")
            bought = press(farm->CanTrainCollector(), [&] { farm->OnClickCollectorTrain(); });
        else if (kind == "hireSeeder")
            bought = press(farm->CanHireSeeder(), [&] { farm->OnClickSeederHire(); });
        else
            bought = press(farm->CanTrainSeeder(), [&] { farm->OnClickSeederTrain(); });
        // Set even when the button was refused, since the screen has been opened either way and
        // CloseScreen must close it.
        openScreen_ = OpenScreen::Farm;
    } else if (kind == "farmTrolly" || kind == "vehicleUpgrade") {
        if (!vehicles) return false;
        vehicles->Init(c.tab);
        if (kind == "farmTrolly") {
            bought = press(vehicles->CanPurchaseFarmTrolly(), [&] { vehicles->OnClickPurchaseFarmTrolly(); });
        } else {
            bought = press(vehicles->CanUpgrade(c.tab), [&] {
                switch (c.tab) {
                    case 1:
                        vehicles->OnClickFectoryTrollyUpgrade();
                        break;
                    case 2:
                        vehicles->OnClickBobbineWorkerUpgrade();
                        break;
                    case 3:
                        vehicles->OnClickLoomWorkerUpgrade();
                        break;
                    default:
                        vehicles->OnClickWhiteClothWorkerUpgrade();
                        break;
                }
            });
        }
        openScreen_ = OpenScreen::Vehicles;
    } else {
        if (!machine) return false;
        machine->OpenOnMachine(c.machineId);
        if (kind == "buildLoom")
            bought = press(machine->CanBuild(), [&] { machine->OnBuildButtonClick(); });
        else if (kind == "incomeUpgrade")
            bought = press(machine->CanUpgradeIncome(), [&] { machine->UpgradeIncomeOnce(); });
        else
            bought = press(machine->CanOptimize(), [&] { machine->OptimizeOnce(); });
        openScreen_ = OpenScreen::Machine;
        // Any loom but loom_1 reports "secondLoom"; as Milestone keeps the first time, a third
        // loom leaves it unchanged.
        if (bought && kind == "buildLoom")
            Milestone(StationTable::Is(c.machineId, StationId::loom_1) ? "firstLoom" : "secondLoom");
    }
    if (bought) tally_.purchases[kind] += 1;
    return bought;
}

// Closes the screen the last purchase opened, as the player would before looking elsewhere.
void SimulationBot::CloseScreen() {
    const OpenScreen open = openScreen_;
    openScreen_ = OpenScreen::None;
    switch (open) {
        case OpenScreen::Farm:
            if (FarmScreenObjects* o = FindFarmScreenObjects(scene_); o && o->farmView) o->farmView->Hide();
            break;
        case OpenScreen::Vehicles:
            if (VehicleScreenObjects* o = FindVehicleScreenObjects(scene_); o && o->vehiclePurchase)
                o->vehiclePurchase->Hide();
            break;
        case OpenScreen::Machine:
            if (MachineScreenObjects* o = FindMachineScreenObjects(scene_);
                o && o->machineView && o->machineView->IsOpen())
                o->machineView->OnClose();
            break;
        case OpenScreen::None:
            break;
    }
}

// The managers are offered once their screens have shown them: the vehicle screen's farm-trolley
// and packaging tabs, the machine screen on each built machine.
void SimulationBot::LookAtManagers() {
    if (VehicleScreenObjects* o = FindVehicleScreenObjects(scene_); o && o->vehiclePurchase) {
        // These visits do not set openScreen_, so CloseScreen would miss them; the function has to
        // close both screens itself.
        o->vehiclePurchase->Init(0);
        o->vehiclePurchase->Init(5);
        o->vehiclePurchase->Hide();
    }
    if (MachineScreenObjects* o = FindMachineScreenObjects(scene_); o && o->machineView) {
        for (const MachineDataTest& m : scene_.gameDatabase->gameData.machineDataTests)
            if (m.isUnLock) o->machineView->OpenOnMachine(m.machineId);
        if (o->machineView->IsOpen()) o->machineView->OnClose();
    }
}

IdleCurrency SimulationBot::StoredIncome() const {
    // Leaves out stations with no sign, because Collect could not fetch their store; Decide would
    // otherwise count on money out of reach.
    IdleCurrency sum(0, 0);
    for (const Station& s : stations_)
        if (const MachineDataTest* record = s.income->Record(); record && s.sign) sum += record->storeIncome;
    return sum;
}

void SimulationBot::Collect(int minCycles) {
    for (Station& s : stations_) {
        const MachineDataTest* record = s.income->Record();
        if (!record || !s.sign || record->storeIncome <= IdleCurrency(0, 0)) continue;
        // With minCycles 0 every non-empty store is taken. With 3 and a cycle pay of 5, a store
        // below 15 is left to grow, which spares needless taps.
        if (minCycles > 0 && record->storeIncome < s.income->CyclePay() * minCycles) continue;
        s.sign->OnPointerDown();
        s.sign->OnPointerUp();
    }
}

}  // namespace lw
