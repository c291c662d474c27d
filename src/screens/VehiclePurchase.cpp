#include "screens/VehiclePurchase.h"

#include <string>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "services/AnalyticsEvents.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

VehiclePurchase::VehiclePurchase(GameManager& manager, CottonFarmTrollyWorkerHandler* farmTrollyHandler)
    : manager_(manager), farmTrollyHandler_(farmTrollyHandler) {}

IdleCurrency VehiclePurchase::GetFarmTrollyPrice() const {
    return manager_.Database().gameData.farmTrollyCurrency;
}

bool VehiclePurchase::CanPurchaseFarmTrolly() const {
    const GameData& data = manager_.Database().gameData;
    return data.currentFarmTrolly < data.totalFarmTrolly &&
           data.farmTrollyCurrency <= manager_.Gameplay().income();
}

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

void VehiclePurchase::OnClickPurchaseFarmTrolly() {
    if (!CanPurchaseFarmTrolly()) return;
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    HapticTouchManager::MediumHapticTouch();

    GameData& data = manager_.Database().gameData;
    data.currentFarmTrolly += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift, AnalyticsEvents::forklift_farm,
                                     AnalyticsEvents::forklift_purchase_more,
                                     std::to_string(data.currentFarmTrolly));
    if (farmTrollyHandler_) farmTrollyHandler_->PurchaseNewForkLift();
    manager_.Gameplay().AddIncome(-data.farmTrollyCurrency);
    data.farmTrollyCurrency = NextFarmTrollyPrice(data.currentFarmTrolly, data.farmTrollyCurrency);
}

}  // namespace lw
