#pragma once
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"
#include "tilematch/ButtonView.h"
#include "tilematch/GameTopUI.h"

namespace lw {

class QivoGameController;
struct GameCompleteData;

// The mini-game HUD: the three booster buttons on the bottom panel and the close control, the
// level label and progress on the top panel; the panels slide off screen and back. Start() connects the
// buttons to the controller. A widget of the HUD root (QivoGamePlayUI), owned by it.
class QivoGamePlay : public Widget {
public:
    static constexpr float kPanelOffscreenY = 1218.0f;
    // The panels, in canvas units: a column as wide as the reference canvas, centred; the bottom
    // panel stands on the ad banner's strip. What the board keeps clear of: the top bar's label and
    // progress, the booster buttons with their count badges.
    static constexpr float kColumnWidth = 720.0f;
    static constexpr float kTopPanelHeight = 200.0f;
    static constexpr float kBottomPanelHeight = 164.0f;
    static constexpr float kTopClear = 160.0f;
    static constexpr float kBoosterRowClear = 150.0f;

    explicit QivoGamePlay(std::string widgetName);

    // Canvas units at the bottom of the screen kept for the ad banner: the bottom panel stands on
    // them when shown. Set before the panels are first shown.
    float bannerStrip = 0.0f;
    // The band at the bottom the board keeps clear of: the banner's strip and the booster row.
    float BottomClear() const { return bannerStrip + kBoosterRowClear; }

    ButtonView* removeCardBtn = nullptr;
    ButtonView* undoBtn = nullptr;
    ButtonView* shuffleBtn = nullptr;
    GameTopUI* gameTopUI = nullptr;
    // The close control (QivoCloseButton), at the top bar's left: leaves the level (the controller
    // asks first once a card has been picked).
    Button* closeButton = nullptr;
    Image* closeIcon = nullptr;
    Panel* bottomUI = nullptr;
    Panel* topUI = nullptr;

    // Connects each button's click to its handler and its condition to the current board.
    void Start(QivoGameController& controller);
    void UpdateBooster();
    // The close control takes taps exactly while the mini-game's input is on; off, it is dimmed.
    void SetCloseEnabled(bool on);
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
