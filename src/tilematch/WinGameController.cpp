#include "tilematch/WinGameController.h"

#include "platform/base/Runtime.h"
#include "tilematch/QivoGameController.h"

namespace lw {

WinGameController::WinGameController(std::string widgetName, QivoGameController& controller)
    : Panel(std::move(widgetName), Color{0.0f, 0.0f, 0.0f, 0.7f}), controller_(controller) {
    StretchToParent();
    coinText = AddChild<Text>("CoinText", "", 40.0f);
    cointTextVideo = AddChild<Text>("CoinTextVideo", "", 40.0f);
    videoMultiplierText = AddChild<Text>("VideoMultiplierText", "", 40.0f);
    homeButton = AddChild<Button>("HomeButton", "button_home");
    homeButton->anchoredPosition = {-160.0f, -300.0f};
    videoButton = AddChild<Button>("VideoButton", "button_video");
    videoButton->anchoredPosition = {160.0f, -300.0f};
    clicks_.push_back(homeButton->onClick.Subscribe(controller_.Gated([this] { OnHomeButtonClicked(); })));
    clicks_.push_back(videoButton->onClick.Subscribe(controller_.Gated([this] { OnVideoButtonClicked(); })));
}

void WinGameController::Start() {
    controller_.EnableInput(false);
    QivoGameController* c = &controller_;
    controller_.Services().runtime->scheduler.After(c, kInputLockSeconds, [c] { c->EnableInput(true); });
}

void WinGameController::Leave() {
    QivoGameController& c = controller_;
    c.RemoveScreen(this);  // deferred: this object lives to the end of the frame
    c.TriggerHomeBtnClickedFromGameCompleted();
}

void WinGameController::OnHomeButtonClicked() {
    controller_.PlayBtnClickedSound();
    Leave();
}

void WinGameController::OnVideoButtonClicked() {
    controller_.PlayBtnClickedSound();
    controller_.DisplayAdWithSuccessCallback([this] {
        QivoGameController& c = controller_;
        c.onRewardReceived = nullptr;
        c.AddUndo(kVideoBoosters);
        c.AddRemoveCardBoost(kVideoBoosters);
        c.AddShuffle(kVideoBoosters);
        Leave();
    });
}

}  // namespace lw
