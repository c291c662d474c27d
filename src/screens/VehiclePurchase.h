#pragma once
#include "currency/IdleCurrency.h"

namespace lw {

class CottonFarmTrollyWorkerHandler;
class GameManager;

// The vehicle screen's farm-trolley purchase, as a headless operation: what the buy button of the
// farm-trolley tab does once its press pulse has ended. The screen's widgets (tabs, texts, the
// pulse, the cash particle) are not part of it. The button is offered only while a trolley is
// left to buy and its price is covered by the money (CanPurchaseFarmTrolly). The price of the next
// trolley is not multiplied but set from the number owned. The game is not saved here. Owned by
// whoever builds it; the game manager and the trolley handler are not owned.
class VehiclePurchase {
public:
    VehiclePurchase(GameManager& manager, CottonFarmTrollyWorkerHandler* farmTrollyHandler);

    // GameData::farmTrollyCurrency.
    IdleCurrency GetFarmTrollyPrice() const;
    // currentFarmTrolly < totalFarmTrolly and the price is not above the money.
    bool CanPurchaseFarmTrolly() const;
    // currentFarmTrolly += 1 with its analytics event, the next trolley starts working, the price
    // is paid and the next price set from the new count. Does nothing when not offered.
    void OnClickPurchaseFarmTrolly();

    // The price of the next trolley once `owned` are owned: 1 -> 1e9, 2 -> 100e14, 3 -> 1000e19;
    // any other count keeps `current`.
    static IdleCurrency NextFarmTrollyPrice(int owned, const IdleCurrency& current);

private:
    GameManager& manager_;
    CottonFarmTrollyWorkerHandler* farmTrollyHandler_;
};

}  // namespace lw
