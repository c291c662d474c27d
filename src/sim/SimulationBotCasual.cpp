// The casual player's side of SimulationBot: its looks, its gem and prestige choices, and the
// record of what came when (the report's events, waits and managers).
#include <algorithm>

#include "content/EconomyBuilder.h"
#include "content/GameScene.h"
#include "content/ManagersBuilder.h"
#include "content/TimeTravelBuilder.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "economy/EconomyObjects.h"
#include "economy/PrestigeManager.h"
#include "economy/TimeTravelData.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "managers/TrollyManager.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTravelView.h"
#include "sim/SimulationBot.h"
#include "sim/SimulationOffers.h"

namespace lw {

double SimulationTally::LongestWait(double horizon, double played) const {
    const double end = std::min(horizon, played);
    double last = 0.0;
    double longest = 0.0;
    for (const Event& e : events) {
        if (!e.news) continue;
        if (e.seconds > end) break;
        longest = std::max(longest, e.seconds - last);
        last = e.seconds;
    }
    return std::max(longest, end - last);
}

void SimulationBot::ContinueFrom(const SimulationBot& before) {
    tally_ = before.tally_;
    played_ = before.played_;
    nextDecision_ = played_;
    earned_ = before.earned_;
    lookRandom_ = before.lookRandom_;
    nextManagerLook_ = played_;
    // The new mill's counters start from its own state.
    bundleBase_ = BundleSum() - tally_.bundlesPicked;
    claimBase_ = scene_.gameDatabase->gameData.orderClaimCount - static_cast<int>(tally_.ordersClaimed);
    offers_->vipAccepts = tally_.vipAccepts;
    offers_->vipMoney = tally_.vipMoney;
    offers_->timeTravels = tally_.timeTravels;
    offers_->timeTravelMoney = tally_.timeTravelMoney;
    offers_->RebaseVipCount(tally_.vipAccepts);
    CountManagers();
}

double SimulationBot::NextLookGap() {
    return static_cast<double>(
        lookRandom_.Range(static_cast<float>(kCasualLookMin), static_cast<float>(kCasualLookMax)));
}

void SimulationBot::Event(std::string what, bool news) {
    tally_.events.push_back({played_, std::move(what), news});
}

void SimulationBot::CountManagers() {
    tally_.managersUnlocked = 0;
    tally_.managersTotal = 0;
    const ManagerObjects* objects = FindManagerObjects(scene_);
    if (!objects || !objects->managerHandler) return;
    const auto count = [&](const ManagerCommanData& c) {
        ++tally_.managersTotal;
        if (c.isUnlock) ++tally_.managersUnlocked;
    };
    for (const MachineWorkerManager* m : objects->managerHandler->machineWorkerManagers)
        if (m) count(m->managerCommanData);
    for (const TrollyManager* m : objects->managerHandler->trollyManagers)
        if (m) count(m->managerCommanData);
}

void SimulationBot::DecideCasual() {
    CloseScreen();
    if (buysThisLook_ == 0) {
        TakePrestige();
        if (prestigeTaken_) return;
        WakeSleepers();
        // One look handles the order: the panel opened, then the accept or the claim.
        HandleOrders();
        HandleOrders();
        ClaimMission();
        offers_->Take();
        SpendGems();
        LookAtManagers();
        BuyManagers();
        BuyManagers();
        CountManagers();
        Collect(0);
        earnedLog_.emplace_back(played_, earned_);
        while (earnedLog_.size() > 1 && earnedLog_.front().first < played_ - kUtilisationWindowSeconds)
            earnedLog_.pop_front();
        if (Money() >= scene_.gameManager->GetPrestigeUpdateValue()) Milestone("prestigeReady");
    }
    // The next mill's price in sight (within kCasualSaveMinutes of what the works earn): the player
    // saves for it instead of buying.
    if (scene_.gameManager->CanPrestige() && Money().RealValue() + EarnedPerMinute() * kCasualSaveMinutes >=
                                                 scene_.gameManager->GetPrestigeUpdateValue().RealValue()) {
        buysThisLook_ = 0;
        return;
    }
    // The cheapest purchase that raises income. Carriers' upgrades raise what reaches the
    // machines, not income, and wait for a busy station. A press runs when its pulse ends, so the
    // next purchase of the same look comes a moment later.
    std::vector<Candidate> candidates = Candidates();
    std::erase_if(candidates,
                  [](const Candidate& c) { return std::string_view(c.kind) == "vehicleUpgrade"; });
    // The next loom in reach (kCasualLoomReachMinutes of earnings at most) is what the player
    // buys: the cheaper things wait for it.
    const double reach = Money().RealValue() + EarnedPerMinute() * kCasualLoomReachMinutes;
    for (const Candidate& c : candidates)
        if (std::string_view(c.kind) == "buildLoom" && c.price.RealValue() <= reach) {
            const Candidate loom = c;
            candidates = {loom};
            break;
        }
    const auto cheapest =
        std::min_element(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.price < b.price; });
    const bool bought = cheapest != candidates.end() && cheapest->price <= Money() && Buy(*cheapest);
    if (bought && ++buysThisLook_ < kCasualBuysPerLook) {
        nextDecision_ = played_ + kCasualPressSeconds;
        return;
    }
    buysThisLook_ = 0;
}

// Gems go on the smallest time travel whenever the purse covers it (a person spends them on what
// they can see paying off), never while a travel is on screen.
void SimulationBot::SpendGems() {
    TimeTravelScreens* screens = FindTimeTravelScreens(scene_);
    if (!screens || screens->timeTravelledScript) return;
    const IdleCurrency price(Constants::TIME_TRAVEL_DATA.TIME_TRAVEL_DIAMOND_PRICE[0]);
    if (scene_.gameplayView->gem() < price) return;
    if (!screens->timeTravelScript) screens->OpenTimeTravel();
    if (!screens->timeTravelScript) return;
    screens->timeTravelScript->OnTimeTravelButtonClicked(0);
    Event("gems for a time travel", false);
}

// Once the money covers the next mill, the prestige: the panel opened, then confirmed on the next
// look (the scene reloads a few seconds later).
void SimulationBot::TakePrestige() {
    EconomyObjects* economy = FindEconomyObjects(scene_);
    if (prestigeTaken_ || !economy || !economy->prestigeManager || !scene_.gameManager->CanPrestige()) return;
    PrestigeManager& prestige = *economy->prestigeManager;
    if (Money() < scene_.gameManager->GetPrestigeUpdateValue()) return;
    if (!prestige.prestigePanelShown) {
        prestige.OnClickPrestige();
        return;
    }
    if (!prestige.unlockButtonInteractable) return;
    prestige.OnClickUnlockPrestige();
    prestigeTaken_ = true;
    Milestone("firstPrestige");
    Event("prestige", true);
}

}  // namespace lw
