#pragma once
#include <string>
#include <utility>

#include "core/Types.h"
#include "screens/VehicleScreenWidgets.h"

namespace lw {

class Button;
class IdleCurrency;
class TrollyManager;
class VehiclePurchase;
struct GameData;

// Draws one tab of the vehicle screen from the saved state: its texts (speeds in the "0.0#" form,
// pairs as "{0}/{1}", levels as "Lv." and the level, prices in the currency text form), its price
// buttons (interactive in the clickable colour while the money covers the price, else in the
// not-clickable colour), its max markers and its manager button. Made for one fill; it reads the
// screen's widgets and stations and changes nothing but the widgets and, once a line has moved
// enough goods, its trolley manager's availability.
class VehicleTabView {
public:
    VehicleTabView(const VehiclePurchase& screen, const GameData& data, const IdleCurrency& money);

    // Fills tab 0..5; returns the trolley manager of tab 0 or 5 (null for the other tabs or when the
    // scene has none).
    TrollyManager* Fill(int tab);

    // A speed as the screen shows it: one or two decimals ("10.3", "10.0", "10.25").
    static std::string SpeedText(float speed);

private:
    void FillFarmTrolly();
    void FillFactoryTrolly();
    void FillBobbinStorage();
    void FillLoomStorage();
    void FillWhiteClothStorage();
    void FillPackaging();
    void FillUpgradeTab(const VehicleScreenWidgets::UpgradeTab& w, float speed, float maxSpeed,
                        std::pair<int, int> capacity, const std::string& level, const IdleCurrency& price);
    void FillManager(const VehicleScreenWidgets::ManagerBlock& w, ManagerSubType subType, float speed,
                     float maxSpeed, bool deliveriesReached);
    void SetPriceButton(Button* button, const IdleCurrency& price) const;

    const VehiclePurchase& screen_;
    const VehicleScreenWidgets& widgets_;
    const GameData& data_;
    const IdleCurrency& money_;
    TrollyManager* manager_ = nullptr;
};

}  // namespace lw
