#pragma once
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"

namespace lw {

class QivoGameController;

// The question asked once when the player leaves a level in play (the close control or the back
// key): leaving counts as giving up the level. STAY closes the question and play goes on; LEAVE
// (`QivoLeaveConfirmButton`) gives up and closes the mini-game. A dark full-screen panel made
// under the HUD root by the controller; it takes every tap while shown.
class LeaveConfirmPopup : public Panel {
public:
    LeaveConfirmPopup(std::string widgetName, QivoGameController& controller);

    Button* stayButton = nullptr;
    Button* leaveButton = nullptr;

private:
    std::vector<Subscription> clicks_;
};

}  // namespace lw
