#include "screens/VehiclePurchase.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "managers/ManagerFeedback.h"
#include "managers/ManagerHandler.h"
#include "managers/TrollyManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "production/BobbinStorageWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/LoomWorker.h"
#include "production/LoomWorkerHandler.h"
#include "production/WhiteClothWorker.h"
#include "screens/ScreenTutorial.h"
#include "screens/VehicleTabView.h"
#include "screens/WorldButtonManager.h"
#include "services/AnalyticsEvents.h"

namespace lw {
namespace {

using ui::SetInteractable;
using ui::SetText;
using ui::Show;

// A level counter kept as an amount, as a whole number.
long long Whole(const IdleCurrency& v) { return std::llround(v.RealValue()); }

// A limit of zero or less gives false, which also avoids a division by zero. With a limit of 5, a
// value of 10 passes and 12 does not.
bool IsMultiple(long long value, int limit) { return limit > 0 && value % limit == 0; }

void ReportForklift(const char* worker, const char* action, int count) {
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift, worker, action, std::to_string(count));
}

// Stands in when no tutorial is attached, so Tutorial() can return a reference and its callers
// need no null check.
const ScreenTutorialHook kNoTutorial;

}  // namespace

VehiclePurchase::VehiclePurchase(GameManager& manager, CottonFarmTrollyWorkerHandler* farmTrolly)
    : farmTrollyHandler(farmTrolly), manager_(manager), runtime_(manager.GetRuntime()) {}

// Pending refills capture `this`, so they must be cancelled before the object goes away.
VehiclePurchase::~VehiclePurchase() { runtime_.scheduler.CancelOwner(this); }

// The list is emptied first, so binding again keeps only the subscriptions of the current widgets.
// Missing buttons are skipped, which lets a partly built screen work.
void VehiclePurchase::BindButtons() {
    clicks_.clear();
    auto bind = [this](Button* b, std::function<void()> action) {
        if (b) clicks_.push_back(b->onClick.Subscribe(std::move(action)));
    };
    const VehicleScreenWidgets& w = widgets;
    bind(hudButton, [this] { OnClickOpen(); });
    bind(w.closeButton, [this] { OnClickClose(); });
    bind(w.leftButton, [this] { OnClickLeftRight(-1); });
    bind(w.rightButton, [this] { OnClickLeftRight(1); });
    // `tab` is captured by value; a reference would outlive the loop variable.
    for (int tab = 0; tab < kTabCount; ++tab) bind(w.tabButtons[tab], [this, tab] { OnClickTab(tab); });
    bind(w.farmTrolly.purchaseButton, [this] { OnClickPurchaseFarmTrolly(); });
    bind(w.farmTrolly.manager.managerButton, [this] { OnClickFarmTrollyManager(); });
    bind(w.farmTrolly.dummyButton, [this] { OnClickFarmTrollyDummyButton(); });
    bind(w.factoryTrolly.upgradeButton, [this] { OnClickFectoryTrollyUpgrade(); });
    bind(w.bobbinStorage.upgradeButton, [this] { OnClickBobbineWorkerUpgrade(); });
    bind(w.loomStorage.upgradeButton, [this] { OnClickLoomWorkerUpgrade(); });
    bind(w.loomStorage.hireButton, [this] { OnClickHireLoomWorker(); });
    bind(w.whiteClothStorage.upgradeButton, [this] { OnClickWhiteClothWorkerUpgrade(); });
    bind(w.packaging.manager.managerButton, [this] { OnClickPackagingManager(); });
}

// --- shared ----------------------------------------------------------------------------------------

GameData& VehiclePurchase::Data() const { return manager_.Database().gameData; }

IScreenTutorial& VehiclePurchase::Tutorial() const { return (tutorial ? *tutorial : kNoTutorial).Get(); }

const TutorialProgress& VehiclePurchase::Progress() const { return manager_.Database().tutorialProgress; }

bool VehiclePurchase::TutorialLocked() const { return Progress().IsVehicleLesson(); }

const IdleCurrency& VehiclePurchase::Money() const { return manager_.Gameplay().income(); }

// The price may equal the money; only a higher price is refused.
bool VehiclePurchase::Covered(const IdleCurrency& price) const { return price <= Money(); }

// Runs `step` when the pulse ends, after asking `offered` a second time, because money or levels
// can change meanwhile. If two presses overlap and the money covers one purchase, the first pays
// and the second is dropped here. An empty `offered` means no second check, but `step` must be
// callable.
void VehiclePurchase::PulseThen(Button* button, std::function<bool()> offered, std::function<void()> step) {
    ManagerFeedback::Pulse(runtime_.tweens, button,
                           [button, offered = std::move(offered), step = std::move(step)] {
                               if (button) button->SetScale(1.0f);
                               if (offered && !offered()) return;
                               step();
                           });
}

// There is no check here, so callers must have confirmed that the price is covered.
void VehiclePurchase::Pay(const IdleCurrency& price) { manager_.Gameplay().AddIncome(-price); }

void VehiclePurchase::CashEffect(Widget* holder) {
    if (holder) manager_.ShowParticle(ParticleTypes::ButtonClickCashEffect, holder, nullptr);
}

void VehiclePurchase::ScheduleRefill() {
    // The camera already looks at this tab's worker; the refill only redraws the tab.
    runtime_.scheduler.After(this, kRefillDelay, [this] { Fill(index, false); });
}

// --- opening and closing ---------------------------------------------------------------------------

void VehiclePurchase::Init(int tab) {
    Tutorial().StopHudButtonAnimation();
    open_ = true;
    if (widgets.panel) widgets.panel->BringToFront();
    Show(widgets.panel, true);
    Fill(tab, true);
    if (Progress().IsAt(MainTutorialStep::BuyFarmTrolley)) return;
    if (Progress().IsAt(MainTutorialStep::OpenVehicleScreen)) {
        DisableAllButtonInteraction();
        manager_.Gameplay().AddIncome(IdleCurrency(kTutorialGrant));
        Tutorial().NextStep();
        return;
    }
    SetArrowButton();
}

void VehiclePurchase::OnClickOpen() {
    ManagerFeedback::Pulse(runtime_.tweens, hudButton, [this] {
        if (hudButton) hudButton->SetScale(1.0f);
        ManagerFeedback::Click();
        Init(0);
    });
}

void VehiclePurchase::OnClickClose() {
    ManagerFeedback::Pulse(runtime_.tweens, widgets.closeButton, [this] {
        if (widgets.closeButton) widgets.closeButton->SetScale(1.0f);
        ManagerFeedback::Click();
        Hide();
        // The camera is reset here rather than in Hide(), so the tutorial purchase, which calls
        // Hide() directly, leaves the camera where it is.
        if (worldButtonManager) worldButtonManager->ResetCamera();
    });
}

void VehiclePurchase::Hide() {
    open_ = false;
    Show(widgets.panel, false);
    Tutorial().ResumeHudButtonAnimation();
    for (Widget* holder : widgets.ParticleHolders())
        if (holder)
            for (const auto& effect : holder->Children()) effect->Destroy();
    // Comes last, so pending tutorial steps are looked at once the screen is marked closed and its
    // panel hidden.
    Tutorial().CheckPendingSteps();
}

// --- tabs and arrows -------------------------------------------------------------------------------

void VehiclePurchase::OnClickTab(int tab) {
    // An index outside the range gives a null button instead of reading past the array; Fill()
    // clamps the tab itself.
    Button* button = tab >= 0 && tab < kTabCount ? widgets.tabButtons[tab] : nullptr;
    ManagerFeedback::Pulse(runtime_.tweens, button, [this, button, tab] {
        if (button) button->SetScale(1.0f);
        ManagerFeedback::Click();
        Fill(tab, true);
        SetArrowButton();
    });
}

// The sign of `step` picks the button to pulse. The target is worked out after the pulse from the
// `index` of that moment, and Fill() clamps it, so going left from tab 0 gives -1 and stays on 0.
void VehiclePurchase::OnClickLeftRight(int step) {
    Button* button = step > 0 ? widgets.rightButton : widgets.leftButton;
    ManagerFeedback::Pulse(runtime_.tweens, button, [this, button, step] {
        if (button) button->SetScale(1.0f);
        ManagerFeedback::Click();
        Fill(index + step, true);
        SetArrowButton();
    });
}

// Must follow each change of `index`; the left arrow is off on the first tab and the right one on
// the last.
void VehiclePurchase::SetArrowButton() {
    SetInteractable(widgets.leftButton, index != 0);
    SetInteractable(widgets.rightButton, index != kTabCount - 1);
}

// Leaves the farm trolly purchase button alone, so the player can still make the purchase the
// tutorial waits for.
void VehiclePurchase::DisableAllButtonInteraction() {
    SetInteractable(widgets.closeButton, false);
    for (Button* tab : widgets.tabButtons) SetInteractable(tab, false);
    SetInteractable(widgets.leftButton, false);
    SetInteractable(widgets.rightButton, false);
    SetInteractable(widgets.farmTrolly.dummyButton, false);
}

// Turns on both arrows whatever the tab; SetArrowButton() applies the limits at the ends when the
// screen is next opened.
void VehiclePurchase::EnableAllButtonInteraction() {
    SetInteractable(widgets.closeButton, true);
    for (Button* tab : widgets.tabButtons) SetInteractable(tab, true);
    SetInteractable(widgets.leftButton, true);
    SetInteractable(widgets.rightButton, true);
    SetInteractable(widgets.farmTrolly.dummyButton, true);
}

// --- filling ---------------------------------------------------------------------------------------

void VehiclePurchase::SetFarmTrollyData() { Fill(0, true); }
// These numbers are the tab order that CanUpgrade(), GetUpgradePrice() and CanOpenManager() also
// rely on, so moving a tab means changing all of them.
void VehiclePurchase::SetFactoryTrollyData() { Fill(1, true); }
void VehiclePurchase::SetBobbinStorageData() { Fill(2, true); }
void VehiclePurchase::SetLoomStorgaeData() { Fill(3, true); }
void VehiclePurchase::SetWhiteClothStorageData() { Fill(4, true); }
void VehiclePurchase::SetPackagingData() { Fill(5, true); }

// Clamps the tab before using it as an array index, so callers may pass a value just outside the
// range. The camera moves only on request and only if the tab has a focus point. Exactly one panel
// and one highlight stay visible.
void VehiclePurchase::Fill(int tab, bool focusCamera) {
    index = std::clamp(tab, 0, kTabCount - 1);
    if (focusCamera && worldButtonManager && focusPoints[index])
        worldButtonManager->MoveCameraToObject(focusPoints[index]->Position());
    for (int i = 0; i < kTabCount; ++i) {
        Show(widgets.tabPanels[i], i == index);
        Show(widgets.tabHighlights[i], i == index);
    }
    // The tab view writes the widgets from the data and money passed in and returns the manager
    // for this tab, replacing the one kept from the previous fill.
    trollyManager = VehicleTabView(*this, Data(), Money()).Fill(index);
}

TrollyManager* VehiclePurchase::FindManager(ManagerSubType subType) const {
    return managerHandler ? managerHandler->FindTrollyManager(subType) : nullptr;
}

// --- queries ---------------------------------------------------------------------------------------

bool VehiclePurchase::CanPurchaseFarmTrolly() const {
    const GameData& d = Data();
    // The count must be strictly below the total, so the last purchase is offered at total minus
    // one.
    return d.currentFarmTrolly < d.totalFarmTrolly && Covered(d.farmTrollyCurrency);
}

bool VehiclePurchase::CanUpgrade(int tab) const {
    // The range test has to come first, because `tab - 1` indexes the table below. Tabs 0 and 5
    // have no speed upgrade here.
    if (tab < 1 || tab > 4 || TutorialLocked()) return false;
    const GameData& d = Data();
    // The rows follow tabs 1 to 4, in the same order as GetUpgradePrice(); tab 3, for example,
    // reads row 2, the loom worker. A speed that has reached its maximum ends the offer, however
    // much money there is.
    const std::pair<float, float> speeds[] = {
        {d.trollyFectoryCottonbudeSpeed, d.trollyfectoryCottonbudeMaxSpeed},
        {d.bobbineWorkerSpeed, d.bobbineWorkerMaxSpeed},
        {d.loomWorkerSpeed, d.loomWorkerMaxSpeed},
        {d.whiteClothWorkerSpeed, d.whiteClothWorkerMaxSpeed}};
    const auto [speed, maxSpeed] = speeds[tab - 1];
    return speed < maxSpeed && Covered(GetUpgradePrice(tab));
}

// Hiring stops once the count reaches the total, and it is also held back during the tutorial
// steps.
bool VehiclePurchase::CanHireLoomWorker() const {
    const GameData& d = Data();
    return !TutorialLocked() && d.loomWorkerCount < d.totalLoomWorker &&
           Covered(d.loomWorkerPurchaseCurrency);
}

// Only the first and last worker tabs, 0 and 5, lead to a manager, and it must exist and be
// active. Without a manager handler the lookup gives null and the answer is false.
bool VehiclePurchase::CanOpenManager(int tab) const {
    if (tab != 0 && tab != 5) return false;
    const TrollyManager* m =
        FindManager(tab == 0 ? ManagerSubType::FarmTrolly : ManagerSubType::PackagingTrolly);
    return m && m->managerCommanData.isActive;
}

// --- prices ----------------------------------------------------------------------------------------

void VehiclePurchase::AddMultiplierToPrice() {
    GameData& d = Data();
    // The stored price compounds: with a multiplier of 1.5, a price of 200 becomes 300 and then
    // 450. Call it after Pay(), or the player is charged the raised price. The three setters below
    // work the same way.
    d.fectoryTrollyCurrency = d.fectoryTrollyCurrency * d.fectoryTrollyCurrencyMultiplier;
}

void VehiclePurchase::SetBobbinUpgradePrice() {
    GameData& d = Data();
    d.bobbineStorageWorkerCurrency =
        d.bobbineStorageWorkerCurrency * d.bobbineStorageWorkerCurrencyMultiplier;
}

void VehiclePurchase::SetLoomUpgradePrice() {
    GameData& d = Data();
    d.loomWorkerUpgradeCurrency = d.loomWorkerUpgradeCurrency * d.loomWorkerUpgradeMultiplier;
}

void VehiclePurchase::SetWhiteClothWorkerUpdatePrice() {
    GameData& d = Data();
    d.whiteClothWorkerCurrency = d.whiteClothWorkerCurrency * d.whiteClothWorkerMultiplier;
}

IdleCurrency VehiclePurchase::GetFarmTrollyPrice() const { return Data().farmTrollyCurrency; }
IdleCurrency VehiclePurchase::GetFarmTrollyUpgradePrice() const { return Data().farmTrollyUpgrade; }
IdleCurrency VehiclePurchase::GetFecotryTrollyUpgradePrice() const { return Data().fectoryTrollyCurrency; }
IdleCurrency VehiclePurchase::GetBobbinSotrageWorkerPrice() const {
    return Data().bobbineStorageWorkerCurrency;
}
IdleCurrency VehiclePurchase::GetLoomWorkerUpgradePrice() const { return Data().loomWorkerUpgradeCurrency; }
IdleCurrency VehiclePurchase::GetLoomWorkerPurchasePrice() const { return Data().loomWorkerPurchaseCurrency; }
IdleCurrency VehiclePurchase::GetWhiteClothWorkerUpgradePrice() const {
    return Data().whiteClothWorkerCurrency;
}

// Tabs without an upgrade get a default amount, so callers should test the tab first, as
// CanUpgrade() does.
IdleCurrency VehiclePurchase::GetUpgradePrice(int tab) const {
    switch (tab) {
        case 1:
            return GetFecotryTrollyUpgradePrice();
        case 2:
            return GetBobbinSotrageWorkerPrice();
        case 3:
            return GetLoomWorkerUpgradePrice();
        case 4:
            return GetWhiteClothWorkerUpgradePrice();
        default:
            return IdleCurrency();
    }
}

// `owned` is the count after the purchase just made. Going from one trolly to two therefore passes
// 2 and sets the price of the third; counts outside 1 to 3 keep the current price.
IdleCurrency VehiclePurchase::NextFarmTrollyPrice(int owned, const IdleCurrency& current) {
    switch (owned) {
        case 1:
            return IdleCurrency(1, 9);
        case 2:
            return IdleCurrency(100, 14);
        case 3:
            return IdleCurrency(1000, 19);
        default:
            return current;
    }
}

// --- capacities ------------------------------------------------------------------------------------

void VehiclePurchase::AddCapcaity() {
    GameData& d = Data();
    // This counter doubles as the displayed level, so it rises with each upgrade even when the
    // capacity is full. The other three workers stop their capacity counters at the maximum.
    d.trollyFectoryCapacityAddition += 1;
    SetText(widgets.factoryTrolly.levelText, "Lv." + std::to_string(d.trollyFectoryCapacityAddition));
    // Capacity grows only on whole multiples of the limit: with a limit of 10, levels 10 and 20
    // each add one and level 11 adds nothing. Without a worker only the counter and its text
    // change.
    if (cottonStorageWorker &&
        cottonStorageWorker->trollyCapacity < cottonStorageWorker->trollyTotalCapacity &&
        IsMultiple(d.trollyFectoryCapacityAddition, d.trollyFectoryCapacityAddLimit)) {
        d.trollyCapacityFectory += 1;
        // GameData holds the leading value and the worker receives a copy, so the two stay equal
        // after a raise.
        cottonStorageWorker->trollyCapacity = d.trollyCapacityFectory;
    }
}

void VehiclePurchase::SetBobbinWorkerCapcity() {
    GameData& d = Data();
    // The maximum is read from the live worker, so without one neither the counter nor the
    // capacity moves.
    if (!bobbinStorageWorker ||
        bobbinStorageWorker->trollyCurrentCapacity >= bobbinStorageWorker->trollyTotalCapacity)
        return;
    d.trollyBobbineCapacityAddition = d.trollyBobbineCapacityAddition + IdleCurrency(1);
    // The counter is an amount, so it is rounded to a whole number before the multiple test. With
    // a limit of 5, going from 4 to 5 adds one place.
    if (IsMultiple(Whole(d.trollyBobbineCapacityAddition), d.trollyBobbineCpacityAddLimit)) {
        d.bobbineWorkerCapacity += 1;
        bobbinStorageWorker->trollyCurrentCapacity = d.bobbineWorkerCapacity;
    }
}

void VehiclePurchase::SetLoomWorkerCapacity() {
    GameData& d = Data();
    // Here both the capacity and its maximum come from GameData, so the saved value grows even
    // when no handler is attached.
    if (d.loomWorkerTrollyCapacity >= d.loomworkerTrollyTotalCapacity) return;
    d.loomWorkerTrollyAddition = d.loomWorkerTrollyAddition + IdleCurrency(1);
    if (!IsMultiple(Whole(d.loomWorkerTrollyAddition), d.loomWorkerTrollyAddLimit)) return;
    d.loomWorkerTrollyCapacity += 1;
    if (!loomWorkerHandler) return;
    // Both loom workers get the same capacity, so the second one is already up to date when it is
    // hired.
    for (LoomWorker* worker : {loomWorkerHandler->loomWorker_1, loomWorkerHandler->loomWorker_2})
        if (worker) worker->trollyCurrentCapacity = d.loomWorkerTrollyCapacity;
}

void VehiclePurchase::SetWhiteClothWorkerCapacity() {
    GameData& d = Data();
    if (d.whiteClothWorkerTrollyCapacity >= d.whiteClothWorkerTrollyTotalCapacity) return;
    d.whiteClothWorkerTrollyAddition = d.whiteClothWorkerTrollyAddition + IdleCurrency(1);
    // The step size is a class constant here, while the other workers read theirs from GameData.
    if (!IsMultiple(Whole(d.whiteClothWorkerTrollyAddition), kWhiteClothCapacityAddLimit)) return;
    d.whiteClothWorkerTrollyCapacity += 1;
    if (whiteClothWorker) whiteClothWorker->trollyCapacity = d.whiteClothWorkerTrollyCapacity;
}

// --- actions ---------------------------------------------------------------------------------------

void VehiclePurchase::OnClickPurchaseFarmTrolly() {
    // Checked before any effect, so a refused press shows and plays nothing. The cash effect and
    // click sound start with the press here, whereas the upgrades play them once the step runs.
    if (!CanPurchaseFarmTrolly()) return;
    CashEffect(widgets.farmTrolly.particleHolder);
    ManagerFeedback::Click();
    PulseThen(
        widgets.farmTrolly.purchaseButton, [this] { return CanPurchaseFarmTrolly(); },
        [this] { PurchaseFarmTrolly(); });
}

void VehiclePurchase::PurchaseFarmTrolly() {
    GameData& d = Data();
    d.currentFarmTrolly += 1;
    ReportForklift(AnalyticsEvents::forklift_farm, AnalyticsEvents::forklift_purchase_more,
                   d.currentFarmTrolly);
    if (farmTrollyHandler) farmTrollyHandler->PurchaseNewForkLift();
    if (Progress().IsAt(MainTutorialStep::BuyFarmTrolley)) {
        IScreenTutorial& t = Tutorial();
        t.NextStep();
        t.CompleteFarmTrollyStep();
        t.HideHand();
        EnableAllButtonInteraction();
        Hide();
    }
    Pay(d.farmTrollyCurrency);
    d.farmTrollyCurrency = NextFarmTrollyPrice(d.currentFarmTrolly, d.farmTrollyCurrency);
    ScheduleRefill();
}

void VehiclePurchase::OnClickFectoryTrollyUpgrade() {
    if (!CanUpgrade(1)) return;
    PulseThen(
        widgets.factoryTrolly.upgradeButton, [this] { return CanUpgrade(1); },
        [this] { UpgradeFectoryTrolly(); });
}

void VehiclePurchase::UpgradeFectoryTrolly() {
    GameData& d = Data();
    const float speed = d.CalculateCottonrBudeStorageWorkerSpeed();
    if (cottonStorageWorker) cottonStorageWorker->Follower().SetSpeed(speed);
    // Charges the stored price before AddMultiplierToPrice() raises it; swapping the two would
    // charge for the next level.
    Pay(d.fectoryTrollyCurrency);
    CashEffect(widgets.factoryTrolly.particleHolder);
    ManagerFeedback::Click();
    AddMultiplierToPrice();
    // Updates the level text at once, while the rest of the tab waits for the scheduled refill.
    AddCapcaity();
    manager_.RequestSave();
    ScheduleRefill();
    d.trollyFactoryUpgradeCount += 1;
    ReportForklift(AnalyticsEvents::forklift_factory, AnalyticsEvents::forklift_upgrade,
                   d.trollyFactoryUpgradeCount);
}

void VehiclePurchase::OnClickBobbineWorkerUpgrade() {
    if (!CanUpgrade(2)) return;
    PulseThen(
        widgets.bobbinStorage.upgradeButton, [this] { return CanUpgrade(2); },
        [this] { UpgradeBobbineWorker(); });
}

void VehiclePurchase::UpgradeBobbineWorker() {
    GameData& d = Data();
    // The level goes up before the speed is calculated on the same data and before the report, so
    // an upgrade from level 3 is reported as 4.
    d.bobbinStorageWorkerLevel += 1;
    const float speed = d.CalculateBobbineWorkerSpeed();
    if (bobbinStorageWorker) bobbinStorageWorker->Rig().Follower().SetSpeed(speed);
    Pay(d.bobbineStorageWorkerCurrency);
    CashEffect(widgets.bobbinStorage.particleHolder);
    ManagerFeedback::Click();
    SetBobbinUpgradePrice();
    // Runs on each upgrade but adds a place only when its own counter reaches a multiple of the
    // limit.
    SetBobbinWorkerCapcity();
    manager_.RequestSave();
    ScheduleRefill();
    ReportForklift(AnalyticsEvents::forklift_bobbin_storage, AnalyticsEvents::forklift_upgrade,
                   d.bobbinStorageWorkerLevel);
}

void VehiclePurchase::OnClickLoomWorkerUpgrade() {
    if (!CanUpgrade(3)) return;
    PulseThen(
        widgets.loomStorage.upgradeButton, [this] { return CanUpgrade(3); }, [this] { UpgradeLoomWorker(); });
}

void VehiclePurchase::UpgradeLoomWorker() {
    GameData& d = Data();
    d.loomWorkerLevel += 1;
    // Calculated once, outside the handler test, so it runs even with no workers attached, and
    // both workers receive the same speed.
    const float speed = d.CalculateLoomWorkerSpeed();
    if (loomWorkerHandler)
        for (LoomWorker* worker : {loomWorkerHandler->loomWorker_1, loomWorkerHandler->loomWorker_2})
            if (worker) worker->Rig().Follower().SetSpeed(speed);
    Pay(d.loomWorkerUpgradeCurrency);
    CashEffect(widgets.loomStorage.particleHolder);
    ManagerFeedback::Click();
    SetLoomUpgradePrice();
    SetLoomWorkerCapacity();
    manager_.RequestSave();
    ScheduleRefill();
    ReportForklift(AnalyticsEvents::forklift_loom_storage_worker, AnalyticsEvents::forklift_upgrade,
                   d.loomWorkerLevel);
}

void VehiclePurchase::OnClickWhiteClothWorkerUpgrade() {
    if (!CanUpgrade(4)) return;
    PulseThen(
        widgets.whiteClothStorage.upgradeButton, [this] { return CanUpgrade(4); },
        [this] { UpgradeWhiteClothWorker(); });
}

// Follows the same order as the other upgrades: level, speed, payment, then the new price and
// capacity. The pulse callback has already confirmed the offer, so nothing is checked again here.
void VehiclePurchase::UpgradeWhiteClothWorker() {
    GameData& d = Data();
    d.whiteClothWorkerLevel += 1;
    const float speed = d.CalculateWhiteClothWorkerSpeed();
    if (whiteClothWorker) whiteClothWorker->Rig().Follower().SetSpeed(speed);
    Pay(d.whiteClothWorkerCurrency);
    CashEffect(widgets.whiteClothStorage.particleHolder);
    ManagerFeedback::Click();
    SetWhiteClothWorkerUpdatePrice();
    SetWhiteClothWorkerCapacity();
    manager_.RequestSave();
    ScheduleRefill();
    ReportForklift(AnalyticsEvents::forklift_white_cloth_worker, AnalyticsEvents::forklift_upgrade,
                   d.whiteClothWorkerLevel);
}

void VehiclePurchase::OnClickHireLoomWorker() {
    if (!CanHireLoomWorker()) return;
    PulseThen(
        widgets.loomStorage.hireButton, [this] { return CanHireLoomWorker(); }, [this] { HireLoomWorker(); });
}

void VehiclePurchase::HireLoomWorker() {
    GameData& d = Data();
    ReportForklift(AnalyticsEvents::forklift_loom_storage_worker, AnalyticsEvents::forklift_purchase_more,
                   d.loomWorkerCount);
    d.loomWorkerCount += 1;
    // No worker is created: the second one already exists, and hiring makes its body active and
    // then has it check the stock. Without it the count and the payment still go through.
    if (LoomWorker* second = loomWorkerHandler ? loomWorkerHandler->loomWorker_2 : nullptr) {
        if (Node* body = second->Rig().Body()) body->SetActive(true);
        second->CheckStock();
    }
    // Hiring leaves this price as it is, unlike the upgrades, which multiply theirs.
    Pay(d.loomWorkerPurchaseCurrency);
    CashEffect(widgets.loomStorage.hireParticleHolder);
    ManagerFeedback::Click();
    manager_.RequestSave();
    ScheduleRefill();
}

void VehiclePurchase::OpenManager(ManagerSubType subType) {
    // Needs both a manager of this kind and a handler for opening it; otherwise nothing happens.
    if (TrollyManager* m = FindManager(subType); m && openTrollyManager) openTrollyManager(m);
}

void VehiclePurchase::OnClickFarmTrollyManager() {
    if (!CanOpenManager(0)) return;
    Button* button = widgets.farmTrolly.manager.managerButton;
    // The manager is looked up afresh for the second check and again on opening, so no pointer is
    // held across the pulse.
    PulseThen(
        button, [this] { return CanOpenManager(0); },
        [this] {
            ManagerFeedback::Click();
            OpenManager(ManagerSubType::FarmTrolly);
        });
}

void VehiclePurchase::OnClickPackagingManager() {
    if (!CanOpenManager(5)) return;
    Button* button = widgets.packaging.manager.managerButton;
    PulseThen(
        button, [this] { return CanOpenManager(5); },
        [this] {
            GameData& d = Data();
            // This tab charges nothing: a confirmed press raises and reports the level, then opens
            // the manager.
            d.packagingWorkerLevel += 1;
            ReportForklift(AnalyticsEvents::forklift_packaging_worker, AnalyticsEvents::forklift_upgrade,
                           d.packagingWorkerLevel);
            ManagerFeedback::Click();
            OpenManager(ManagerSubType::PackagingTrolly);
        });
}

// Acts at once, with no offer check or pulse, and the press is counted and reported even when no
// pop-up handler is set.
void VehiclePurchase::OnClickFarmTrollyDummyButton() {
    GameData& d = Data();
    d.farmTrollyUpgradeCount += 1;
    if (showFarmTrollyManagerPopup) showFarmTrollyManagerPopup();
    ReportForklift(AnalyticsEvents::forklift_farm, AnalyticsEvents::forklift_upgrade,
                   d.farmTrollyUpgradeCount);
}

}  // namespace lw
