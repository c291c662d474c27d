#include "tilematch/OutOfSpaceController.h"

#include <algorithm>

#include "platform/base/Runtime.h"
#include "tilematch/QivoGameController.h"
#include "tilematch/QivoGamePlayUI.h"

namespace lw {

OutOfSpaceController::OutOfSpaceController(std::string widgetName, QivoGameController& controller)
    : Panel(std::move(widgetName), Color{0.0f, 0.0f, 0.0f, 0.0f}), controller_(controller) {
    StretchToParent();
    tint = AddChild<Image>("Tint");
    tint->StretchToParent();
    tint->color = {0.0f, 0.0f, 0.0f, 0.0f};
    peekArea = AddChild<Button>("PeekArea");
    peekArea->SetAnchorPoint({0.5f, 0.75f}, {600.0f, 400.0f});
    giveUpButton = AddChild<Button>("GiveUpButton", "button_give_up");
    giveUpButton->anchoredPosition = {-160.0f, -300.0f};
    continueUsingAdBtn = AddChild<Button>("ContinueUsingAdBtn", "button_video");
    continueUsingAdBtn->anchoredPosition = {160.0f, -300.0f};
    continueUsingCoin = AddChild<ButtonView>("ContinueUsingCoin");
    giveupOptionPopup = AddChild<Panel>("GiveupOptionPopup", Color{0.1f, 0.1f, 0.1f, 0.95f});
    giveupOptionPopup->sizeDelta = {560.0f, 420.0f};
    homeOptionButton = giveupOptionPopup->AddChild<Button>("HomeButton", "button_home");
    homeOptionButton->anchoredPosition = {-120.0f, -60.0f};
    restartOptionButton = giveupOptionPopup->AddChild<Button>("RestartButton", "button_restart");
    restartOptionButton->anchoredPosition = {120.0f, -60.0f};
    closeOptionButton = giveupOptionPopup->AddChild<Button>("CloseButton", "button_close");
    closeOptionButton->SetAnchorPoint({1.0f, 1.0f}, {80.0f, 80.0f});

    auto gate = [this](auto fn) { return controller_.Gated(fn); };
    clicks_.push_back(giveUpButton->onClick.Subscribe(gate([this] { OnGiveUpClicked(); })));
    clicks_.push_back(closeOptionButton->onClick.Subscribe(gate([this] { OnGiveUpCloseClicked(); })));
    clicks_.push_back(homeOptionButton->onClick.Subscribe(gate([this] { OnHomeClicked(); })));
    clicks_.push_back(restartOptionButton->onClick.Subscribe(gate([this] { OnRestartClicked(); })));
    clicks_.push_back(continueUsingAdBtn->onClick.Subscribe(gate([this] { OnContinueByVideoClicked(); })));
    clicks_.push_back(peekArea->onPress.Subscribe([this] { tintAlpha = 0.0f; }));
    clicks_.push_back(peekArea->onRelease.Subscribe([this] { tintAlpha = kDefaultTintAlpha; }));
}

void OutOfSpaceController::OnShown() {
    giveupOptionPopup->SetActive(false);
    continueUsingCoin->SetActive(false);
    continueUsingAdBtn->SetActive(true);
}

void OutOfSpaceController::Start() {
    onAnimationDone = false;
    controller_.EnableInput(false);
    QivoGameController* c = &controller_;
    Scheduler& scheduler = c->Services().runtime->scheduler;
    // The controller owns the calls; the screen may be gone by then (it is checked).
    scheduler.After(c, 1.0f, [this, c, &scheduler, life = LifeToken()] {
        if (!life.expired()) onAnimationDone = true;
        scheduler.After(c, 1.0f, [c] { c->EnableInput(true); });
    });
}

void OutOfSpaceController::MyUpdate(float deltaTime) {
    if (!onAnimationDone) return;
    const float a = tint->color.a;
    tint->color.a = a + (tintAlpha - a) * std::clamp(2.0f * deltaTime, 0.0f, 1.0f);
}

void OutOfSpaceController::OnGiveUpClicked() {
    controller_.PlayBtnClickedSound();
    giveupOptionPopup->SetActive(true);
}

void OutOfSpaceController::OnGiveUpCloseClicked() {
    controller_.PlayBtnClickedSound();
    giveupOptionPopup->SetActive(false);
}

void OutOfSpaceController::OnHomeClicked() {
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
    controller_.DisplayAdWithSuccessCallback([this] {
        QivoGameController& c = controller_;
        c.onRewardReceived = nullptr;
        c.RemoveScreen(this);
        if (c.gameLogic) c.gameLogic->RemoveCardFromMergeList();
        if (c.qivoGamePlayUI) c.qivoGamePlayUI->qivoGamePlay->ShowBoosterBtnAndTopUIWithAnimation();
    });
}

}  // namespace lw
