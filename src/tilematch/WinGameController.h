#pragma once
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace lw {

class QivoGameController;

// The win screen: its home button and its video offer ("Get 5x": a video watched to the end gives
// five of each booster). Starting it turns input off for 2 s; both ways out remove the screen and
// raise the controller's onHomeBtnClickedFromGameCompleted. A widget made under the HUD root by
// the controller's win flow.
class WinGameController : public Panel {
public:
    static constexpr float kInputLockSeconds = 2.0f;
    // Boosters of each kind a watched win-screen video gives.
    static constexpr int kVideoBoosters = 5;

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
