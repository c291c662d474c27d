/*
 * Builds the prestige widgets under the scene's UI root and connects them to a PrestigeView.
 * BuildPrestigePanel first makes a holder widget that owns the view; the helpers then create the
 * widgets and store plain pointers to them in the view, while the widget tree owns them. Only when
 * these are filled is the view bound, synced and handed to the economy hooks and the scene's
 * behaviours. The economy objects and their prestige manager must exist beforehand, or nothing is
 * built.
 */
#include "content/PrestigePanelBuilder.h"

#include <memory>
#include <string>

#include "content/EconomyBuilder.h"
#include "content/GameScene.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "economy/EconomyObjects.h"
#include "economy/PrestigeManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "screens/PrestigePanelObjects.h"
#include "screens/PrestigeRow.h"
#include "screens/PrestigeView.h"

namespace lw {
namespace {

constexpr Color kPrestigeCard = ui::kPaleCard;
using ui::kBottom;
using ui::kCentre;
using ui::kGold;
using ui::kGreen;
using ui::kHudBlue;
using ui::kInk;
using ui::kNotClickable;
using ui::kRed;
using ui::kTop;
using ui::kTrack;
using ui::kWhite;
constexpr Color kLoadingBack{0.08f, 0.1f, 0.14f, 1.0f};
constexpr Color kNextRow{1.0f, 0.92f, 0.72f, 1.0f};
constexpr Color kCurrentRow{0.82f, 0.93f, 0.82f, 1.0f};
constexpr Color kPassedRow{0.88f, 0.87f, 0.84f, 1.0f};
constexpr Color kLevelBadge{0.2f, 0.45f, 0.75f, 1.0f};

// The card's 1040 units are laid out by hand from the top: title 24 to 84, badges 100 to 220,
// captions 224 to 260, info 276 to 360, list 380 to 860. The buttons start at 904 (1040 - 36 -
// 100), which leaves 44 free below the list. Changing one height means moving what lies below it.
constexpr Vec2 kCardSize{660.0f, 1040.0f};
constexpr Vec2 kPanelButtonSize{260.0f, 100.0f};
constexpr float kTitleRowHeight = 44.0f;

using ui::PivotLabel;
using ui::PivotLabelButton;
using ui::Place;

// Without a gameplay view there is no button or badge, and the view's two pointers are not set
// here; the rest of the panel is still built.
void BuildHudButton(GameScene& scene, PrestigeView& view) {
    GameplayView* hud = scene.gameplayView;
    if (!hud) return;
    Button* button = ui::HudButton(scene, "PrestigeButton", "Prestige", "icon_prestige");
    // The badge sits inside the button's top-right corner, so it stays on screen; it takes no press.
    auto* badge = Place(button->AddChild<Panel>("PrestigeNotificationIcon", kRed), {1.0f, 1.0f}, kCentre,
                        {-14.0f, -14.0f}, {40.0f, 40.0f});
    badge->raycastTarget = false;
    auto* mark = badge->AddChild<Text>("PrestigeNotificationIconText", "!", 30.0f);
    mark->StretchToParent();
    mark->color = kWhite;
    mark->bold = true;
    // Hidden at first; the view holds the pointer through which it can be shown.
    badge->SetActive(false);
    view.prestigeButton = button;
    view.notificationIcon = badge;
}

// A level number in a round badge with a caption under it.
Text* LevelBadge(Widget* parent, const std::string& name, const std::string& caption, float x) {
    // The badge hangs from the top centre of the parent, so `x` is measured from the middle: at
    // -120 and 120 the 120-wide badges cover -180 to -60 and 60 to 180, leaving room for the
    // 80-wide arrow between them.
    auto* badge = Place(parent->AddChild<Panel>(name + "Badge", kLevelBadge), kTop, kTop, {x, -100.0f},
                        {120.0f, 120.0f});
    badge->raycastTarget = false;
    auto* number = badge->AddChild<Text>(name + "Text", "0", 56.0f);
    number->StretchToParent();
    number->color = kWhite;
    number->bold = true;
    PivotLabel(parent, name + "Caption", caption, 28.0f, kTop, kTop, {x, -224.0f}, {200.0f, 36.0f});
    return number;
}

// Widgets that change later are stored in the view; fixed captions are not. The card comes back
// through Overlay's last argument and is the parent of everything visible here.
void BuildPanel(GameScene& scene, PrestigePanelObjects& holder, PrestigeView& view) {
    Panel* card = nullptr;
    view.prestigePanel = ui::Overlay(scene, "PrestigePanel", kCardSize, kPrestigeCard, &card);
    PivotLabel(card, "PrestigeTitle", "PRESTIGE", 48.0f, kTop, kTop, {0.0f, -24.0f}, {600.0f, 60.0f})->bold =
        true;

    view.currentLevelText = LevelBadge(card, "PrestigeCurrentLevel", "NOW", -120.0f);
    // The arrow and the NEXT badge share this group, so both can be hidden with one call. It is
    // stretched over the card so that their offsets are measured as on the card itself.
    auto* nextGroup = card->AddChild<Widget>("PrestigeNextLevelGroup");
    nextGroup->StretchToParent();
    view.nextLevelGroup = nextGroup;
    PivotLabel(nextGroup, "PrestigeNextLevelArrow", ">", 56.0f, kTop, kTop, {0.0f, -130.0f}, {80.0f, 60.0f});
    view.nextLevelText = LevelBadge(nextGroup, "PrestigeNextLevel", "NEXT", 120.0f);

    auto* info =
        PivotLabel(card, "PrestigeInfoText",
                   "Give up this factory and start again at the next mill with a higher income multiplier.",
                   28.0f, kTop, kTop, {0.0f, -276.0f}, {600.0f, 84.0f});
    // The sentence is too long for one line of the 600-unit box, so it has to wrap.
    info->wrap = true;

    auto* scroll = Place(card->AddChild<ScrollView>("PrestigeScrollView"), kTop, kTop, {0.0f, -380.0f},
                         {600.0f, 480.0f});
    scroll->color = {0.0f, 0.0f, 0.0f, 0.06f};
    Widget* content = scroll->Content();
    content->SetName("PrestigeContent");
    // The content stacks its children in the order they are added, 12 units apart, and its size
    // follows them, so the list can grow as rows are added.
    content->childLayout = LayoutAxis::Vertical;
    content->layoutSpacing = 12.0f;
    content->layoutPadding = 8.0f;
    content->layoutFitContent = true;
    view.scrollView = scroll;
    view.contentPanel = content;

    // Content children 0-3; the passed-level rows follow from child 4.
    auto* nextTitle = content->AddChild<Text>("PrestigeNextTitle", "NEXT MILL", 30.0f);
    // The layout places the rows, so only the height is set here, the same for both titles.
    nextTitle->sizeDelta.y = kTitleRowHeight;
    nextTitle->color = kInk;
    nextTitle->bold = true;
    view.nextTitle = nextTitle;
    // AdoptChild takes ownership of the row. The cast back is valid because the object handed over
    // is a PrestigeRow.
    view.nextPrestigeData = static_cast<PrestigeRow*>(
        content->AdoptChild(std::make_unique<PrestigeRow>("PrestigeNextRow", kNextRow, true)));
    view.currentPrestigeData = static_cast<PrestigeRow*>(
        content->AdoptChild(std::make_unique<PrestigeRow>("PrestigeCurrentRow", kCurrentRow, false)));
    auto* passedTitle = content->AddChild<Text>("PrestigePassedTitle", "PASSED MILLS", 30.0f);
    passedTitle->sizeDelta.y = kTitleRowHeight;
    passedTitle->color = kInk;
    passedTitle->bold = true;
    view.passedTitle = passedTitle;

    // The template of the passed-level rows stays hidden in the holder.
    view.currentPrestigeDataPrefab = static_cast<PrestigeRow*>(
        holder.AdoptChild(std::make_unique<PrestigeRow>("PrestigeRowTemplate", kPassedRow, false)));
    view.currentPrestigeDataPrefab->SetActive(false);

    view.cancelButton = PivotLabelButton(card, "PrestigeCancelButton", "CANCEL", kBottom, kBottom,
                                         {-150.0f, 36.0f}, kPanelButtonSize, kRed, 34.0f);
    // Starts in the not-clickable colour; the view is given both colours below so that it can
    // switch between them.
    view.unlockButton = PivotLabelButton(card, "PrestigeUnlockButton", "PRESTIGE", kBottom, kBottom,
                                         {150.0f, 36.0f}, kPanelButtonSize, kNotClickable, 34.0f);
    view.clickableColor = kGreen;
    view.notClickableColor = kNotClickable;
}

// Must run after the other builders, because a widget added to the root later would lie above this
// screen.
void BuildLoadingScreen(GameScene& scene, PrestigeView& view) {
    // Last child of the UI root: it covers everything, the pop-up included, while the next mill loads.
    auto* screen = scene.ui->AddChild<Panel>("PrestigeLoadingScreen", kLoadingBack);
    screen->StretchToParent();
    PivotLabel(screen, "PrestigeLoadingText", "Opening the next mill...", 40.0f, kCentre, kCentre,
               {0.0f, 80.0f}, {640.0f, 60.0f}, TextAlignment::Center, kWhite);
    auto* track = Place(screen->AddChild<Panel>("PrestigeLoadingBar", kTrack), kCentre, kCentre,
                        {0.0f, -10.0f}, {520.0f, 40.0f});
    track->raycastTarget = false;
    auto* fill = track->AddChild<Image>("PrestigeLoadingFill");
    fill->StretchToParent();
    fill->color = kGold;
    // The fill is stretched over the track and revealed from the left by its amount: 0.25 shows
    // 130 of the 520 units. It starts at 0, an empty bar.
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    screen->SetActive(false);
    view.loadingScreen = screen;
    view.loadingFill = fill;
}

// A separate overlay from the main panel, so each can be shown without the other. The reward text
// is empty until it is written through the view's pointer.
void BuildRewardPanel(GameScene& scene, PrestigeView& view) {
    Panel* card = nullptr;
    view.rewardPanel = ui::Overlay(scene, "PrestigeRewardPanel", {560.0f, 420.0f}, kPrestigeCard, &card);
    PivotLabel(card, "PrestigeRewardTitle", "NEW MILL BONUS", 44.0f, kTop, kTop, {0.0f, -30.0f},
               {520.0f, 60.0f})
        ->bold = true;
    view.rewardText = PivotLabel(card, "PrestigeRewardText", "", 56.0f, kCentre, kCentre, {0.0f, 20.0f},
                                 {520.0f, 80.0f}, TextAlignment::Center, kGold);
    view.rewardText->bold = true;
    view.collectButton = PivotLabelButton(card, "PrestigeCollectButton", "COLLECT", kBottom, kBottom,
                                          {0.0f, 36.0f}, kPanelButtonSize, kGreen, 34.0f);
}

}  // namespace

// Returns null without a UI root, without a child of that name, or when that child is of another
// type, which the dynamic_cast rules out.
PrestigePanelObjects* FindPrestigePanelObjects(GameScene& scene) {
    return scene.ui ? dynamic_cast<PrestigePanelObjects*>(scene.ui->FindChild(PrestigePanelObjects::kName))
                    : nullptr;
}

void BuildPrestigePanel(GameScene& scene) {
    // A holder already under the root marks the panel as built, so a second call returns without
    // adding widgets or registering another view.
    if (!scene.ui || FindPrestigePanelObjects(scene)) return;
    EconomyObjects* economy = FindEconomyObjects(scene);
    if (!economy || !economy->prestigeManager) return;

    auto* holder = scene.ui->AddChild<PrestigePanelObjects>(PrestigePanelObjects::kName);
    // As first sibling the holder lies beneath the rest of the UI.
    holder->SetAsFirstSibling();
    // The view keeps working with the prestige manager and the game manager, so scene.gameManager
    // must be set before this call.
    holder->view = std::make_unique<PrestigeView>(*economy->prestigeManager, *scene.gameManager);
    PrestigeView& view = *holder->view;

    BuildHudButton(scene, view);
    BuildPanel(scene, *holder, view);
    BuildRewardPanel(scene, view);
    BuildLoadingScreen(scene, view);
    // Bind and Sync come after all four builders, since they work on a view whose widget pointers
    // have been filled in.
    view.Bind();
    view.Sync();

    // The hook and the behaviour list receive the address of a view that the holder owns, so the
    // holder must stay alive as long as either uses it. Registering last keeps a half-built view
    // out of their reach.
    economy->hooks.prestigePanel = &view;
    scene.behaviours.Add(&view);
}

}  // namespace lw
