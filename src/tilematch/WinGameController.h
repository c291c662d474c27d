#pragma once
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace lw {

class QivoGameController;

// The win screen: its home button and its video offer ("Get 5x"). Starting it turns input off
// for 2 s; both ways out remove the screen and raise the controller's
// onHomeBtnClickedFromGameCompleted (the video's reward leaves exactly as home does; no
// multiplied reward is paid). A widget made under the HUD root by the controller's win flow.
class WinGameController : public Panel {
public:
    static constexpr float kInputLockSeconds = 2.0f;

    WinGameController(std::string widgetName, QivoGameController& controller);

    Text* coinText = nullptr;
    Text* cointTextVideo = nullptr;
    Text* videoMultiplierText = nullptr;
    Button* homeButton = nullptr;
    Button* videoButton = nullptr;

    void Start();
    void OnHomeButtonClicked();
    void OnVideoButtonClicked();

private:
    void Leave();

    QivoGameController& controller_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
