/*
 * Builds the pop-up that tells a returning player what the works earned meanwhile, and stores its
 * texts and buttons in a WelcomeBackView. The view hangs under the UI root and is found again by
 * name, which keeps it to one per scene. The buttons must exist before BindButtons runs, and the
 * view joins the scene's behaviours last.
 */
#include "content/WelcomeBackBuilder.h"

#include "content/GameScene.h"
#include "content/UiKit.h"
#include "core/GameStartFromHere.h"
#include "platform/ui/UIRoot.h"
#include "screens/WelcomeBackView.h"

namespace lw {
namespace {

using ui::kBottom;
using ui::kInk;
using ui::kTop;
using ui::Label;
using ui::Picture;

constexpr Color kOk{0.3f, 0.7f, 0.35f, 1.0f};
constexpr Color kWelcomeVideo{0.3f, 0.55f, 0.9f, 1.0f};

}  // namespace

void BuildWelcomeBack(GameScene& scene) {
    if (FindWelcomeBack(scene) || !scene.ui) return;  // built once per scene
    auto* view = scene.ui->AddChild<WelcomeBackView>(WelcomeBackView::kName, *scene.gameManager);

    // Overlay returns the outer panel and hands back the card through its last argument; the
    // contents go on the card.
    Panel* card = nullptr;
    view->panel = ui::Overlay(scene, "WelcomeBackPanel", {600.0f, 760.0f}, ui::kCard, &card);
    Label(card, "WelcomeBackTitle", "Welcome back!", 52.0f, kTop, {0.0f, -70.0f}, {540.0f, 70.0f})->bold =
        true;
    view->awayText = Label(card, "WelcomeBackAwayText", "", 34.0f, kTop, {0.0f, -150.0f}, {540.0f, 50.0f});
    Label(card, "WelcomeBackEarnedCaption", "Your works earned meanwhile", 32.0f, kTop, {0.0f, -225.0f},
          {540.0f, 46.0f});
    Picture(card, "WelcomeBackCoin", kTop, {-170.0f, -315.0f}, {84.0f, 84.0f})->sprite = "icon_cash";
    view->amountText =
        Label(card, "WelcomeBackAmountText", "", 64.0f, kTop, {40.0f, -315.0f}, {340.0f, 84.0f}, kInk);
    view->amountText->bold = true;
    view->noteText = Label(card, "WelcomeBackNote", "", 26.0f, kTop, {0.0f, -410.0f}, {540.0f, 70.0f});
    view->doubleButton = ui::LabelButton(card, "WelcomeBackDoubleButton", "Double it (video)", kBottom,
                                         {0.0f, 200.0f}, {480.0f, 100.0f}, kWelcomeVideo, 36.0f);
    Picture(view->doubleButton, "WelcomeBackVideoIcon", ui::kLeft, {46.0f, 0.0f}, {52.0f, 52.0f})->sprite =
        "icon_video";
    view->okButton = ui::LabelButton(card, "WelcomeBackOkButton", "OK", kBottom, {0.0f, 80.0f},
                                     {260.0f, 90.0f}, kOk, 40.0f);
    view->BindButtons();

    // Evaluated at each call, not now: step 7 gives false, step 8 true, and a scene without
    // gameStart false. It refers to the scene, which must outlive the view's use of it.
    view->startUpDone = [&scene] { return scene.gameStart && scene.gameStart->CurrentStep() > 7; };
    // Must run during building, since a later save would replace the time it reads.
    view->Capture();
    scene.behaviours.Add(view);
}

WelcomeBackView* FindWelcomeBack(const GameScene& scene) {
    return scene.ui ? dynamic_cast<WelcomeBackView*>(scene.ui->FindChild(WelcomeBackView::kName)) : nullptr;
}

}  // namespace lw
