/*
 * Connects the OK button so that a click gives the click feedback and then destroys the pop-up.
 */
#include "screens/FarmTrollyManagerPopup.h"

#include "managers/ManagerFeedback.h"
#include "platform/ui/Button.h"

namespace lw {

FarmTrollyManagerPopup::FarmTrollyManagerPopup(std::string widgetName) : Widget(std::move(widgetName)) {}

void FarmTrollyManagerPopup::Bind() {
    // Dropping the old subscription keeps a repeated Bind from handling one click twice.
    okClick_.Reset();
    if (okButton)
        okClick_ = okButton->onClick.Subscribe([this] {
            ManagerFeedback::Click();
            Destroy();
        });
}

}  // namespace lw
