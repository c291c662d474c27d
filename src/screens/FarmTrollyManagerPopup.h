#pragma once
#include <string>

#include "platform/base/Event.h"
#include "platform/ui/Widget.h"

namespace lw {

class Button;

// One shown copy of the farm-trolley manager pop-up: a note that the trolley manager comes later,
// with an OK button that removes this copy. The scene builder makes a copy on the UI canvas for
// each tap of the vehicle screen's dummy button; the UI tree owns it.
class FarmTrollyManagerPopup : public Widget {
public:
    static constexpr const char* kName = "FarmTrollyManagerPopup";

    explicit FarmTrollyManagerPopup(std::string widgetName = kName);

    Button* okButton = nullptr;

    // OK removes the pop-up (once the button is set).
    void Bind();

private:
    Subscription okClick_;
};

}  // namespace lw
