/*
 * Builds the win screen and handles its two exits. The constructor lays out the card and connects
 * both buttons through the controller's Gated wrapper; Start then holds input off for a moment.
 * HOME leaves at once, while the video button leaves only after the ad's success callback has
 * added the boosters. Both end in Leave, which removes the screen and tells the controller.
 */
#include "tilematch/WinGameController.h"

#include "platform/base/Runtime.h"
#include "tilematch/HudStyle.h"
#include "tilematch/QivoGameController.h"

namespace lw {

WinGameController::WinGameController(std::string widgetName, QivoGameController& controller)
    : Panel(std::move(widgetName), Color{0.0f, 0.0f, 0.0f, 0.6f}), controller_(controller) {
    StretchToParent();
    // A card with a cheer, the trophy, and the two ways back: home, or a video for more boosters.
    auto* card = AddChild<Panel>("WinCard", hud::kPaper);
    card->SetAnchorPoint({0.5f, 0.55f}, {600.0f, 620.0f});
    hud::Label(card, "WinTitle", "LEVEL COMPLETE!", 50.0f, {0.5f, 1.0f}, {0.0f, -70.0f}, {560.0f, 70.0f});
    hud::Picture(card, "WinPicture", "icon_party", {0.5f, 0.5f}, {0.0f, 70.0f}, {190.0f, 190.0f});
    // The coin texts and the multiplier text are created empty, and no method of this class fills
    // them.
    coinText = hud::Label(card, "CoinText", "", 34.0f, {0.5f, 0.5f}, {0.0f, -60.0f}, {520.0f, 44.0f});
    cointTextVideo =
        hud::Label(card, "CoinTextVideo", "", 34.0f, {0.5f, 0.5f}, {0.0f, -100.0f}, {520.0f, 44.0f});
    homeButton = hud::WordButton(card, "HomeButton", "HOME", {0.5f, 0.0f}, {-140.0f, 90.0f}, {240.0f, 110.0f},
                                 hud::kBlue, 38.0f);
    videoButton = card->AddChild<Button>("VideoButton");
    videoButton->SetAnchorPoint({0.5f, 0.0f}, {240.0f, 110.0f});
    videoButton->anchoredPosition = {140.0f, 90.0f};
    videoButton->color = hud::kGreen;
    // "Get 5x" over the video's sign and the three boosters it gives five of.
    hud::Picture(videoButton, "VideoIcon", "icon_video", {0.0f, 0.5f}, {38.0f, 0.0f}, {56.0f, 56.0f});
    videoMultiplierText = hud::Label(videoButton, "VideoMultiplierText", "", 36.0f, {0.5f, 0.5f},
                                     {30.0f, 18.0f}, {170.0f, 44.0f}, hud::kWhite);
    const char* boosters[3] = {"icon_undo", "icon_magnet", "icon_shuffle"};
    // The x offsets are -10, 30 and 70; with pictures 36 wide that leaves 4 units between
    // neighbours.
    for (int i = 0; i < 3; ++i)
        hud::Picture(videoButton, std::string("VideoBooster-") + std::to_string(i), boosters[i], {0.5f, 0.5f},
                     {-10.0f + 40.0f * static_cast<float>(i), -26.0f}, {36.0f, 36.0f});
    // The subscriptions are stored in a member because the handlers capture this screen.
    clicks_.push_back(homeButton->onClick.Subscribe(controller_.Gated([this] { OnHomeButtonClicked(); })));
    clicks_.push_back(videoButton->onClick.Subscribe(controller_.Gated([this] { OnVideoButtonClicked(); })));
}

void WinGameController::Start() {
    controller_.EnableInput(false);
    // The timer captures the controller and not the screen, so the callback that turns input back
    // on does not depend on the screen still existing.
    QivoGameController* c = &controller_;
    controller_.Services().runtime->scheduler.After(c, kInputLockSeconds, [c] { c->EnableInput(true); });
}

// Shared end of both exits: the removal is requested first, then the controller raises its event.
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
    // Boosters are added and the screen left only inside the success callback. Until it runs, the
    // screen stays and nothing is granted.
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
