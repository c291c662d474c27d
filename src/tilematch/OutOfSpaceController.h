#pragma once
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "tilematch/ButtonView.h"

namespace lw {

class QivoGameController;

// The out-of-space screen: give up (home or restart), or continue by watching a video, which
// lays the holder's cards back on the board. Input is off for its first 2 s, and its controls
// appear when it comes on; the dark tint fades
// in after 1 s and can be held away (the peek area) to look at the board. A widget made under
// the HUD root by the controller's out-of-space flow.
class OutOfSpaceController : public Panel {
public:
    static constexpr float kDefaultTintAlpha = 0.3f;

    OutOfSpaceController(std::string widgetName, QivoGameController& controller);

    Button* giveUpButton = nullptr;
    Panel* giveupOptionPopup = nullptr;
    Button* continueUsingAdBtn = nullptr;
    ButtonView* continueUsingCoin = nullptr;
    Image* tint = nullptr;
    bool onAnimationDone = false;
    float tintAlpha = kDefaultTintAlpha;

    Button* homeOptionButton = nullptr;
    Button* restartOptionButton = nullptr;
    Button* closeOptionButton = nullptr;
    Button* peekArea = nullptr;
    Text* peekHint = nullptr;

    // What showing the screen does: option panel and coin button hidden, video button shown.
    void OnShown();
    void Start();
    // Every frame: the tint's opacity moves toward tintAlpha.
    void MyUpdate(float deltaTime);

    void OnGiveUpClicked();
    void OnGiveUpCloseClicked();
    void OnHomeClicked();
    void OnRestartClicked();
    void OnContinueByVideoClicked();

private:
    QivoGameController& controller_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
