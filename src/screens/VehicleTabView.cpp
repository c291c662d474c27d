/*
 * Turns the saved state into what one tab of the screen shows. Fill picks the tab's filler, which
 * gathers that tab's numbers and hands the common parts to FillUpgradeTab or FillManager, while
 * price buttons go through SetPriceButton. Some capacities come from the scene's worker when it is
 * set, with the saved data as the fallback. Only FillManager finds a trolley manager; it leaves it
 * in manager_, which Fill returns to the caller.
 */
#include "screens/VehicleTabView.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "currency/IdleCurrency.h"
#include "managers/ManagerHandler.h"
#include "managers/TrollyManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "production/BobbinStorageWorker.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/WhiteClothWorker.h"
#include "screens/VehiclePurchase.h"

namespace lw {
namespace {

using ui::SetInteractable;
using ui::SetText;
using ui::Show;

std::string Pair(int a, int b) { return fmt::format("{}/{}", a, b); }

}  // namespace

// Only references are kept, so the screen, the data and the money must outlive this view.
VehicleTabView::VehicleTabView(const VehiclePurchase& screen, const GameData& data, const IdleCurrency& money)
    : screen_(screen), widgets_(screen.widgets), data_(data), money_(money) {}

TrollyManager* VehicleTabView::Fill(int tab) {
    // Cleared first because tabs 1 to 4 never set it, so a second Fill on the same view cannot
    // return the previous tab's manager.
    manager_ = nullptr;
    switch (tab) {
        case 0:
            FillFarmTrolly();
            break;
        case 1:
            FillFactoryTrolly();
            break;
        case 2:
            FillBobbinStorage();
            break;
        case 3:
            FillLoomStorage();
            break;
        case 4:
            FillWhiteClothStorage();
            break;
        // Tab 5 lands here, and so does any number outside 0 to 4; a caller that needs another
        // result must check the tab first.
        default:
            FillPackaging();
            break;
    }
    return manager_;
}

std::string VehicleTabView::SpeedText(float speed) {
    std::string text = fmt::format("{:.2f}", speed);
    if (text.size() > 1 && text.back() == '0') text.pop_back();
    return text;
}

void VehicleTabView::SetPriceButton(Button* button, const IdleCurrency& price) const {
    if (!button) return;
    // A price equal to the money counts as covered, the same rule the purchase queries in
    // VehiclePurchase document.
    const bool covered = price <= money_;
    button->SetInteractable(covered);
    button->color = covered ? widgets_.clickableColor : widgets_.notClickableColor;
}

void VehicleTabView::FillFarmTrolly() {
    const GameData& d = data_;
    const VehicleScreenWidgets::FarmTrollyTab& w = widgets_.farmTrolly;
    // Every farm trolley carries the same load; the first one stands for them.
    const CottonFarmTrollyWorkerHandler* handler = screen_.farmTrollyHandler;
    // Checks the handler, the list and its first entry before use; if one is missing, the capacity
    // text keeps what it showed before.
    if (handler && !handler->lockFarmTrolly.empty() && handler->lockFarmTrolly[0]) {
        const auto [current, total] = handler->lockFarmTrolly[0]->GetTrollyCapacityAndLength();
        SetText(w.capacityText, Pair(current, total));
    }
    SetText(w.speedText, SpeedText(d.farmTrollySpeed));
    SetText(w.quantityText, Pair(d.currentFarmTrolly, d.totalFarmTrolly));
    SetText(w.priceText, d.farmTrollyCurrency.ToStringInCurrency());
    SetText(w.upgradePriceText, d.farmTrollyUpgrade.ToStringInCurrency());
    // The button and the max marker replace each other. With 3 of 4 trolleys owned the button
    // shows; with 4 of 4 the marker does.
    const bool left = d.currentFarmTrolly < d.totalFarmTrolly;
    Show(w.purchaseButton, left);
    Show(w.maxHireMarker, !left);
    SetPriceButton(w.purchaseButton, d.farmTrollyCurrency);
    FillManager(w.manager, ManagerSubType::FarmTrolly, d.farmTrollySpeed, d.farmTrollyMaxSpeed,
                d.farmTrollyDeliveryTotal >= d.needTotalCottonBundleDeliver);
    // The limit is inclusive: at 39 deliveries the dummy button still covers the manager picture,
    // and at 40 it is gone.
    Show(w.dummyButton, d.farmTrollyDeliveryTotal <= VehiclePurchase::kDummyButtonLastDelivery);
}

void VehicleTabView::FillFactoryTrolly() {
    const GameData& d = data_;
    // Without a worker in the scene the saved capacity is shown over a total of 0, so a capacity
    // of 3 reads "3/0".
    std::pair<int, int> capacity{d.trollyCapacityFectory, 0};
    if (const CottonStorageWorker* worker = screen_.cottonStorageWorker)
        capacity = worker->GetCapacityAndTotalLength();
    FillUpgradeTab(widgets_.factoryTrolly, d.trollyFectoryCottonbudeSpeed, d.trollyfectoryCottonbudeMaxSpeed,
                   capacity, "Lv." + std::to_string(d.trollyFectoryCapacityAddition),
                   d.fectoryTrollyCurrency);
}

void VehicleTabView::FillBobbinStorage() {
    const GameData& d = data_;
    // The total is known only from the worker, so the fallback pairs the saved capacity with 0
    // here too.
    std::pair<int, int> capacity{d.bobbineWorkerCapacity, 0};
    if (const BobbinStorageWorker* worker = screen_.bobbinStorageWorker)
        capacity = {worker->trollyCurrentCapacity, worker->trollyTotalCapacity};
    FillUpgradeTab(widgets_.bobbinStorage, d.bobbineWorkerSpeed, d.bobbineWorkerMaxSpeed, capacity,
                   fmt::format("Lv.{}", d.bobbinStorageWorkerLevel), d.bobbineStorageWorkerCurrency);
}

void VehicleTabView::FillLoomStorage() {
    const GameData& d = data_;
    const VehicleScreenWidgets::LoomTab& w = widgets_.loomStorage;
    // LoomTab derives from UpgradeTab, so the shared block is filled through the base reference
    // and only the hire widgets are left to fill below.
    FillUpgradeTab(w, d.loomWorkerSpeed, d.loomWorkerMaxSpeed,
                   {d.loomWorkerTrollyCapacity, d.loomworkerTrollyTotalCapacity},
                   "Lv." + d.loomWorkerTrollyAddition.ToString(), d.loomWorkerUpgradeCurrency);
    SetText(w.workersText, Pair(d.loomWorkerCount, d.totalLoomWorker));
    SetText(w.hirePriceText, d.loomWorkerPurchaseCurrency.ToStringInCurrency());
    const bool left = d.loomWorkerCount < d.totalLoomWorker;
    Show(w.hireButton, left);
    Show(w.maxHireMarker, !left);
    // Must run before the check below: it makes the button interactive whenever the money covers
    // the price, even with no worker left to hire.
    SetPriceButton(w.hireButton, d.loomWorkerPurchaseCurrency);
    // With every worker hired the button stops reacting as well.
    if (!left) SetInteractable(w.hireButton, false);
}

void VehicleTabView::FillWhiteClothStorage() {
    const GameData& d = data_;
    // The saved data holds both numbers for this worker, so the fallback is a full pair; a worker
    // in the scene overrides it.
    std::pair<int, int> capacity{d.whiteClothWorkerTrollyCapacity, d.whiteClothWorkerTrollyTotalCapacity};
    if (const WhiteClothWorker* worker = screen_.whiteClothWorker)
        capacity = worker->GetWhiteClothTrollyCapacityAndLength();
    FillUpgradeTab(widgets_.whiteClothStorage, d.whiteClothWorkerSpeed, d.whiteClothWorkerMaxSpeed, capacity,
                   "Lv." + d.whiteClothWorkerTrollyAddition.ToString(), d.whiteClothWorkerCurrency);
}

void VehicleTabView::FillPackaging() {
    const GameData& d = data_;
    const VehicleScreenWidgets::PackagingTab& w = widgets_.packaging;
    SetText(w.capacityText, Pair(d.packagingWorkerCapacity, d.packagignWorkerTotalCapacity));
    SetText(w.speedText, SpeedText(d.packagingWorkerSpeed));
    // The manager becomes available once the packages moved reach the required count; reaching it
    // exactly is enough.
    FillManager(w.manager, ManagerSubType::PackagingTrolly, d.packagingWorkerSpeed, d.packagingWorkerMaxSpeed,
                d.packageWorkerTransportedPackage >= d.packageWorkerRequierdPackageTransport);
}

void VehicleTabView::FillUpgradeTab(const VehicleScreenWidgets::UpgradeTab& w, float speed, float maxSpeed,
                                    std::pair<int, int> capacity, const std::string& level,
                                    const IdleCurrency& price) {
    SetText(w.speedText, SpeedText(speed));
    SetText(w.capacityText, Pair(capacity.first, capacity.second));
    SetText(w.levelText, level);
    SetText(w.priceText, price.ToStringInCurrency());
    // At the speed maximum the marker takes the button's place. The price button is still updated
    // while hidden, so its state depends on the money alone.
    const bool atMax = speed >= maxSpeed;
    Show(w.upgradeButton, !atMax);
    Show(w.maxMarker, atMax);
    SetPriceButton(w.upgradeButton, price);
}

void VehicleTabView::FillManager(const VehicleScreenWidgets::ManagerBlock& w, ManagerSubType subType,
                                 float speed, float maxSpeed, bool deliveriesReached) {
    const bool atMax = speed >= maxSpeed;
    Show(w.managerPicture, !atMax);
    Show(w.maxMarker, atMax);
    // Stored in the member because this is the value Fill returns; it stays null when the scene
    // has no manager handler.
    manager_ = screen_.managerHandler ? screen_.managerHandler->FindTrollyManager(subType) : nullptr;
    // The picture and marker above follow the speed alone, so they are already right when no
    // manager is found; only the button has to be switched off.
    if (!manager_) {
        SetInteractable(w.managerButton, false);
        return;
    }
    // A reference into the manager, so setting isActive below changes the manager itself and
    // outlasts this view. Nothing here sets it back to false.
    ManagerCommanData& c = manager_->managerCommanData;
    // A line that has moved enough goods makes its manager available, offered from this fill on.
    if (deliveriesReached) c.isActive = true;
    // An active manager can be opened whether or not it is unlocked; isUnlock only chooses between
    // the active and inactive sprite. One that is not active gets the unavailable sprite and a
    // dead button.
    if (c.isActive) {
        SetInteractable(w.managerButton, true);
        if (w.managerPicture)
            w.managerPicture->sprite = c.isUnlock ? c.managerActiveSprite : c.managerInActiveSprite;
        return;
    }
    SetInteractable(w.managerButton, false);
    if (w.managerPicture) w.managerPicture->sprite = c.managerUnavailableSprite;
}

}  // namespace lw
