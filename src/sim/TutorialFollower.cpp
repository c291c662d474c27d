/*
 * Plays the tutorial through the input router over successive calls of Step(): one presses a
 * point, the next releases it at that same point. A ready dialog button comes before the shown
 * hand, and a hand whose point is covered waits for a later call. Between calls pressed_ holds the
 * point still to be released and nextTap_ the earliest time of the next press.
 */
#include "sim/TutorialFollower.h"

#include "content/GameScene.h"
#include "content/TutorialBuilder.h"
#include "core/GameDatabase.h"
#include "core/TutorialGuides.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "tutorial/Tutorial.h"

namespace lw {

TutorialFollower::TutorialFollower(GameScene& scene, Vec2 screen) : scene_(scene), screen_(screen) {}

void TutorialFollower::PrepareScreen() {
    scene_.ui->SetScreenSize(screen_);
    if (scene_.mainCamera) scene_.mainCamera->viewportSize = screen_;
    scene_.ui->Layout();
}

bool TutorialFollower::MainTutorialRunning() const {
    if (!FindTutorialObjects(scene_)) return false;  // a scene built without its tutorial
    const int index = scene_.gameDatabase->tutorialProgress.tutorialIndex;
    return index >= 0 && index <= Tutorial::kLastStep;
}

// Only what a finger reaches there: the hand's control itself, or for a world object no control at
// all (a screen still over it, or sliding away, takes the tap).
bool TutorialFollower::Reaches(const GuideHand& hand) const {
    // A hit on a descendant of the hand's widget counts as the widget itself.
    const Widget* hit = scene_.input->WidgetAt(hand.screenPoint);
    return hand.widget ? hit == hand.widget || (hit && hit->IsDescendantOf(hand.widget)) : !hit;
}

bool TutorialFollower::ShownHandCovered() const {
    if (!scene_.tutorialGuides) return false;
    const std::optional<GuideHand> hand = scene_.tutorialGuides->ShownHand();
    return hand && !Reaches(*hand);
}

std::optional<std::string> TutorialFollower::Step() {
    // The release comes before the time check, so a press lasts until the next call and not for
    // the whole interval.
    if (pressed_) {
        scene_.input->PointerUp(kPointerId, *pressed_);
        pressed_.reset();
        return std::nullopt;
    }
    const double now = scene_.runtime.clock.Time();
    if (!scene_.tutorialGuides || now < nextTap_) return std::nullopt;
    PrepareScreen();
    const TutorialGuides& guides = *scene_.tutorialGuides;
    std::string what;
    if (const ITutorialGuide* guide = guides.DialogGuide(); guide && guide->DialogButton()) {
        const Button* button = guide->DialogButton();
        if (button->IsInteractable() && button->IsActiveInHierarchy()) {
            pressed_ = button->LocalToScreen().Apply(button->LocalRect().Center());
            what = "dialog";
        }
    }
    // A dialog button that is not ready leaves pressed_ empty, so the hand gets its turn in the
    // same call.
    if (!pressed_) {
        const std::optional<GuideHand> hand = guides.ShownHand();
        if (!hand) return std::nullopt;
        if (!Reaches(*hand)) return std::nullopt;
        pressed_ = hand->screenPoint;
        what = hand->name;
    }
    scene_.input->PointerDown(kPointerId, *pressed_);
    // The wait runs from press to press: a press at 10.0 allows the next from 10.6. Calls that
    // find nothing to tap start no wait.
    nextTap_ = now + kTapInterval;
    return what;
}

}  // namespace lw
