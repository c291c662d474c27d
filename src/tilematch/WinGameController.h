#pragma once
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "tilematch/QivoLevelReward.h"

namespace lw {

class QivoGameController;

// The win screen: its home button and its video offer ("Get 5x": a video watched to the end gives
// five of each booster). Starting it turns input off for 2 s, and the two buttons appear when
// it comes on; both ways out remove the screen and
// raise the controller's onHomeBtnClickedFromGameCompleted. A widget made under the HUD root by
// the controller's win flow.
class WinGameController : public Panel {
public:
    static constexpr float kInputLockSeconds = 2.0f;
    // Boosters of each kind a watched win-screen video gives.
    static constexpr int kVideoBoosters = 5;

    WinGameController(std::string widgetName, QivoGameController& controller);

    // The reward's lines, each with its picture: business coins (coinText), manager cards
    // (cointTextVideo) and gems; a line whose amount is 0 is hidden, the others stack from the top.
    Text* coinText = nullptr;
    Text* cointTextVideo = nullptr;
    Text* gemText = nullptr;
    Text* videoMultiplierText = nullptr;
    Button* homeButton = nullptr;
    Button* videoButton = nullptr;

    // Shows what the level pays into the works (credited when the screen is left).
    void ShowReward(const QivoLevelReward& reward);
    void Start();
    void OnHomeButtonClicked();
    void OnVideoButtonClicked();

private:
    void Leave();
    Text* RewardLine(Widget* card, const std::string& line, const std::string& icon);

    bool left_ = false;
    QivoGameController& controller_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
