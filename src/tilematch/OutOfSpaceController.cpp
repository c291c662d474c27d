/*
 * Runs the screen shown when the holder is full, from its timed entrance to the player's choice.
 * The constructor lays out the card, the give-up options and the tint; OnShown then sets which
 * parts are visible, and Start switches input off and schedules the entrance. MyUpdate, called by
 * the controller each frame, fades the tint toward tintAlpha, which the peek area changes. The
 * closing choices remove the screen through the controller and then continue on the controller
 * alone.
 */
#include "tilematch/OutOfSpaceController.h"

#include <algorithm>

#include "platform/base/Ease.h"
#include "platform/base/Runtime.h"
#include "platform/ui/WidgetTweens.h"
#include "tilematch/HudStyle.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlayUI.h"

namespace lw {

OutOfSpaceController::OutOfSpaceController(std::string widgetName, QivoGameController& controller)
    : Panel(std::move(widgetName), Color{0.0f, 0.0f, 0.0f, 0.0f}), controller_(controller) {
    StretchToParent();
    tint = AddChild<Image>("Tint");
    tint->StretchToParent();
    // Starts fully clear; MyUpdate brings the opacity up once onAnimationDone is set.
    tint->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // Holding the upper part of the screen lets the board show through (the tint fades away).
    peekArea = AddChild<Button>("PeekArea");
    peekArea->SetAnchorPoint({0.5f, 0.75f}, {600.0f, 400.0f});
    // Alpha 0 keeps the button invisible while it still receives the press and release.
    peekArea->color = {1.0f, 1.0f, 1.0f, 0.0f};
    peekHint = hud::Label(peekArea, "PeekHint", "Hold here to look at the board", 26.0f, {0.5f, 1.0f},
                          {0.0f, -30.0f}, {560.0f, 40.0f}, hud::kWhite, false);
    auto* card = AddChild<Panel>("OutOfSpaceCard", hud::kPaper);
    card->SetAnchorPoint({0.5f, 0.3f}, {600.0f, 420.0f});
    hud::Label(card, "OutOfSpaceTitle", "OUT OF SPACE!", 50.0f, {0.5f, 1.0f}, {0.0f, -60.0f},
               {560.0f, 64.0f});
    hud::Label(card, "OutOfSpaceText",
               "The holder is full. Watch a video to put its cards back on the board?", 30.0f, {0.5f, 0.5f},
               {0.0f, 20.0f}, {540.0f, 110.0f}, hud::kInk, false);
    giveUpButton = hud::WordButton(card, "GiveUpButton", "GIVE UP", {0.5f, 0.0f}, {-140.0f, 80.0f},
                                   {240.0f, 100.0f}, hud::kRed, 34.0f);
    continueUsingAdBtn = card->AddChild<Button>("ContinueUsingAdBtn");
    continueUsingAdBtn->SetAnchorPoint({0.5f, 0.0f}, {240.0f, 100.0f});
    continueUsingAdBtn->anchoredPosition = {140.0f, 80.0f};
    continueUsingAdBtn->color = hud::kGreen;
    hud::Picture(continueUsingAdBtn, "ContinueIcon", "icon_video", {0.0f, 0.5f}, {40.0f, 0.0f},
                 {56.0f, 56.0f});
    hud::Label(continueUsingAdBtn, "ContinueLabel", "CONTINUE", 30.0f, {0.5f, 0.5f}, {28.0f, 0.0f},
               {170.0f, 44.0f}, hud::kWhite);
    continueUsingCoin = card->AddChild<ButtonView>("ContinueUsingCoin");
    giveupOptionPopup = AddChild<Panel>("GiveupOptionPopup", hud::kPaper);
    // Same anchor and size as the card, so the options cover the first question exactly while they
    // are active.
    giveupOptionPopup->SetAnchorPoint({0.5f, 0.3f}, {600.0f, 420.0f});
    hud::Label(giveupOptionPopup, "GiveUpTitle", "GIVE UP?", 48.0f, {0.5f, 1.0f}, {0.0f, -60.0f},
               {520.0f, 64.0f});
    hud::Label(giveupOptionPopup, "GiveUpText", "Back to the works, or try this level again.", 30.0f,
               {0.5f, 0.5f}, {0.0f, 20.0f}, {520.0f, 90.0f}, hud::kInk, false);
    homeOptionButton = hud::WordButton(giveupOptionPopup, "HomeButton", "HOME", {0.5f, 0.0f},
                                       {-140.0f, 80.0f}, {240.0f, 100.0f}, hud::kBlue, 34.0f);
    restartOptionButton = hud::WordButton(giveupOptionPopup, "RestartButton", "RETRY", {0.5f, 0.0f},
                                          {140.0f, 80.0f}, {240.0f, 100.0f}, hud::kGreen, 34.0f);
    closeOptionButton = hud::WordButton(giveupOptionPopup, "CloseButton", "X", {1.0f, 1.0f}, {-50.0f, -50.0f},
                                        {80.0f, 80.0f}, hud::kWood, 36.0f);

    // Wraps a click handler so that it does nothing while the controller has input switched off.
    auto gate = [this](auto fn) { return controller_.Gated(fn); };
    clicks_.push_back(giveUpButton->onClick.Subscribe(gate([this] { OnGiveUpClicked(); })));
    clicks_.push_back(closeOptionButton->onClick.Subscribe(gate([this] { OnGiveUpCloseClicked(); })));
    clicks_.push_back(homeOptionButton->onClick.Subscribe(gate([this] { OnHomeClicked(); })));
    clicks_.push_back(restartOptionButton->onClick.Subscribe(gate([this] { OnRestartClicked(); })));
    clicks_.push_back(continueUsingAdBtn->onClick.Subscribe(gate([this] { OnContinueByVideoClicked(); })));
    // Press and release only move the target opacity; the fade itself happens in MyUpdate. They
    // are not gated, so a release restores the tint even if input was switched off during the
    // hold.
    clicks_.push_back(peekArea->onPress.Subscribe([this] { tintAlpha = 0.0f; }));
    clicks_.push_back(peekArea->onRelease.Subscribe([this] { tintAlpha = kDefaultTintAlpha; }));
}

// Puts the screen back to its first question. The option panel lies over the card, so it has to be
// hidden for the card's own buttons to be seen.
void OutOfSpaceController::OnShown() {
    giveupOptionPopup->SetActive(false);
    continueUsingCoin->SetActive(false);
    continueUsingAdBtn->SetActive(true);
}

// Plays the entrance: input goes off at once, the tint may fade in after 1 s, and after 2 s input
// returns together with the buttons and the hint.
void OutOfSpaceController::Start() {
    onAnimationDone = false;
    controller_.EnableInput(false);
    QivoGameController* c = &controller_;
    Scheduler& scheduler = c->Services().runtime->scheduler;
    // The controller owns the calls; the screen may be gone by then (it is checked).
    // Its controls appear when they take taps: a control that is drawn answers its first tap.
    for (Widget* w : {static_cast<Widget*>(giveUpButton), static_cast<Widget*>(continueUsingAdBtn),
                      static_cast<Widget*>(peekHint)})
        w->SetActive(false);
    // The second call is scheduled from inside the first, so its 1 s counts from there and the
    // total is 2 s. The life token is copied into both and tested before any member is touched.
    scheduler.After(c, 1.0f, [this, c, &scheduler, life = LifeToken()] {
        if (!life.expired()) onAnimationDone = true;
        scheduler.After(c, 1.0f, [this, c, life] {
            // Must come before the life test: if the screen has been removed in the meantime,
            // returning first would leave the whole game without input.
            c->EnableInput(true);
            if (life.expired()) return;
            TweenService& tweens = c->Services().runtime->tweens;
            for (Widget* w : {static_cast<Widget*>(giveUpButton), static_cast<Widget*>(continueUsingAdBtn)}) {
                // The buttons pop from 0.6 to full size in 0.2 s; OutBack overshoots slightly
                // before settling.
                w->SetActive(true);
                w->SetScale(0.6f);
                DOScale(tweens, w, 1.0f, 0.2f).SetEase(Ease::OutBack);
            }
            peekHint->SetActive(true);
        });
    });
}

// Closes a share of the remaining gap each frame, so the fade is fast at first and then slows. At
// 1/60 s the share is about 0.033, taking the alpha from 0 to about 0.01 of the target 0.3. The
// clamp makes a frame of 0.5 s or longer land on the target without passing it.
void OutOfSpaceController::MyUpdate(float deltaTime) {
    if (!onAnimationDone) return;
    const float a = tint->color.a;
    tint->color.a = a + (tintAlpha - a) * std::clamp(2.0f * deltaTime, 0.0f, 1.0f);
}

// Only opens the options; the level is not given up until HOME or RETRY is chosen.
void OutOfSpaceController::OnGiveUpClicked() {
    controller_.PlayBtnClickedSound();
    giveupOptionPopup->SetActive(true);
}

void OutOfSpaceController::OnGiveUpCloseClicked() {
    controller_.PlayBtnClickedSound();
    giveupOptionPopup->SetActive(false);
}

void OutOfSpaceController::OnHomeClicked() {
    // The reference is taken first because RemoveScreen destroys this widget; after that call only
    // the controller is used, no member of the screen.
    QivoGameController& c = controller_;
    c.RemoveScreen(this);
    c.PlayBtnClickedSound();
    c.TriggerLevelGiveUpEvent();
}

void OutOfSpaceController::OnRestartClicked() {
    QivoGameController& c = controller_;
    c.RemoveScreen(this);
    c.PlayBtnClickedSound();
    c.TriggerLevelRestartEvent();
}

void OutOfSpaceController::OnContinueByVideoClicked() {
    controller_.PlayBtnClickedSound();
    // When no video is available the controller shows a message instead and this action is not
    // kept, so the screen stays and the player can still give up.
    controller_.DisplayAdWithSuccessCallback([this] {
        QivoGameController& c = controller_;
        // Drops the controller's stored copy of this action. The one now running is the separate
        // copy DisplayRewardAd took, so clearing the field does not destroy the lambda while it
        // executes.
        c.onRewardReceived = nullptr;
        c.RemoveScreen(this);
        // The holder is emptied after the screen has gone, and the booster buttons and top bar
        // come back last. Either step is skipped if its object no longer exists.
        if (c.gameLogic) c.gameLogic->RemoveCardFromMergeList();
        if (c.qivoGamePlayUI) c.qivoGamePlayUI->qivoGamePlay->ShowBoosterBtnAndTopUIWithAnimation();
    });
}

}  // namespace lw
