/*
 * Builds the scene's general screens in code: the camera controls, the settings and pop-up cards
 * and two HUD buttons. BuildScreens runs the builders in a fixed order and each leaves its result
 * in the ScreenObjects holder for the later ones: BuildHud needs the pop-up, the settings view and
 * the sharing object to exist. The holder owns the objects that are not widgets, and the widgets
 * belong to the UI tree; behaviours, hooks, input router and callbacks get plain pointers to them.
 * Finding the holder by name is also how a second build is recognised.
 */
#include "content/ScreenBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "content/PlatformServices.h"
#include "content/UiKit.h"
#include "content/WorldScenery.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/LoadingBar.h"
#include "core/SceneLoader.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "screens/CameraController.h"
#include "screens/GameplayViewButtons.h"
#include "screens/PanZoom.h"
#include "screens/PinchZoom.h"
#include "screens/PopupView.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"
#include "screens/WorldTapInput.h"
#include "services/LocalNotificationScript.h"
#include "services/NativeSharing.h"
#include "services/SettingView.h"
#include "services/SocialSharing.h"

namespace lw {

namespace {

// The camera looks along -Z, so a drag up the screen (engine y up) must move the rig along +Z:
// half a turn about X maps the drag (x, 0, y) to (x, 0, -y).
const Vec3 kCameraRotation{180.0f, 0.0f, 0.0f};

constexpr const char* kStoreLink = "https://loomworks.example/store";

const Color kHudInk{0.12f, 0.13f, 0.16f, 1.0f};
const Color kPaper{0.97f, 0.95f, 0.9f, 1.0f};
// Black at 0.55 alpha lets 45 percent of the game's colour through behind an open card.
const Color kHudDim{0.0f, 0.0f, 0.0f, 0.55f};
const Color kOkGreen = ui::kGreen;
const Color kNoRed{0.85f, 0.35f, 0.3f, 1.0f};
using ui::kHudBlue;

// Both callers add the dim before their card, so it is the earlier sibling and the card lies over
// it.
Panel* AddDim(Widget& parent, const std::string& name) {
    auto* dim = parent.AddChild<Panel>(name, kHudDim);
    dim->StretchToParent();
    return dim;
}

// Puts the rig under a pivot so that the rig's local x and z are the ground point at the centre
// of the view: the pivot holds the offset from that point to where the camera stands.
Node* AddCameraPivot(GameScene& scene) {
    Node* rig = scene.cameraRig;
    const Vec3 pos = rig->Position();
    const Vec3 forward = rig->Forward();
    Vec3 offset{0.0f};
    // The view ray is followed down to the ground plane y = 0. A camera at (0, 10, -10) looking
    // along (0, -0.707, 0.707) meets it after 14.14 units at (0, 0, 0), so the offset is (0, 0,
    // -10). A level or upward view has no such point ahead and would divide by about zero; the
    // offset then stays zero and the pivot sits at the origin.
    if (forward.y < -1.0e-4f) {
        const Vec3 centre = pos + forward * (-pos.y / forward.y);
        offset = {pos.x - centre.x, 0.0f, pos.z - centre.z};
    }
    Node* pivot = scene.world->CreateNode("CameraPivot");
    pivot->SetLocalPosition(offset);
    // Passing true keeps the rig where it stands in the world, so the picture does not jump; its
    // local position becomes the world position less the offset. In the example above that is (0,
    // 10, 0), whose x and z are the ground point.
    rig->SetParent(pivot, true);
    return pivot;
}

// The rig goes under its pivot before CameraController receives it, so its local x and z already
// mean the ground point. PanZoom and PinchZoom are made first too, because the controller's
// constructor dereferences both.
void BuildCamera(GameScene& scene, ScreenObjects& objects) {
    objects.cameraPivot = AddCameraPivot(scene);
    objects.panZoom = std::make_unique<PanZoom>();
    objects.pinchZoom = std::make_unique<PinchZoom>();
    const CameraSettings& values = scene.scenery->camera;  // scene values, from scene/world.json
    scene.mainCamera->orthographicSize = values.visibleHalfHeight;
    auto camera =
        std::make_unique<CameraController>(scene.runtime.clock, scene.runtime.scheduler, *scene.mainCamera,
                                           *scene.cameraRig, *objects.panZoom, *objects.pinchZoom);
    camera->cameraHorizontalRangeOriginal = values.sideRange;
    camera->cameraVerticalRangeOriginal = values.depthRange;
    camera->cameraRotation = kCameraRotation;
    camera->zoomMaxMinLimit = values.zoomLimits;
    camera->startTarget = values.startTarget;
    camera->startZoom = values.startZoom;
    camera->startZoomWide = values.startZoomWide;
    camera->speed = values.panSpeed;
    camera->gameDatabase = scene.gameDatabase.get();
    InputRouter* input = scene.input.get();
    // The lambda keeps a plain pointer to the router, so the router must live as long as the
    // controller asks for touches. A scene without a router reports 0 touches.
    camera->touchCount = [input] { return input ? input->ActivePointerCount() : 0; };
    // From here on the local `camera` is empty; ownership is with the holder, and the behaviour
    // list and the world-button manager get plain pointers.
    objects.cameraController = std::move(camera);
    scene.behaviours.Add(objects.cameraController.get());

    objects.worldButtonManager = std::make_unique<WorldButtonManager>(*scene.gameDatabase);
    objects.worldButtonManager->cameraController = objects.cameraController.get();
    objects.worldTapInput =
        std::make_unique<WorldTapInput>(*scene.world, *scene.mainCamera, *objects.panZoom);
    // PanZoom is not registered itself: WorldTapInput was given it above. Without a router the two
    // inputs exist but receive nothing.
    if (input) {
        input->AddWorldInput(objects.worldTapInput.get());
        input->AddWorldInput(objects.pinchZoom.get());
    }
}

// `y` is the row's top edge measured from the panel's top, negative downwards. The callers use
// -150, -290 and -430: with rows 120 high, each step of 140 leaves a gap of 20, and the last row
// ends 550 below the top.
SettingView::Toggle AddToggleRow(Widget& panel, const std::string& setting, const std::string& label,
                                 float y) {
    auto* row = panel.AddChild<Panel>(setting + "Row", Color{0.0f, 0.0f, 0.0f, 0.06f});
    row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row->pivot = {0.5f, 1.0f};
    row->anchoredPosition = {0.0f, y};
    // Anchored to both sides, the row takes the panel's width less 60: 620 gives 560. The label's
    // area is then 0.6 of that less 30, which is 306, and leaves the right end to the 180 wide
    // toggle.
    row->sizeDelta = {-60.0f, 120.0f};
    auto* text = row->AddChild<Text>(setting + "Text", label, 40.0f);
    text->SetAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
    text->sizeDelta = {-30.0f, 0.0f};
    text->anchoredPosition = {15.0f, 0.0f};
    text->alignment = TextAlignment::Left;
    text->color = kHudInk;

    SettingView::Toggle toggle;
    toggle.button = row->AddChild<Button>(setting + "Toggle");
    toggle.button->SetAnchorPoint({1.0f, 0.5f}, {180.0f, 90.0f});
    toggle.button->pivot = {1.0f, 0.5f};
    toggle.button->anchoredPosition = {-15.0f, 0.0f};
    toggle.button->color = {1.0f, 1.0f, 1.0f, 0.0f};  // the background image shows the state
    // The image starts with the on sprite and the on colour whatever the saved setting is; the
    // returned pair lets the view change it later.
    toggle.background = toggle.button->AddChild<Image>(setting + "ToggleBackground", toggle.onSprite);
    toggle.background->StretchToParent();
    // The image covers the whole button, so it must let touches through or the button beneath
    // would not get them.
    toggle.background->raycastTarget = false;
    toggle.background->color = toggle.onColor;
    return toggle;
}

// A card over the settings with a title, a text and its buttons.
Panel* SettingsCard(SettingView& view, const std::string& name, const char* title, const char* text,
                    float height) {
    auto* card = view.AddChild<Panel>(name, kPaper);
    card->SetAnchorPoint({0.5f, 0.5f}, {620.0f, height});
    card->cornerRadius = ui::kCardRadius;
    ui::CardHeader(card);
    auto* heading = card->AddChild<Text>(name + "Title", title, 48.0f);
    heading->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    heading->pivot = {0.5f, 1.0f};
    heading->anchoredPosition = {0.0f, -30.0f};
    heading->sizeDelta = {0.0f, 80.0f};
    heading->color = kHudInk;
    heading->bold = true;
    auto* body = card->AddChild<Text>(name + "Text", text, 28.0f);
    // The body stretches with the card and keeps room for the heading and the buttons. In a card
    // 900 high it is 580 high and, with a centred pivot, moved up 20 it lies 140 from the top and
    // 180 from the bottom; the heading ends at 110 and the buttons reach up to 146.
    body->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    body->anchoredPosition = {0.0f, 20.0f};
    body->sizeDelta = {-70.0f, -320.0f};
    body->wrap = true;
    body->color = kHudInk;
    // Cards start hidden; the settings view holds the pointers with which to show them.
    card->SetActive(false);
    return card;
}

// The privacy text and the reset question, each a card over the settings card.
void BuildSettingsPanels(SettingView& view) {
    // The parent is the view and not the settings panel, and this runs after that panel is added,
    // so these cards are later siblings and lie over it.
    Panel* privacy = SettingsCard(view, "PrivacyPanel", "PRIVACY", SettingView::kPrivacyText, 900.0f);
    view.privacyPanel = privacy;
    view.privacyOkButton = ui::PivotLabelButton(privacy, "PrivacyOkButton", "OK", {0.5f, 0.0f}, {0.5f, 0.0f},
                                                {0.0f, 50.0f}, {220.0f, 96.0f}, kOkGreen, 34.0f);
    Panel* reset = SettingsCard(view, "ResetGamePanel", "RESET GAME", SettingView::kResetQuestion, 900.0f);
    view.resetConfirmPanel = reset;
    // Centred at -140 and 140 with a width of 250, the two answers leave 30 between them.
    view.resetConfirmButton =
        ui::PivotLabelButton(reset, "ResetGameConfirmButton", "Delete all", {0.5f, 0.0f}, {0.5f, 0.0f},
                             {-140.0f, 50.0f}, {250.0f, 96.0f}, kNoRed, 32.0f);
    view.resetCancelButton =
        ui::PivotLabelButton(reset, "ResetGameCancelButton", "Keep playing", {0.5f, 0.0f}, {0.5f, 0.0f},
                             {140.0f, 50.0f}, {250.0f, 96.0f}, kOkGreen, 32.0f);
}

// Fills the view's pointers while it lays out the card. The widgets belong to the UI tree and the
// view merely refers to them.
SettingView* BuildSettings(GameScene& scene) {
    auto* view = scene.ui->AddChild<SettingView>("SettingView", scene.data, scene.runtime);
    AddDim(*view, "SettingsDim");
    auto* panel = view->AddChild<Panel>("SettingsPanel", kPaper);
    panel->SetAnchorPoint({0.5f, 0.5f}, {620.0f, 900.0f});
    panel->cornerRadius = ui::kCardRadius;
    ui::CardHeader(panel);
    auto* title = panel->AddChild<Text>("SettingsTitle", "SETTINGS", 52.0f);
    title->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title->pivot = {0.5f, 1.0f};
    title->anchoredPosition = {0.0f, -30.0f};
    title->sizeDelta = {0.0f, 80.0f};
    title->color = kHudInk;
    title->bold = true;

    view->sound = AddToggleRow(*panel, "Sound", "Sound", -150.0f);
    view->music = AddToggleRow(*panel, "Music", "Music", -290.0f);
    view->haptic = AddToggleRow(*panel, "Haptic", "Vibration", -430.0f);
    // Counted from the panel's bottom, the reset button takes 50 to 146 and this one 170 to 266;
    // the toggle rows above end at 350, so nothing overlaps.
    view->privacyButton =
        ui::PivotLabelButton(panel, "PrivacyButton", "Privacy Policy", {0.5f, 0.0f}, {0.5f, 0.0f},
                             {0.0f, 170.0f}, {360.0f, 96.0f}, kHudBlue, 34.0f);
    view->resetButton = ui::PivotLabelButton(panel, "ResetGameButton", "Reset game", {0.5f, 0.0f},
                                             {0.5f, 0.0f}, {0.0f, 50.0f}, {360.0f, 96.0f}, kNoRed, 34.0f);
    BuildSettingsPanels(*view);
    // A full reset: every key of the game deleted, the running game not saved over it, and a new
    // game loaded, as after a first start.
    GameManager* gm = scene.gameManager.get();
    // Saving stops before the keys are deleted: a save that came between the deletion and the new
    // scene would write the running game back.
    view->onResetGame = [gm] {
        gm->SuspendSaving();
        gm->DeleteAllData();
        // Without a scene loader the data is still deleted and saving stays suspended, but no new
        // game is loaded.
        if (gm->sceneLoader) gm->sceneLoader->LoadSceneAsync(loading_bar::kGameScene);
    };
    // The button is centred 20 inside the panel's top right corner; being 96 wide and high, it
    // sticks out by 28 on both sides.
    view->closeButton = ui::PivotLabelButton(panel, "SettingsCloseButton", "X", {1.0f, 1.0f}, {0.5f, 0.5f},
                                             {-20.0f, -20.0f}, {96.0f, 96.0f}, kNoRed, 44.0f);
    // Called last, once the three toggles and the buttons above are in the view.
    view->BindToggles();
    return view;
}

PopupView* BuildPopup(GameScene& scene, IAppFacts& app) {
    auto* popup = scene.ui->AddChild<PopupView>("PopupView", app);
    AddDim(*popup, "PopupDim");
    auto* panel = popup->AddChild<Panel>("PopupPanel", kPaper);
    panel->SetAnchorPoint({0.5f, 0.5f}, {600.0f, 440.0f});
    panel->cornerRadius = ui::kCardRadius;
    popup->popupPanel = panel;
    auto* message = panel->AddChild<Text>("PopupMessage", "", 38.0f);
    // The message keeps to the upper 65 percent of the 440 high panel, from 154 upwards, clear of
    // the buttons, which end at 136.
    message->SetAnchors({0.0f, 0.35f}, {1.0f, 1.0f});
    message->sizeDelta = {-60.0f, -40.0f};
    message->color = kHudInk;
    popup->messageText = message;
    // One size serves all three buttons. OK spans -110 to 110 and overlaps both YES (-245 to -25)
    // and NO (25 to 245), so the panel has room for either OK or the YES and NO pair.
    const Vec2 size{220.0f, 96.0f};
    popup->okButton = ui::PivotLabelButton(panel, "PopupOkButton", "OK", {0.5f, 0.0f}, {0.5f, 0.0f},
                                           {0.0f, 40.0f}, size, kOkGreen, 34.0f);
    popup->yesButton = ui::PivotLabelButton(panel, "PopupYesButton", "YES", {0.5f, 0.0f}, {0.5f, 0.0f},
                                            {-135.0f, 40.0f}, size, kOkGreen, 34.0f);
    popup->noButton = ui::PivotLabelButton(panel, "PopupNoButton", "NO", {0.5f, 0.0f}, {0.5f, 0.0f},
                                           {135.0f, 40.0f}, size, kNoRed, 34.0f);
    // Bind comes after the panel, text and button pointers are set, and the pop-up is then hidden
    // until something asks for it.
    popup->Bind();
    popup->HidePopup();
    return popup;
}

// Expects the pop-up, the settings view and the sharing object in `objects` already; the pop-up is
// dereferenced here.
void BuildHud(GameScene& scene, ScreenObjects& objects) {
    GameplayView* hud = scene.gameplayView;
    auto buttons = std::make_unique<GameplayViewButtons>(*objects.popupView);
    buttons->settingView = objects.settingView;
    buttons->socialSharing = objects.socialSharing.get();
    // The upgrade, evolution, mission, store and gems "+" buttons are left off the HUD: they have
    // nothing to do yet ("Coming soon" or no action), and a player should meet no dead control.
    if (hud) {
        buttons->settingsButton = ui::HudButton(scene, "SettingsButton", "Settings", "icon_settings");
        buttons->shareButton = ui::HudButton(scene, "ShareButton", "Share", "icon_share");
    }
    // Runs without a gameplay view as well; the button pointers then keep their defaults and the
    // object is still kept.
    buttons->Bind();
    objects.gameplayButtons = std::move(buttons);
}

}  // namespace

// A missing child and a child of another type under that name both give null, as does a scene
// without a UI tree.
ScreenObjects* FindScreenObjects(GameScene& scene) {
    return scene.ui ? dynamic_cast<ScreenObjects*>(scene.ui->FindChild(ScreenObjects::kName)) : nullptr;
}

void BuildScreens(GameScene& scene, const PlatformServices& services) {
    if (FindScreenObjects(scene)) return;
    auto* objects = scene.ui->AddChild<ScreenObjects>(ScreenObjects::kName);
    // Puts the holder ahead of its siblings, so the views added later come after it.
    objects->SetAsFirstSibling();

    BuildCamera(scene, *objects);

    objects->localNotificationScript =
        std::make_unique<LocalNotificationScript>(services.notifications, scene.data);
    scene.behaviours.Add(objects->localNotificationScript.get());
    // The same script serves as a behaviour and as the manager's hook; both are plain pointers to
    // the object the holder owns.
    scene.gameManager->hooks.notifications = objects->localNotificationScript.get();

    objects->settingView = BuildSettings(scene);
    objects->popupView = BuildPopup(scene, services.app);
    // NativeSharing comes before SocialSharing, which takes it by reference together with the
    // pop-up made just above.
    objects->nativeSharing = std::make_unique<NativeSharing>(services.share);
    objects->socialSharing = std::make_unique<SocialSharing>(services.app, *objects->nativeSharing,
                                                             objects->popupView, kStoreLink);
    BuildHud(scene, *objects);
}

}  // namespace lw
