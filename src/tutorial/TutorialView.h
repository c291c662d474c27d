#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/TutorialGuides.h"
#include "platform/base/Event.h"
#include "platform/ui/Widget.h"

namespace lw {

class Button;
class Camera;
class Clock;
class HighlighterScript;
class Image;
class Node;
class Panel;
class Text;
class UIRoot;
struct Runtime;

// What the tutorial puts on screen, over the HUD: the dialog holder (a panel with the step's text
// and, when the step has one, its button), the pointing hand on a control, the direction hand that
// follows a world object on screen, and the highlighter sheen on the dialog. Both hands bob gently
// so the eye finds them. It is the factory tutorial's guide for tests and scripts (the shown hand
// and dialog).
//
// Everything is an ordinary widget of the UI model; the renderer draws it like any other. Owned by
// the UI tree; the camera, the world, the UI root and the guide list are not owned and outlive it
// (the guide list is left before the view goes).
class TutorialView : public Widget, public ITutorialGuide {
public:
    static constexpr const char* kName = "TutorialView";
    static constexpr const char* kDialogButtonName = "TutorialDialogButton";
    // Seconds of one bob of a hand, and how far it moves (canvas units).
    static constexpr float kBobSeconds = 0.8f;
    static constexpr float kBobDistance = 18.0f;
    // The dialog's top edge below the screen's top, its width and its greatest height (canvas
    // units; a short text makes it lower): it fits between the HUD's side columns of the narrowest
    // canvas (720 wide, columns up to 124 from each edge).
    static constexpr float kDialogTop = 92.0f;
    static constexpr float kDialogWidth = 472.0f;
    static constexpr float kDialogHeight = 300.0f;
    // Seconds a padlock shows where the player tapped a tap area that is locked for now.
    static constexpr float kLockedCueSeconds = 0.8f;

    TutorialView(std::string widgetName, Runtime& runtime, const Camera* camera, UIRoot* root,
                 TutorialGuides* guides);
    ~TutorialView() override;

    Panel* dialogHolder = nullptr;
    Text* dialogText = nullptr;
    Button* dialogButton = nullptr;
    Text* dialogButtonLabel = nullptr;
    Image* pointingHand = nullptr;
    Image* directionHand = nullptr;
    Image* lockedCue = nullptr;
    std::unique_ptr<HighlighterScript> highlighter;
    // The dialog button's press: the tutorial moves on.
    std::function<void()> onDialogButton;

    // The dialog with `text`; `button` empty shows no button. `pop` scales it in from 0 (0.2 s).
    // It sits under the top bar unless it would cover a widget named in `subject` or the control
    // the hand points at: then it moves beside them (below, above, right or left of one), every
    // frame, in whatever shape the window has.
    void ShowDialog(const std::string& text, const std::string& button, bool pop = false,
                    std::vector<std::string> subject = {});
    void HideDialog();
    bool IsDialogShown() const;

    // The pointing hand on a control (found by widget name from the UI root), and hidden.
    void ShowHand(Widget* target);
    void ShowHandOn(const std::string& widgetName);
    void HideHand();
    // The control the pointing hand was last put on (null when hidden or put on by name), shown or not.
    const Widget* HandTarget() const { return handTarget_; }
    // The direction hand over a world object, and hidden. `name` is what the guide reports (the
    // node's own name when empty).
    void ShowDirectionHand(Node* target, std::string shownName = {});
    void HideDirectionHand();
    // A tap on the control under the pointing hand calls `then` once.
    void AdvanceOnHandTap(std::function<void()> then);
    // A padlock at a window position that pops up and fades (a tap met a locked tap area).
    void ShowLockedAt(Vec2 screenPoint);
    bool IsLockedCueShown() const;
    // While a screen is open the hands keep still.
    void PausePulse(bool paused) { pulsePaused_ = paused; }

    // Once a frame: the hands follow their targets and bob.
    void Animate();

    // --- ITutorialGuide ---
    std::optional<GuideHand> ShownHand() const override;
    std::optional<std::string> ShownDialog() const override;
    Button* DialogButton() const override;

private:
    void Build();
    Widget* ResolvedHandTarget() const;
    std::optional<Vec2> HandTargetPoint() const;
    std::optional<Vec2> DirectionTargetPoint() const;
    void PlaceAt(Image* hand, Vec2 screenPoint, float bob);
    void PlaceDialog();

    Runtime& runtime_;
    const Camera* camera_;
    UIRoot* root_;
    TutorialGuides* guides_;
    Widget* handTarget_ = nullptr;
    std::weak_ptr<const void> handTargetLife_;
    std::string handTargetName_;  // resolved each frame when the hand was given a name
    Node* directionTarget_ = nullptr;
    std::string directionName_;
    std::vector<std::string> dialogSubject_;
    bool pulsePaused_ = false;
    double lockedCueSince_ = 0.0;  // unscaled time the padlock was shown
    Subscription dialogClick_;
    Subscription handTap_;
};

}  // namespace lw
