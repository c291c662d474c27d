#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class VehiclePurchase;

// Keeps the vehicle screen for the life of the game scene: an empty, hidden widget of the UI tree
// (the scene builder adds it), so the UI tree owns the screen and it goes with the scene. The
// screen's widgets belong to the UI tree itself. It outlives the game manager; the screen's
// destructor touches neither it nor any widget.
class VehicleScreenObjects : public Widget {
public:
    static constexpr const char* kName = "VehicleScreenObjects";

    explicit VehicleScreenObjects(std::string widgetName = kName);
    ~VehicleScreenObjects() override;

    std::unique_ptr<VehiclePurchase> vehiclePurchase;
};

}  // namespace lw
