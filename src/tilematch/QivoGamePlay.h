#pragma once
#include <string>
#include <vector>

#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"
#include "tilematch/ButtonView.h"
#include "tilematch/GameTopUI.h"

namespace lw {

class QivoGameController;
struct GameCompleteData;

// The mini-game HUD: the three booster buttons on the bottom panel and the level label and
// progress on the top panel; the panels slide off screen and back. Start() connects the buttons
// to the controller. A widget of the HUD root (QivoGamePlayUI), owned by it.
class QivoGamePlay : public Widget {
public:
    static constexpr float kPanelOffscreenY = 1218.0f;

    explicit QivoGamePlay(std::string widgetName);

    ButtonView* removeCardBtn = nullptr;
    ButtonView* undoBtn = nullptr;
    ButtonView* shuffleBtn = nullptr;
    GameTopUI* gameTopUI = nullptr;
    Panel* bottomUI = nullptr;
    Panel* topUI = nullptr;

    // Connects each button's click to its handler and its condition to the current board.
    void Start(QivoGameController& controller);
    void UpdateBooster();
    void OnUndoButtonClicked();
    void OnRemoveCardButtonClicked();
    void OnShuffleButtonClicked();

    // Nothing is written when the label is missing.
    void UpdateLevelText(const GameCompleteData& data);
    void UpdateProgress(const GameCompleteData& data);
    void ShowBoosterBtnAndTopUIWithAnimation();
    void HideBoosterBtnAndTopUIWithAnimation();
    void ShowBoosterBtnAndTopUIWithOutAnimation();
    void HideBoosterBtnAndTopUIWithOutAnimation();

private:
    enum class Booster { Undo, Remove, Shuffle };
    void OnBoosterPressed(Booster booster);
    void RunBooster(Booster booster);
    void SlidePanels(float bottomY, float topY, bool animate);

    QivoGameController* controller_ = nullptr;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
