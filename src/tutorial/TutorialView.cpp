/*
 * Builds the tutorial's dialog, its two hands and a padlock cue as child widgets, then shows,
 * hides and places them over the rest of the UI. The Show and Hide calls mostly record a target
 * and switch widgets on or off; Animate, run once a frame, turns those targets into positions, so
 * a hand reaches its place only on the next Animate. A control is resolved afresh whenever its
 * position is needed, by pointer or by name. AdvanceOnHandTap works on the hand's current target,
 * so it has to follow ShowHand or ShowHandOn, which both drop an earlier tap subscription.
 */
#include "tutorial/TutorialView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/WidgetTweens.h"
#include "tutorial/HighlighterScript.h"

namespace lw {
namespace {

constexpr Color kDialogColour{0.1f, 0.13f, 0.2f, 0.94f};
constexpr Color kButtonColour{0.98f, 0.7f, 0.15f, 1.0f};
constexpr float kPopSeconds = 0.2f;
constexpr float kTau = 6.2831853f;

// The shown widget of this name under `root`, else the first of that name.
Widget* FindPreferShown(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    Widget* first = nullptr;
    // Depth-first search on an explicit stack. A shown match ends it at once; a hidden one is only
    // remembered, since a shown widget of the same name may still come later.
    std::vector<Widget*> stack{root};
    while (!stack.empty()) {
        Widget* w = stack.back();
        stack.pop_back();
        if (w->Name() == name) {
            if (w->IsActiveInHierarchy()) return w;
            if (!first) first = w;
        }
        // Pushed in reverse so that the first child is popped first, which makes "first" mean tree
        // order, parents before children.
        for (auto it = w->Children().rbegin(); it != w->Children().rend(); ++it) stack.push_back(it->get());
    }
    return first;
}

// The dialog's height for `text`: room for its lines (counted at a generous average glyph width,
// so that a line that wraps early still fits), and for the button when there is one.
float DialogHeight(const std::string& text, bool withButton) {
    constexpr float kLineHeight = 35.0f;
    constexpr float kCharsPerLine = 24.0f;
    constexpr float kMinHeight = 120.0f;
    std::size_t glyphs = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0u) != 0x80u) ++glyphs;  // UTF-8: count the first byte of each character
    const float lines = std::max(1.0f, std::ceil(static_cast<float>(glyphs) / kCharsPerLine));
    // 60 characters make ceil(60 / 24) = 3 lines: 3 * 35 + 40 = 145 units, or 233 with a button.
    // Empty text still counts as one line, 75 units, which the clamp raises to 120. With a button,
    // five lines come to 303 and are cut to 300.
    const float height = lines * kLineHeight + 40.0f + (withButton ? 88.0f : 0.0f);
    return std::clamp(height, kMinHeight, TutorialView::kDialogHeight);
}

}  // namespace

TutorialView::TutorialView(std::string widgetName, Runtime& runtime, const Camera* camera, UIRoot* root,
                           TutorialGuides* guides)
    : Widget(std::move(widgetName)), runtime_(runtime), camera_(camera), root_(root), guides_(guides) {
    // The child widgets have to exist before the guide list learns of this view, because the
    // guide's queries dereference them without a null check.
    Build();
    if (guides_) guides_->Add(this);
}

TutorialView::~TutorialView() {
    // The pop tween works on dialogHolder, which goes away with this widget's children, so it is
    // ended first.
    runtime_.tweens.Kill(dialogHolder);
    if (guides_) guides_->Remove(this);
}

void TutorialView::Build() {
    StretchToParent();
    raycastTarget = false;
    stayOnTop = true;  // over the screens that a step opens after showing its dialog

    // Under the top bar, between the HUD's left and right columns, clear of the bottom row and of
    // the screens that slide up from the bottom.
    dialogHolder = AddChild<Panel>("TutorialDialog", kDialogColour);
    dialogHolder->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With pivot and anchor both at the top, a change of height in ShowDialog moves only the
    // bottom edge. Anchored y grows upwards, hence the negative offset below.
    dialogHolder->pivot = {0.5f, 1.0f};
    dialogHolder->anchoredPosition = {0.0f, -kDialogTop};
    dialogHolder->sizeDelta = {kDialogWidth, kDialogHeight};
    dialogHolder->raycastTarget = false;  // taps beside the button reach what lies under it
    dialogHolder->clipChildren = true;    // the sheen sweeps across the dialog, never past its edge
    dialogHolder->SetActive(false);

    dialogText = dialogHolder->AddChild<Text>("TutorialDialogText", "", 28.0f);
    dialogText->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The anchors stretch with the parent, so this is an inset, not a size: 40 units narrower and
    // 32 lower than the dialog.
    dialogText->sizeDelta = {-40.0f, -32.0f};
    dialogText->wrap = true;

    dialogButton = dialogHolder->AddChild<Button>(kDialogButtonName);
    dialogButton->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    dialogButton->pivot = {1.0f, 0.0f};
    dialogButton->anchoredPosition = {-16.0f, 16.0f};
    dialogButton->sizeDelta = {190.0f, 72.0f};
    dialogButton->color = kButtonColour;
    dialogButtonLabel = dialogButton->AddChild<Text>("TutorialDialogButtonLabel", "OK", 30.0f);
    dialogButtonLabel->StretchToParent();
    dialogButtonLabel->bold = true;
    dialogButtonLabel->color = {0.15f, 0.1f, 0.05f, 1.0f};
    // The handler is looked up at the press, so onDialogButton can be set or replaced at any time
    // after construction. The stored subscription keeps the connection.
    dialogClick_ = dialogButton->onClick.Subscribe([this] {
        if (onDialogButton) onDialogButton();
    });

    auto* sheen = dialogHolder->AddChild<Image>("TutorialHighlighter");
    sheen->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    sheen->sizeDelta = {60.0f, 260.0f};
    sheen->rotation = -32.0f;
    sheen->color = {1.0f, 1.0f, 1.0f, 0.12f};
    sheen->raycastTarget = false;
    highlighter = std::make_unique<HighlighterScript>(runtime_, sheen);

    // Both hands are set up alike, through pointers to the members, and differ only in name and
    // size. The pivot at the bottom middle puts the fingertip exactly on the anchored position.
    for (Image** hand : {&pointingHand, &directionHand}) {
        const bool pointing = hand == &pointingHand;
        // The atlas's hand points down: its fingertip is the bottom middle of the picture.
        *hand = AddChild<Image>(pointing ? "TutorialHand" : "TutorialDirectionHand", "icon_hand");
        (*hand)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        (*hand)->pivot = {0.5f, 0.0f};
        (*hand)->sizeDelta = pointing ? Vec2{96.0f, 96.0f} : Vec2{120.0f, 120.0f};
        (*hand)->preserveAspect = true;
        (*hand)->raycastTarget = false;
        (*hand)->SetActive(false);
    }
    lockedCue = AddChild<Image>("TutorialLockedCue", "icon_lock");
    lockedCue->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    lockedCue->pivot = {0.5f, 0.5f};
    lockedCue->sizeDelta = {72.0f, 72.0f};
    lockedCue->preserveAspect = true;
    lockedCue->raycastTarget = false;
    lockedCue->SetActive(false);
}

// --- dialog ---------------------------------------------------------------------------------------

void TutorialView::ShowDialog(const std::string& text, const std::string& button, bool pop,
                              std::vector<std::string> subject) {
    dialogSubject_ = std::move(subject);
    // Back to the usual place, so that the dialog doesn't start where an earlier subject had
    // pushed it; PlaceDialog moves it again if needed.
    dialogHolder->anchoredPosition = {0.0f, -kDialogTop};
    dialogText->text = text;
    dialogButton->SetActive(!button.empty());
    dialogButtonLabel->text = button;
    // A dialog with a button leaves room for it under the text; a short text gets a short dialog.
    dialogText->sizeDelta = {-40.0f, button.empty() ? -32.0f : -112.0f};
    // With a button the text area is 112 units lower than the dialog and shifted up by 40, so it
    // keeps 16 units above and 96 below. The button fills 16 to 88 of those 96.
    dialogText->anchoredPosition = {0.0f, button.empty() ? 0.0f : 40.0f};
    dialogHolder->sizeDelta.y = DialogHeight(text, !button.empty());
    dialogHolder->SetActive(true);
    BringToFront();
    // A pop still running from an earlier call would go on writing the scale and spoil the value
    // set below.
    runtime_.tweens.Kill(dialogHolder);
    if (pop) {
        dialogHolder->SetScale(0.0f);
        DOScale(runtime_.tweens, dialogHolder, 1.0f, kPopSeconds);
    } else {
        dialogHolder->SetScale(1.0f);
    }
    highlighter->StartHighlighter();
}

void TutorialView::HideDialog() {
    dialogSubject_.clear();
    dialogHolder->SetActive(false);
    highlighter->StopHighlighter();
}

bool TutorialView::IsDialogShown() const { return dialogHolder->IsActiveInHierarchy(); }

// --- hands ----------------------------------------------------------------------------------------

void TutorialView::ShowHand(Widget* target) {
    // Drops the tap subscription made for the previous target, so a tap there no longer advances
    // anything.
    handTap_ = {};
    handTarget_ = target;
    // The token tells later whether the widget still exists, so the raw pointer is not followed
    // once it has gone.
    handTargetLife_ = target ? target->LifeToken() : std::weak_ptr<const void>{};
    handTargetName_.clear();
    pointingHand->SetActive(target != nullptr);
    if (target) BringToFront();
}

void TutorialView::ShowHandOn(const std::string& widgetName) {
    // Clears the pointer target, which would otherwise win over the name in ResolvedHandTarget. It
    // also hides the hand, so the hand is switched on again below. The named widget need not exist
    // yet.
    ShowHand(nullptr);
    handTargetName_ = widgetName;
    pointingHand->SetActive(true);
    BringToFront();
}

void TutorialView::HideHand() {
    handTap_ = {};
    handTarget_ = nullptr;
    handTargetName_.clear();
    pointingHand->SetActive(false);
}

void TutorialView::ShowDirectionHand(Node* target, std::string shownName) {
    // Unlike the pointing hand's target, the node is held without a life token: it has to live
    // until the direction hand is hidden or given another target.
    directionTarget_ = target;
    directionName_ = shownName.empty() && target ? target->Name() : std::move(shownName);
    directionHand->SetActive(target != nullptr);
}

void TutorialView::HideDirectionHand() {
    directionTarget_ = nullptr;
    directionHand->SetActive(false);
}

void TutorialView::AdvanceOnHandTap(std::function<void()> then) {
    // The target is resolved here, once. If there is none, or it is not a Button, nothing is
    // subscribed and `then` is never called.
    auto* button = dynamic_cast<Button*>(ResolvedHandTarget());
    if (!button) return;
    handTap_ = button->onClick.Subscribe([this, then = std::move(then)] {
        handTap_ = {};
        then();
    });
}

Widget* TutorialView::ResolvedHandTarget() const {
    // A pointer target that has died gives null and does not fall back to a search by name.
    if (handTarget_) return handTargetLife_.expired() ? nullptr : handTarget_;
    if (handTargetName_.empty()) return nullptr;
    return FindPreferShown(root_ ? static_cast<Widget*>(root_) : nullptr, handTargetName_);
}

std::optional<Vec2> TutorialView::HandTargetPoint() const {
    Widget* target = ResolvedHandTarget();
    if (!target || !target->IsActiveInHierarchy()) return std::nullopt;
    return target->LocalToScreen().Apply(target->LocalRect().Center());
}

std::optional<Vec2> TutorialView::DirectionTargetPoint() const {
    // No point means that the hand is not drawn: no target, no camera, or a node that is inactive
    // itself or through a parent.
    if (!directionTarget_ || !camera_ || !directionTarget_->IsActiveInHierarchy()) return std::nullopt;
    const Node* n = directionTarget_;
    // The collider's centre is preferred to the node's origin, which may lie away from the part
    // that can be tapped.
    const Vec3 at = n->collider ? n->TransformPoint(n->collider->center) : n->Position();
    const Vec3 screen = camera_->WorldToScreenPoint(at);
    // A depth of zero or less is not in front of the camera, and x and y would be meaningless
    // there.
    if (screen.z <= 0.0f) return std::nullopt;
    return Vec2{screen.x, screen.y};
}

void TutorialView::PlaceAt(Image* hand, Vec2 screenPoint, float bob) {
    const Vec2 local = ScreenToLocal(screenPoint);
    // Local units are y down; the anchored position is y up. The fingertip sits just above the
    // target's centre and bobs up from it.
    hand->anchoredPosition = {local.x, -local.y + 6.0f + bob};
}

void TutorialView::PlaceDialog() {
    // Screen rectangles the dialog must not cover: the subjects that are really visible, and the
    // hand's control. Hidden, fully transparent or missing ones don't push it away.
    std::vector<Rect> avoid;
    for (const std::string& subject : dialogSubject_)
        if (Widget* w = FindPreferShown(root_, subject);
            w && w->IsActiveInHierarchy() && w->EffectiveAlpha() > 0.0f)
            avoid.push_back(w->ScreenRect());
    if (Widget* target = ResolvedHandTarget(); target && target->IsActiveInHierarchy())
        avoid.push_back(target->ScreenRect());
    const Rect view = ScreenRect();
    const Rect local = LocalRect();
    // Nothing to avoid, or no layout size yet; the width check also keeps the scale below from
    // dividing by zero.
    if (avoid.empty() || local.width <= 0.0f || view.width <= 0.0f) {
        dialogHolder->anchoredPosition = {0.0f, -kDialogTop};
        return;
    }
    // Screen pixels per canvas unit, the dialog's size and the gap it keeps from what it avoids.
    const float scale = view.width / local.width;
    // In a view 1080 pixels wide with 720 local units the scale is 1.5, so the dialog is 708
    // pixels wide and the gap 18.
    const float w = kDialogWidth * scale, h = dialogHolder->sizeDelta.y * scale, gap = 12.0f * scale;
    const float top = view.y + kDialogTop * scale, middle = view.x + (view.width - w) * 0.5f;
    std::vector<Vec2> corners{{middle, top}};  // the top-left corners to try, in order
    for (const Rect& r : avoid) corners.push_back({middle, r.Bottom() + gap});
    for (const Rect& r : avoid) corners.push_back({middle, r.y - gap - h});
    // Beside a rectangle the dialog lines up with its top edge, but never starts above the usual
    // top line.
    for (const Rect& r : avoid) {
        corners.push_back({r.Right() + gap, std::max(top, r.y)});
        corners.push_back({r.x - gap - w, std::max(top, r.y)});
    }
    auto overlaps = [](const Rect& a, const Rect& b) {
        // Strict comparisons: rectangles that merely touch do not overlap.
        return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
    };
    for (const Vec2 c : corners) {
        const Rect d{c.x, c.y, w, h};
        // A candidate has to lie wholly inside the view and not above the usual top line; half a
        // pixel is allowed there for rounding.
        if (d.x < view.x || d.y < top - 0.5f || d.Right() > view.Right() || d.Bottom() > view.Bottom())
            continue;
        if (std::any_of(avoid.begin(), avoid.end(), [&](const Rect& r) { return overlaps(d, r); })) continue;
        // Back from pixels to canvas units, measured from the view's top middle, where the dialog
        // is anchored. At scale 1.5 in a view starting at y 0, a top edge at 318 gives -212, and
        // the usual 138 gives -92, which is -kDialogTop.
        dialogHolder->anchoredPosition = {(d.x + w * 0.5f - (view.x + view.width * 0.5f)) / scale,
                                          -(d.y - view.y) / scale};
        return;
    }
    dialogHolder->anchoredPosition = {0.0f, -kDialogTop};  // no place clear of all: the usual one
}

void TutorialView::ShowLockedAt(Vec2 screenPoint) {
    const Vec2 local = ScreenToLocal(screenPoint);
    lockedCue->anchoredPosition = {local.x, -local.y};
    lockedCue->alpha = 1.0f;
    lockedCue->SetActive(true);
    // A new tap while the padlock is still showing moves it and restarts its time from here.
    lockedCueSince_ = runtime_.clock.UnscaledTime();
}

bool TutorialView::IsLockedCueShown() const { return lockedCue->IsActiveInHierarchy(); }

void TutorialView::Animate() {
    const float t = static_cast<float>(runtime_.clock.UnscaledTime());
    if (lockedCue->IsActiveSelf()) {
        // Pops a little larger, then fades out in place.
        const float age = static_cast<float>(runtime_.clock.UnscaledTime() - lockedCueSince_);
        // k runs from 0 to 1 over the cue's life. At 0.4 s it is 0.5, which gives alpha 0.75 and
        // scale 1.125; from 0.8 s on the cue is switched off.
        const float k = age / kLockedCueSeconds;
        lockedCue->SetActive(k < 1.0f);
        lockedCue->alpha = 1.0f - k * k;
        lockedCue->SetScale(1.0f + 0.25f * std::min(age / 0.12f, 1.0f) * (1.0f - k));
    }
    if (IsDialogShown()) PlaceDialog();
    // Goes smoothly from 0 at the start of a period to 18 units at 0.4 s and back to 0 at 0.8 s.
    // Pausing stops only the bob: the hands still follow their targets.
    const float bob = pulsePaused_ ? 0.0f : kBobDistance * 0.5f * (1.0f - std::cos(kTau * t / kBobSeconds));
    if (pointingHand->IsActiveSelf()) {
        const auto at = HandTargetPoint();
        // Hidden through alpha rather than SetActive, so the hand stays on and reappears by itself
        // once its target can be found and is shown.
        pointingHand->alpha = at ? 1.0f : 0.0f;
        if (at) PlaceAt(pointingHand, *at, bob);
    }
    if (directionHand->IsActiveSelf()) {
        const auto at = DirectionTargetPoint();
        directionHand->alpha = at ? 1.0f : 0.0f;
        if (at) PlaceAt(directionHand, *at, bob);
    }
}

// --- guide ----------------------------------------------------------------------------------------

std::optional<GuideHand> TutorialView::ShownHand() const {
    if (!IsActiveInHierarchy()) return std::nullopt;
    // The pointing hand comes first; if its target has no point at the moment, the direction hand
    // may still be reported.
    if (pointingHand->IsActiveSelf()) {
        if (auto at = HandTargetPoint())
            return GuideHand{ResolvedHandTarget()->Name(), *at, ResolvedHandTarget()};
    }
    if (directionHand->IsActiveSelf()) {
        if (auto at = DirectionTargetPoint()) return GuideHand{directionName_, *at};
    }
    return std::nullopt;
}

std::optional<std::string> TutorialView::ShownDialog() const {
    if (!IsDialogShown()) return std::nullopt;
    return dialogText->text;
}

Button* TutorialView::DialogButton() const {
    // Both checks are needed: the dialog may be hidden while the button's own flag is still on,
    // and a shown dialog may have no button.
    return IsDialogShown() && dialogButton->IsActiveSelf() ? dialogButton : nullptr;
}

}  // namespace lw
