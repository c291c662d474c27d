#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class FarmView;
class MachinePurchase;

// Keeps the farm screen and the machine shop for the life of the game scene. It is an empty,
// hidden widget of the UI tree (the scene builder adds it), so the scene's UI tree owns both and
// they go with the scene; nothing draws it and nothing hits it. Their widgets are owned by the
// UI tree itself.
class FarmScreenObjects : public Widget {
public:
    static constexpr const char* kName = "FarmScreenObjects";

    explicit FarmScreenObjects(std::string widgetName = kName);
    ~FarmScreenObjects() override;

    std::unique_ptr<FarmView> farmView;
    std::unique_ptr<MachinePurchase> machinePurchase;
};

}  // namespace lw
