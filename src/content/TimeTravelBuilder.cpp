/*
 * Adds the time-travel button and two empty parents to the HUD, and registers two functions with
 * the game manager that build the offer screen and the result pop-up when asked. The card layouts
 * are therefore run at each opening and not while the scene is built. The TimeTravelScreens holder
 * ties the parts together: BuildTimeTravel fills its pointers, registers both functions and then
 * calls Bind. The views hold plain pointers to widgets in their own tree, while the widget for the
 * particles belongs to the HUD and is shared by every result pop-up.
 */
#include "content/TimeTravelBuilder.h"

#include <string>

#include "content/GameScene.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/ParticleFactory.h"
#include "platform/ui/UIRoot.h"
#include "screens/ScreenObjects.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTravelView.h"
#include "screens/TimeTraveledView.h"

namespace lw {
namespace {

using ui::kBottom;
using ui::kCentre;
using ui::kInk;
using ui::kLeft;
using ui::kRight;
using ui::kTop;
using ui::kWhite;
using ui::Label;
using ui::Picture;
using ui::Place;

constexpr Color kFree{0.3f, 0.7f, 0.35f, 1.0f};
constexpr Color kVideo{0.3f, 0.55f, 0.9f, 1.0f};
constexpr Color kOption{0.55f, 0.3f, 0.75f, 1.0f};
// Black at 0.22 alpha darkens whatever offer colour lies beneath, so one badge colour fits all the
// offers.
constexpr Color kBadge{0.0f, 0.0f, 0.0f, 0.22f};
constexpr Color kHudButton{0.3f, 0.35f, 0.7f, 0.95f};

// A full-size, empty widget for a view to be put under. It starts inactive, so nothing under it
// shows until it is switched on.
Widget* Parent(GameplayView& hud, const std::string& name) {
    auto* parent = hud.AddChild<Widget>(name);
    parent->StretchToParent();
    // It covers the whole HUD, so it must not catch touches meant for the buttons there.
    parent->raycastTarget = false;
    parent->SetActive(false);
    return parent;
}

// One offer: "+N SECS" and "Get X" with the coin on the left, its price on the right.
TimeTravelView::ButtonInfo Offer(Widget* card, const std::string& name, float y, float height, Color color,
                                 const std::string& priceIcon, const std::string& price) {
    // The returned info holds plain pointers; the button and its texts belong to the card.
    TimeTravelView::ButtonInfo info;
    Button* b = Place(card->AddChild<Button>(name), kTop, {0.0f, y}, {560.0f, height});
    b->color = color;
    info.button = b;
    info.secondsText = ui::PivotLabel(b, name + "SecondsText", "", 40.0f, kLeft, kLeft,
                                      {30.0f, height * 0.18f}, {330.0f, 56.0f}, TextAlignment::Left, kWhite);
    info.secondsText->bold = true;
    Picture(b, name + "CoinIcon", kLeft, {54.0f, -height * 0.2f}, {48.0f, 48.0f})->sprite = "icon_cash";
    info.amountText = ui::PivotLabel(b, name + "AmountText", "", 34.0f, kLeft, kLeft, {88.0f, -height * 0.2f},
                                     {280.0f, 50.0f}, TextAlignment::Left, kWhite);
    auto* badge = Place(b->AddChild<Panel>(name + "PriceBadge", kBadge), kRight, {-100.0f, 0.0f},
                        {170.0f, height - 30.0f});
    // The badge lies over the button's right end and must let touches through to it.
    badge->raycastTarget = false;
    // An offer without an icon has its price in the middle of the badge; with one, the icon takes
    // the top and the price moves to 30 above the bottom.
    if (!priceIcon.empty())
        Picture(badge, name + "PriceIcon", kTop, {0.0f, -38.0f}, {56.0f, 56.0f})->sprite = priceIcon;
    info.priceText = Label(badge, name + "PriceText", price, 34.0f, priceIcon.empty() ? kCentre : kBottom,
                           {0.0f, priceIcon.empty() ? 0.0f : 30.0f}, {160.0f, 44.0f}, kWhite);
    info.priceText->bold = true;
    return info;
}

// Makes a new offer screen under `parent` at each call and returns it inactive, so the caller has
// to switch it on.
Widget* MakeTimeTravelView(GameManager& manager, Widget* parent) {
    auto* view = parent->AddChild<TimeTravelView>("TimeTravelView", manager);
    view->StretchToParent();
    auto* dim = view->AddChild<Panel>("TimeTravelDim", ui::kDim);
    dim->StretchToParent();
    auto* card =
        Place(view->AddChild<Panel>("TimeTravelCard", ui::kCard), kCentre, {0.0f, 0.0f}, {640.0f, 1120.0f});
    Label(card, "TimeTravelTitle", "TIME TRAVEL", 50.0f, kTop, {0.0f, -60.0f}, {500.0f, 64.0f})->bold = true;
    Picture(card, "TimeTravelIcon", kTop, {0.0f, -165.0f}, {110.0f, 110.0f})->sprite = "icon_time_travel";
    Label(card, "TimeTravelHint", "Skip ahead and collect what your works make meanwhile.", 28.0f, kTop,
          {0.0f, -255.0f}, {560.0f, 40.0f});
    Picture(card, "TimeTravelRateIcon", kTop, {-250.0f, -305.0f}, {44.0f, 44.0f})->sprite = "icon_cash";
    // The rate, like the seconds and amounts of the offers, is left empty here and reached through
    // the view's pointer.
    view->rateText =
        Label(card, "TimeTravelRateText", "", 30.0f, kTop, {20.0f, -305.0f}, {500.0f, 44.0f}, kInk);
    view->rateText->bold = true;
    view->closeButton = ui::LabelButton(card, "TimeTravelCloseButton", "X", {1.0f, 1.0f}, {-50.0f, -50.0f},
                                        {80.0f, 80.0f}, ui::kRed);

    // The free and the video offer have the same place and size, so they share one slot: with both
    // active, one would cover the other.
    view->freeButtonView = Offer(card, "TimeTravelFreeButton", -450.0f, 190.0f, kFree, "", "FREE");
    view->timeTravelStoreUI.videoButton =
        Offer(card, "TimeTravelVideoButton", -450.0f, 190.0f, kVideo, "icon_video", "Video");
    // The options step down by 160: -660, -820 and -980. Being 140 high, they leave 20 between
    // them. The index also picks the slot in buttonInfos, which must hold at least three.
    for (int i = 0; i < 3; ++i)
        view->timeTravelStoreUI.buttonInfos[static_cast<std::size_t>(i)] =
            Offer(card, "TimeTravelOption" + std::to_string(i), -660.0f - 160.0f * static_cast<float>(i),
                  140.0f, kOption, "icon_gem", "");
    view->SetActive(false);
    return view;
}

// One card holds two groups that take turns: the loading group is active at first and the result
// group is off. The view gets both as pointers so that it can change from one to the other.
Widget* MakeTimeTraveledView(GameManager& manager, Widget* parent) {
    auto* view = parent->AddChild<TimeTraveledView>("TimeTraveledView", manager.GetRuntime());
    view->StretchToParent();
    auto* dim = view->AddChild<Panel>("TimeTraveledDim", ui::kDim);
    dim->StretchToParent();
    auto* card =
        Place(view->AddChild<Panel>("TimeTraveledCard", ui::kCard), kCentre, {0.0f, 0.0f}, {600.0f, 660.0f});

    Widget* loading = ui::Group(card, "TimeTravelLoading");
    Label(loading, "TimeTravelLoadingText", "Travelling in time...", 44.0f, kTop, {0.0f, -80.0f},
          {540.0f, 64.0f})
        ->bold = true;
    // The track is the same picture at a quarter of its opacity, with the place and size of the
    // effect image that follows. As that one is filled, it covers the faint copy exactly, so the
    // two must be moved or resized together.
    auto* track = Place(loading->AddChild<Image>("TimeTravelEffectTrack", "icon_time_travel"), kCentre,
                        {0.0f, -30.0f}, {300.0f, 300.0f});
    track->color = {1.0f, 1.0f, 1.0f, 0.25f};
    track->raycastTarget = false;
    track->preserveAspect = true;
    auto* effect = Place(loading->AddChild<Image>("TimeTravelEffectImage", "icon_time_travel"), kCentre,
                         {0.0f, -30.0f}, {300.0f, 300.0f});
    // The picture is revealed as a growing sector that starts at the top, like a clock hand going
    // round.
    effect->fillMethod = FillMethod::Radial360;
    effect->fillOrigin = FillOrigin::Top;
    effect->raycastTarget = false;
    effect->preserveAspect = true;
    view->timeTravelLoadingPopup = loading;
    view->timeTravelEffectImage = effect;

    Widget* result = ui::Group(card, "TimeTravelResult");
    Label(result, "TimeTravelResultTitle", "TIME TRAVELLED!", 48.0f, kTop, {0.0f, -70.0f}, {540.0f, 64.0f})
        ->bold = true;
    Label(result, "TimeTravelResultTimeCaption", "You travelled", 32.0f, kTop, {0.0f, -150.0f},
          {500.0f, 44.0f});
    // The travelled time and the amount below start empty, because they are known only once the
    // travel is done.
    view->timeTravelTimeText =
        Label(result, "TimeTravelTimeText", "", 44.0f, kTop, {0.0f, -205.0f}, {500.0f, 56.0f}, ui::kBlue);
    view->timeTravelTimeText->bold = true;
    Label(result, "TimeTravelResultCaption", "Your works earned", 32.0f, kTop, {0.0f, -290.0f},
          {500.0f, 44.0f});
    Picture(result, "TimeTravelResultCoin", kTop, {-150.0f, -370.0f}, {80.0f, 80.0f})->sprite = "icon_cash";
    view->cellText =
        Label(result, "TimeTravelAmountText", "", 60.0f, kTop, {40.0f, -370.0f}, {320.0f, 80.0f}, kInk);
    view->cellText->bold = true;
    view->okButton = ui::LabelButton(result, "TimeTravelOkButton", "OK", kBottom, {0.0f, 80.0f},
                                     {260.0f, 100.0f}, kFree, 40.0f);
    // Switched off after its children are added; the loading group is what a new pop-up shows
    // first.
    result->SetActive(false);
    view->timeTravelPopup = result;
    // The pop-up as a whole also starts inactive, as the offer screen does.
    view->SetActive(false);
    return view;
}

}  // namespace

void BuildTimeTravel(GameScene& scene) {
    if (FindTimeTravelScreens(scene) || !scene.gameplayView) return;  // built once per scene
    GameManager& manager = *scene.gameManager;
    GameplayView& hud = *scene.gameplayView;
    // The holder goes in first, because finding it is what marks the scene as built.
    auto* screens = scene.ui->AddChild<TimeTravelScreens>(TimeTravelScreens::kName, manager);

    Button* button = ui::HudButton(scene, "TimeTravelButton", "Time", "icon_time_travel", kHudButton);
    screens->timeTravelButton = button;
    screens->timeTravelParent = Parent(hud, "TimeTravelParent");
    screens->timeTravelledParent = Parent(hud, "TimeTravelledParent");
    // Without the screens of BuildScreens the holder's pop-up pointer keeps its default.
    if (ScreenObjects* objects = FindScreenObjects(scene)) screens->popupView = objects->popupView;

    // The function is stored with the very manager it refers to, so the captured reference needs
    // no owner of its own.
    manager.RegisterResourcePrefab(TimeTravelScreens::kTimeTravelPrefab, [&manager](Widget* parent) {
        return MakeTimeTravelView(manager, parent);
    });
    // OK's burst plays over the middle of the works, where the travelled money is credited.
    auto* particles = hud.AddChild<Widget>("TimeTravelParticles");
    // The widget is a child of the HUD and not of the pop-up, so it outlasts the pop-up that
    // starts the burst.
    particles->SetAnchorPoint({0.5f, 0.5f}, {300.0f, 300.0f});
    particles->raycastTarget = false;
    manager.RegisterResourcePrefab(
        TimeTravelScreens::kTimeTravelledPrefab, [&manager, particles](Widget* parent) {
            Widget* made = MakeTimeTraveledView(manager, parent);
            // The maker returns a plain Widget, so the cast is needed to reach the fields for the
            // burst.
            if (auto* view = dynamic_cast<TimeTraveledView*>(made)) {
                view->timeTravelParticles = particles;
                view->playParticles = [&manager](Widget& at) {
                    // HUD widgets added since would cover the burst, so its widget is moved to the
                    // front each time.
                    at.BringToFront();
                    manager.Particles().Create(ParticleTypes::MachineEvolveEffect, at);
                };
            }
            return made;
        });
    // Bind comes last, when the button, both parents and both registered functions are in place.
    screens->Bind();
}

// Serves the callers and the check at the top of BuildTimeTravel. Null comes back without a UI
// tree, without the child, or when the child has another type.
TimeTravelScreens* FindTimeTravelScreens(const GameScene& scene) {
    return scene.ui ? dynamic_cast<TimeTravelScreens*>(scene.ui->FindChild(TimeTravelScreens::kName))
                    : nullptr;
}

}  // namespace lw
