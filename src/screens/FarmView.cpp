/*
 * Runs the farm screen, where the player hires and trains collectors and seeders and reads the
 * farm's figures. Init prepares the tutorial state, the section and the locks, then SetFarmView
 * fills the widgets from the live game data and the card scales in. A purchase checks its offer,
 * takes the money, changes the worker record, refreshes the widgets and saves. The Can... methods
 * decide both whether a buy button is clickable and whether its click goes through, so the two
 * agree. Hide shrinks the card before it removes the panel and lets the tutorial go on.
 */
#include "screens/FarmView.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "economy/EconomyHooks.h"
#include "economy/FarmWorkerPurchase.h"
#include "managers/ManagerFeedback.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "platform/ui/WidgetTweens.h"
#include "screens/ScreenTutorial.h"
#include "screens/WorldButtonManager.h"
#include "services/AnalyticsEvents.h"

namespace lw {
namespace {

using ui::SetInteractable;
using ui::SetText;
using ui::Show;

constexpr float kScaleSeconds = 0.1f;
// The collector lesson ends once this many collectors are owned.
constexpr int kTutorialCollectorsToHire = 3;
// The collector step leaves exactly this much money when the player has less than kTutorialMoneyBelow.
const IdleCurrency kTutorialMoney(150.01);
// The limit itself is not below: a balance of 300 is kept, while 299 drops to 150.01 and 20 rises
// to it.
const IdleCurrency kTutorialMoneyBelow(300);

// Returns a reference into the live game data, so what a purchase changes through it is what Save
// writes.
CottonCollector& Collector(GameManager& m) {
    return m.Database().gameData.viruradOdiData.farmData.cottonCollector;
}
Seeder& Sower(GameManager& m) { return m.Database().gameData.viruradOdiData.farmData.seeder; }

}  // namespace

FarmView::FarmView(GameManager& manager, Runtime& runtime) : manager_(manager), runtime_(runtime) {}

FarmView::~FarmView() = default;

// Must run after the button pointers are set, since null buttons are skipped. Clearing the old
// subscriptions first keeps a second call from handling a click twice.
void FarmView::BindButtons() {
    clicks_.clear();
    auto bind = [this](Button* b, std::function<void()> handler) {
        if (b) clicks_.push_back(b->onClick.Subscribe(std::move(handler)));
    };
    bind(hudButton, [this] { OnClickOpen(); });
    bind(closeButton, [this] { OnClickClose(); });
    bind(workerTabHeader, [this] { OnClickWorker(); });
    bind(farmTabHeader, [this] { OnClickFarm(); });
    bind(collectorBar, [this] { OnClickWorkerBar(0); });
    bind(seederBar, [this] { OnClickWorkerBar(1); });
    bind(leftButton, [this] { OnClickLeftRight(0); });
    bind(rightButton, [this] { OnClickLeftRight(1); });
    bind(collectorHireButton, [this] { OnClickCollectorHire(); });
    bind(collectorTrainButton, [this] { OnClickCollectorTrain(); });
    bind(seederHireButton, [this] { OnClickSeederHire(); });
    bind(seederTrainButton, [this] { OnClickSeederTrain(); });
}

// Stays true while the closing card shrinks, because the panel is hidden only when that tween
// completes.
bool FarmView::IsOpen() const { return panel && panel->IsActiveInHierarchy(); }

// Falls back to a shared default object when no tutorial is set, so callers can use the result
// without a null check.
IScreenTutorial& FarmView::Tutorial() const {
    static IScreenTutorial none;
    return tutorial ? tutorial->Get() : none;
}

const TutorialProgress& FarmView::Progress() const { return manager_.Database().tutorialProgress; }

bool FarmView::AnyTutorialStep() const {
    return Tutorial().IsCollectorTutorial() || Tutorial().IsSeedingTutorial();
}

// --- offers --------------------------------------------------------------------------------------

bool FarmView::CanHireCollector() const {
    // A balance equal to the price is enough. The seeder lesson blocks this offer, which keeps the
    // money set aside for the seeder.
    const CottonCollector& c = Collector(manager_);
    return c.basePrice <= manager_.Gameplay().income() && c.purchased < c.totalCollector &&
           !Tutorial().IsSeedingTutorial();
}

bool FarmView::CanTrainCollector() const {
    // Training is refused during either lesson, so the lesson's money goes to hiring.
    const CottonCollector& c = Collector(manager_);
    return c.updateBasePrice <= manager_.Gameplay().income() && c.currentLevel < c.maxLevel &&
           !AnyTutorialStep();
}

bool FarmView::CanHireSeeder() const {
    // Unlike the collector's offer, this one depends on saved tutorial progress: before the seeder
    // step is reached, no amount of money opens it.
    const Seeder& s = Sower(manager_);
    return s.purchased < s.totalSeeder && s.hirebasePrice <= manager_.Gameplay().income() &&
           Progress().IsAtOrPast(MainTutorialStep::TapFarmToHireSeeder);
}

bool FarmView::CanTrainSeeder() const {
    return Sower(manager_).trainBasePrice <= manager_.Gameplay().income() && !AnyTutorialStep();
}

// --- opening and closing -------------------------------------------------------------------------

void FarmView::OnClickOpen() {
    ManagerFeedback::Click();
    ManagerFeedback::PulseAndBack(runtime_.tweens, hudButton, nullptr);
    Init();
}

// The order matters: the lesson flags must be set before SetFarmView, because the offers read them
// and SetFarmView sets the four buy buttons again from those offers, whatever LockControls did to
// them.
void FarmView::Init() {
    Tutorial().StopHudButtonAnimation();
    GameplayView& wallet = manager_.Gameplay();
    ShowTab(true);
    if (Progress().IsCollectorLesson()) {
        Tutorial().SetCollectorTutorial(true);
        if (wallet.income() < kTutorialMoneyBelow) {
            wallet.SetIncome(kTutorialMoney);
        }
        ShowSection(0);
        LockControls(true);
        // Every control was just locked; the button the lesson needs is opened again and the hand
        // points to it.
        SetInteractable(collectorHireButton, true);
        Tutorial().ShowHand(collectorHireButton);
    } else if (Progress().IsAt(MainTutorialStep::TapFarmToHireSeeder)) {
        const IdleCurrency price = Sower(manager_).hirebasePrice;
        // Adds the full price, not the shortfall, so the hire is affordable from any balance of
        // zero or more: with a price of 100 and a balance of 40, the player gets 140 and has 40
        // left afterwards.
        if (wallet.income() < price) wallet.AddIncome(price);
        ShowSection(1);
        LockControls(true);
        Tutorial().SetSeedingTutorial(true);
        SetInteractable(seederHireButton, true);
        Tutorial().ShowHand(seederHireButton);
    } else {
        LockControls(false);
        ShowSection(0);
    }
    SetFarmView();
    // SetFarmView does not touch the close button, so it is set here: a running lesson cannot be
    // left by closing the screen.
    SetInteractable(closeButton, !AnyTutorialStep());

    Show(panel, true);
    if (card) {
        // A quick reopening can find the closing tween still shrinking the card; it is dropped so
        // that two tweens do not pull the scale in opposite directions.
        runtime_.tweens.Kill(card);
        card->SetScale(0.0f);
        DOScale(runtime_.tweens, card, 1.0f, kScaleSeconds);
    }
}

void FarmView::OnClickClose() {
    ManagerFeedback::Click();
    ManagerFeedback::PulseAndBack(runtime_.tweens, closeButton, nullptr);
    Hide();
}

// The camera goes back at once, while the rest waits for the card to shrink. The panel is hidden
// before the pending tutorial steps are checked, so they find the screen closed. Without a card
// there is no tween to wait for and the same steps run immediately. The callback uses this view
// after Hide has returned.
void FarmView::Hide() {
    if (worldButtonManager) worldButtonManager->ResetCamera();
    auto finish = [this] {
        Show(panel, false);
        Tutorial().CheckPendingSteps();
        Tutorial().ResumeHudButtonAnimation();
    };
    if (!card) {
        finish();
        return;
    }
    runtime_.tweens.Kill(card);
    DOScale(runtime_.tweens, card, 0.0f, kScaleSeconds).OnComplete(finish);
}

// --- refresh -------------------------------------------------------------------------------------

void FarmView::SetBuyButton(Button* button, bool offered) {
    if (!button) return;
    // Clickability and colour change together, so a button that looks available is one that can be
    // pressed.
    button->SetInteractable(offered);
    button->color = offered ? clickableColor : notClickableColor;
}

// Rewrites the texts and buy buttons from the current data. Nothing here updates them by itself,
// so code that changes money or workers must call this again.
void FarmView::SetFarmView() {
    const CottonCollector& c = Collector(manager_);
    const Seeder& s = Sower(manager_);

    SetBuyButton(collectorHireButton, CanHireCollector());
    SetBuyButton(collectorTrainButton, CanTrainCollector());
    SetText(collectorCountText, fmt::format("{0}/{1}", c.purchased, c.totalCollector));
    // The record holds a rate even before the first hire, so zero is shown until a collector
    // exists to earn it.
    const IdleCurrency collectorIncome = c.purchased > 0 ? c.cropWorkerIncome : IdleCurrency(0);
    SetText(collectorIncomeText, fmt::format("{0}/min", collectorIncome.ToString()));
    // Seconds to pick a plant, once a collector picks at all.
    SetText(collectorProductivityText,
            (c.purchased > 0 ? ProductivityText(manager_.GetCollectorProductivity()) : std::string("--")) +
                "s/plant");
    SetText(collectorHirePriceText, c.basePrice.ToString());
    SetText(collectorTrainPriceText, c.updateBasePrice.ToString());
    // With the last worker hired, the maximum marker takes the place of the hire button.
    const bool allCollectors = c.purchased >= c.totalCollector;
    Show(collectorHireButton, !allCollectors);
    Show(collectorMaxMarker, allCollectors);

    SetBuyButton(seederHireButton, CanHireSeeder());
    SetBuyButton(seederTrainButton, CanTrainSeeder());
    SetText(seederCountText, fmt::format("{0}/{1}", s.purchased, s.totalSeeder));
    SetText(seederIncomeText, fmt::format("{0}/min", s.seederIncome.ToString()));
    SetText(seederTrainPriceText, s.trainBasePrice.ToString());
    SetText(seederHirePriceText, s.hirebasePrice.ToString());
    const bool allSeeders = s.purchased >= s.totalSeeder;
    Show(seederHireButton, !allSeeders);
    Show(seederMaxMarker, allSeeders);

    // The farm tab.
    const GameData& data = manager_.Database().gameData;
    // The plot counts come from an optional callback; without it the text keeps what it had.
    if (ripePlots) {
        const auto [ripe, total] = ripePlots();
        SetText(farmPlotsText, fmt::format("Ripe plots {0}/{1}", ripe, total));
    }
    SetText(farmStorageText, fmt::format("Bundles in store {0}", data.farmStorage));
    // The stored rates are per worker, so each is multiplied by its head count: 3 collectors at 20
    // and 2 seeders at 5 give 70 a minute.
    const IdleCurrency farmIncome =
        c.cropWorkerIncome * IdleCurrency(c.purchased) + s.seederIncome * IdleCurrency(s.purchased);
    SetText(farmIncomeText, fmt::format("{0}/min", farmIncome.ToString()));
}

std::string FarmView::ProductivityText(float seconds) {
    std::string text = fmt::format("{:.2f}", seconds);
    // Drops at most one trailing zero, so one decimal remains: 2.50 becomes 2.5, 2.00 becomes 2.0,
    // and 1.25 stays.
    if (text.size() > 1 && text.back() == '0') text.pop_back();
    return text;
}

// --- purchases -----------------------------------------------------------------------------------

void FarmView::CashParticle(Widget* holder) {
    if (holder) manager_.ShowParticle(ParticleTypes::ButtonClickCashEffect, holder, nullptr);
}

void FarmView::Save() { manager_.Database().SaveGameData(); }

// The purchase happens in the callback of the button's pulse, not at the click.
void FarmView::OnClickCollectorHire() {
    if (!CanHireCollector()) return;
    ManagerFeedback::Pulse(runtime_.tweens, collectorHireButton, [this] {
        // The scale is restored before the second check, so a refused hire also leaves the button
        // at its normal size.
        if (collectorHireButton) collectorHireButton->SetScale(1.0f);
        // Money or head count may have changed since the click. With a balance for one collector
        // and two quick taps, the second callback stops here.
        if (!CanHireCollector()) return;
        ManagerFeedback::Click();
        CottonCollector& c = Collector(manager_);
        // Paid before Hire gets the record to change, so the price taken is the one just checked.
        manager_.Gameplay().AddIncome(-c.basePrice);
        CashParticle(collectorParticleHolder);
        FarmWorkerPurchase::Hire(c, 1, [&] {
            AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::collector, AnalyticsEvents::hire,
                                             std::to_string(c.purchased));
            SetFarmView();
            Save();
        });
        // Tested after Hire, so the new collector counts: owning 2, this hire makes 3 and ends the
        // lesson. A count already above 3 ends it too, as long as the tutorial is at this step.
        if (c.purchased >= kTutorialCollectorsToHire && Progress().IsAt(MainTutorialStep::HireCollectors)) {
            Tutorial().HideHand();
            Tutorial().NextStep();
            Tutorial().SetCollectorTutorial(false);
        }
        if (economyHooks) economyHooks->Farm().PlaceCollector();
    });
}

void FarmView::OnClickCollectorTrain() {
    if (!CanTrainCollector()) return;
    ManagerFeedback::Click();
    // Here the pulse is only feedback: the payment and the upgrade follow in the same call, so the
    // offer needs no second check.
    ManagerFeedback::PulseAndBack(runtime_.tweens, collectorTrainButton, nullptr);
    CashParticle(collectorParticleHolder);
    CottonCollector& c = Collector(manager_);
    manager_.Gameplay().AddIncome(-c.updateBasePrice);
    FarmWorkerPurchase::UpgradeCollector(c, [&] {
        AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::collector, AnalyticsEvents::train,
                                         std::to_string(c.currentLevel));
        SetFarmView();
        Save();
    });
}

void FarmView::OnClickSeederHire() {
    if (!CanHireSeeder()) return;
    ManagerFeedback::Pulse(runtime_.tweens, seederHireButton, [this] {
        if (seederHireButton) seederHireButton->SetScale(1.0f);
        // The offer is checked again after the pulse, as for a collector.
        if (!CanHireSeeder()) return;
        ManagerFeedback::Click();
        if (Progress().IsSeederLesson()) {
            Tutorial().CompleteSeedingTutorial();
            // With a card, Hide only starts the shrinking. This callback carries on either way, so
            // the payment, the hire and the save still follow.
            Hide();
        }
        if (economyHooks) economyHooks->Farm().PlaceSeeder();
        Seeder& s = Sower(manager_);
        manager_.Gameplay().AddIncome(-s.hirebasePrice);
        CashParticle(seederParticleHolder);
        FarmWorkerPurchase::Hire(s, 1, [&] {
            AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::seeder, AnalyticsEvents::hire,
                                             std::to_string(s.purchased));
            SetFarmView();
            Save();
        });
    });
}

void FarmView::OnClickSeederTrain() {
    if (!CanTrainSeeder()) return;
    ManagerFeedback::Pulse(runtime_.tweens, seederTrainButton, [this] {
        if (seederTrainButton) seederTrainButton->SetScale(1.0f);
        // Checked again because the money may have been spent during the pulse.
        if (!CanTrainSeeder()) return;
        ManagerFeedback::Click();
        CashParticle(seederParticleHolder);
        Seeder& s = Sower(manager_);
        manager_.Gameplay().AddIncome(-s.trainBasePrice);
        FarmWorkerPurchase::UpgradeSeeder(s, [&] {
            AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::seeder, AnalyticsEvents::train,
                                             std::to_string(s.upgradeCount));
            SetFarmView();
            Save();
        });
    });
}

// --- sections and tabs ---------------------------------------------------------------------------

void FarmView::ShowSection(int which) {
    // Anything but 1 selects the collectors, so one section and its matching marker are shown at a
    // time.
    section_ = which == 1 ? 1 : 0;
    Show(collectorSection, section_ == 0);
    Show(seederSection, section_ == 1);
    Show(collectorSelection, section_ == 0);
    Show(seederSelection, section_ == 1);
}

void FarmView::ShowTab(bool workers) {
    Show(workerTab, workers);
    Show(farmTab, !workers);
    if (workerTabHeader) workerTabHeader->color = workers ? selectedHeaderColor : normalHeaderColor;
    if (farmTabHeader) farmTabHeader->color = workers ? normalHeaderColor : selectedHeaderColor;
}

// Unlocking makes the buy buttons clickable whatever the offers say, so SetFarmView has to follow,
// as it does in Init.
void FarmView::LockControls(bool locked) {
    for (Button* b :
         {workerTabHeader, farmTabHeader, collectorBar, seederBar, leftButton, rightButton,
          collectorHireButton, collectorTrainButton, seederHireButton, seederTrainButton, closeButton})
        SetInteractable(b, !locked);
}

void FarmView::OnClickWorkerBar(int which) {
    Button* bar = which == 1 ? seederBar : collectorBar;
    ManagerFeedback::Pulse(runtime_.tweens, bar, [this, bar, which] {
        if (bar) bar->SetScale(1.0f);
        ManagerFeedback::Click();
        ShowSection(which);
    });
}

// The arrows do not cycle: the value is the section to show, so left leads to the collectors and
// right to the seeders from either one.
void FarmView::OnClickLeftRight(int step) {
    Button* arrow = step == 1 ? rightButton : leftButton;
    ManagerFeedback::Pulse(runtime_.tweens, arrow, [this, arrow, step] {
        if (arrow) arrow->SetScale(1.0f);
        ManagerFeedback::Click();
        ShowSection(step);
        SetFarmView();
    });
}

void FarmView::OnClickWorker() {
    ManagerFeedback::Click();
    ShowTab(true);
}

void FarmView::OnClickFarm() {
    ManagerFeedback::Click();
    ShowTab(false);
    // The plots and the store may have changed since the last refresh, so the figures are read
    // again when the tab appears.
    SetFarmView();
}

}  // namespace lw
