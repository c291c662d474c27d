/*
 * Builds and runs the screen shown after a won level. The constructor lays out the card, with its
 * reward rows hidden; ShowReward fills the rows, and Start locks input and brings the two buttons
 * in after the delay. Both buttons end in Leave, the home button at once and the video button from
 * the ad's success callback, after the boosters are added. `left_` lets Leave act a single time.
 */
#include "tilematch/WinGameController.h"

#include "platform/base/Ease.h"
#include "platform/base/Runtime.h"
#include "platform/ui/WidgetTweens.h"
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
    hud::Picture(card, "WinPicture", "icon_party", {0.5f, 0.5f}, {0.0f, 110.0f}, {150.0f, 150.0f});
    coinText = RewardLine(card, "CoinText", "icon_bizcoin");
    cointTextVideo = RewardLine(card, "CoinTextVideo", "icon_managers");
    gemText = RewardLine(card, "GemText", "icon_gem");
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
    // The pictures land at x = -10, 30 and 70, centred on 30 like the label above them.
    const char* boosters[3] = {"icon_undo", "icon_magnet", "icon_shuffle"};
    for (int i = 0; i < 3; ++i)
        hud::Picture(videoButton, std::string("VideoBooster-") + std::to_string(i), boosters[i], {0.5f, 0.5f},
                     {-10.0f + 40.0f * static_cast<float>(i), -26.0f}, {36.0f, 36.0f});
    clicks_.push_back(homeButton->onClick.Subscribe(controller_.Gated([this] { OnHomeButtonClicked(); })));
    clicks_.push_back(videoButton->onClick.Subscribe(controller_.Gated([this] { OnVideoButtonClicked(); })));
}

// ShowReward reaches the row through the returned text's Parent(), so the words must stay a direct
// child of the row that holds the picture.
Text* WinGameController::RewardLine(Widget* card, const std::string& line, const std::string& icon) {
    // A row: the picture, then the words, left-aligned; placed by ShowReward.
    auto* row = card->AddChild<Widget>(line + "Row");
    row->SetAnchorPoint({0.5f, 0.5f}, {400.0f, 48.0f});
    row->raycastTarget = false;
    hud::Picture(row, line + "Icon", icon, {0.0f, 0.5f}, {24.0f, 0.0f}, {48.0f, 48.0f});
    Text* text = hud::Label(row, line, "", 34.0f, {0.0f, 0.5f}, {225.0f, 0.0f}, {340.0f, 48.0f});
    text->alignment = TextAlignment::Left;
    row->SetActive(false);
    return text;
}

void WinGameController::ShowReward(const QivoLevelReward& reward) {
    auto plural = [](int n, const char* one, const char* many) {
        return "+" + std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // An empty string marks an amount of 0 or less and hides its row. `y` moves down for shown
    // rows alone: 3 coins, 0 manager cards and 1 gem give "+3 business coins" at -10 and "+1 gem"
    // at -62, with no gap between.
    const std::pair<Text*, std::string> lines[] = {
        {coinText, reward.bizCoins > 0 ? plural(reward.bizCoins, "business coin", "business coins") : ""},
        {cointTextVideo,
         reward.managerCards > 0 ? plural(reward.managerCards, "manager card", "manager cards") : ""},
        {gemText, reward.gems > 0 ? plural(reward.gems, "gem", "gems") : ""},
    };
    float y = -10.0f;
    for (const auto& [text, words] : lines) {
        text->text = words;
        Widget* row = text->Parent();
        row->SetActive(!words.empty());
        if (words.empty()) continue;
        row->anchoredPosition = {0.0f, y};
        y -= 52.0f;
    }
}

void WinGameController::Start() {
    controller_.EnableInput(false);
    // The ways out appear when they take taps: a control that is drawn answers its first tap.
    homeButton->SetActive(false);
    videoButton->SetActive(false);
    QivoGameController* c = &controller_;
    controller_.Services().runtime->scheduler.After(c, kInputLockSeconds, [this, c, life = LifeToken()] {
        // Input comes back before the life check, since the controller would otherwise stay locked
        // if this screen went away during the delay. The buttons belong to the screen, so they are
        // touched after the check.
        c->EnableInput(true);
        if (life.expired()) return;
        TweenService& tweens = c->Services().runtime->tweens;
        for (Button* b : {homeButton, videoButton}) {
            b->SetActive(true);
            b->SetScale(0.6f);
            DOScale(tweens, b, 1.0f, 0.2f).SetEase(Ease::OutBack);
        }
    });
}

void WinGameController::Leave() {
    if (left_) return;  // a second tap in the same frame
    // Set before the calls below, so that a further Leave, even one raised from inside them,
    // returns at once.
    left_ = true;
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
    // Boosters and exit hang on the success callback; until it runs, this method leaves the screen
    // as it is. The boosters go in before Leave, so handlers of the home event find them already
    // added.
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
