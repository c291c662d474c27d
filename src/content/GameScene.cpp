#include "content/GameScene.h"

#include <stdexcept>
#include <string>

#include "ads/AdsManager.h"
#include "content/AssetPaths.h"
#include "content/EconomyBuilder.h"
#include "content/FactoryBuilder.h"
#include "content/FarmScreenBuilder.h"
#include "content/FarmWorkerPlacement.h"
#include "content/HudLayout.h"
#include "content/MachineScreenBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "content/ModelLibrary.h"
#include "content/PrestigePanelBuilder.h"
#include "content/QivoMatchBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/TimeTravelBuilder.h"
#include "content/TutorialBuilder.h"
#include "content/UiKit.h"
#include "content/VehicleScreenBuilder.h"
#include "content/VipBuilder.h"
#include "content/WelcomeBackBuilder.h"
#include "content/WorldScenery.h"
#include "content/WorldTapsBuilder.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameStartFromHere.h"
#include "core/GameplayView.h"
#include "core/SaveScheduler.h"
#include "core/TutorialGuides.h"
#include "economy/EconomyObjects.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SlotStorage.h"
#include "platform/store/DataManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIManager.h"
#include "platform/ui/UIRoot.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CropPlayerManager.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "production/WhiteClothStorage.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"
#include "services/AnalyticsEvents.h"
#include "services/EffectsUtil.h"
#include "services/FeedbackBridge.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"
#include "tutorial/TutorialView.h"

namespace lw {
namespace {

// Starts the objects that act once when the scene starts.
class SceneStart : public Behaviour {
public:
    SceneStart(AnalyticsEvents& analytics, AdsManager& ads) : analytics_(analytics), ads_(ads) {}
    void Start() override {
        analytics_.Start();
        ads_.Start();
    }

private:
    AnalyticsEvents& analytics_;
    AdsManager& ads_;
};

}  // namespace

GameScene::GameScene(Runtime& rt, DataManager& dm, const PlatformServices& services,
                     const SceneConfig& config)
    : runtime(rt), data(dm) {
    tutorialGuides = std::make_unique<TutorialGuides>();
    world = std::make_unique<Scene>();
    worldTweenGuard_ = KillTweensOnDestroy(*world, runtime.tweens);
    BuildWorld();
    ui = std::make_unique<UIRoot>("Canvas");
    ui->scaleMode = UIRoot::ScaleMode::Expand;  // whatever fits 720x1280 fits every window
    input = std::make_unique<InputRouter>(*ui);
    uiManager = std::make_unique<UIManager>(*ui);

    gameManager = std::make_unique<GameManager>(runtime, data);
    gameDatabase = std::make_unique<GameDatabase>(*gameManager);
    gameDatabase->prestigeData.prestigeDetails = config.prestige.prestigeDetails;
    gameManager->gameDatabase = gameDatabase.get();
    gameManager->uiManager = uiManager.get();
    gameManager->tutorialGuides = tutorialGuides.get();

    haptics = std::make_unique<HapticTouchManager>(&services.haptics);
    soundController = std::make_unique<SoundController>(services.audio);
    analytics = std::make_unique<AnalyticsEvents>(services.analytics, *gameManager, data);
    effects = std::make_unique<EffectsUtil>(runtime.tweens);
    ads = std::make_unique<AdsManager>(services.ads, runtime.scheduler, config.adAppKey);
    feedback = std::make_unique<FeedbackBridge>();
    gameManager->hooks.feedback = feedback.get();

    BuildGameplayScreen();
    saves = std::make_unique<SaveScheduler>(*gameManager);
    gameManager->saves = saves.get();
    gameStart = std::make_unique<GameStartFromHere>(*gameManager, *uiManager);
    startups_ = std::make_unique<SceneStart>(*analytics, *ads);

    behaviours.Add(gameManager.get());
    behaviours.Add(gameStart.get());
    behaviours.Add(startups_.get());

    // The subsystems' builders, in an order their hooks rely on: the screens first (the farm
    // connects its camera and tap handling to them), the economy after the others that install
    // money cues (its cue wraps any installed before it), the missions after the orders and the
    // upgrades they listen to; the mill after the farm, the orders and the economy, whose objects
    // it links to; the purchase screens after every station they show, and the world's tap targets
    // last, once every screen they open exists.
    BuildScreens(*this, services);
    BuildManagers(*this);
    BuildFactory(*this);
    BuildMeta(*this);
    BuildEconomy(*this);
    BuildMill(*this);
    BuildMissions(*this);
    BuildMachineScreen(*this);
    BuildVehicleScreen(*this);
    BuildFarmScreens(*this);
    BuildPrestigePanel(*this);
    BuildVip(*this);
    BuildTimeTravel(*this);
    BuildWelcomeBack(*this);
    BuildWorldTaps(*this);
    // The mini-game's layer goes over the HUD and every panel above.
    BuildQivoMatch(*this, services);
    if (config.withTutorial) BuildTutorial(*this);
    LinkBuilders();
    if (const auto missing = gameManager->hooks.Unwired(config.withTutorial); !missing.empty()) {
        std::string names;
        for (const char* name : missing) names += std::string(names.empty() ? "" : ", ") + name;
        throw std::logic_error("game scene: hooks not wired after the builders ran: " + names);
    }
    // Last, so that it lies over what the builders added to the HUD.
    saveNotice = std::make_unique<SaveNotice>(*saves, *gameplayView);
    ui::ApplyShapes(*ui);
}

// Links between the builders' objects that none of them can make alone.
void GameScene::LinkBuilders() {
    // The factory tutorial's layer is hidden with the HUD while the mini-game is open.
    gameManager->tutorialUI = ui->FindChild(TutorialView::kName);
    ProductionObjects* production = FindProductionObjects(*this);
    EconomyObjects* economy = FindEconomyObjects(*this);
    if (production && !production->plots.empty())
        gameDatabase->limits.plots = static_cast<int>(production->plots.size());
    // A saved count of goods is brought within the slots of its store.
    std::map<std::string, int, std::less<>>& slots = gameDatabase->limits.storeSlots;
    const auto listSlots = [&slots](const char* field, const SlotStorage& store) {
        if (store.Capacity() > 0) slots[field] = store.Capacity();
    };
    if (production) {
        if (production->cropPlayerManager)
            listSlots("farmStorage", production->cropPlayerManager->cottonBundles);
        if (production->farmTrollyHandler)
            listSlots("cottonFectoryStorage", production->farmTrollyHandler->fectoryCottonBundleStorage);
    }
    if (MillObjects* mill = FindMillObjects(*this)) {
        const char* const bobbinFields[2][2] = {
            {"bobbineMachineInputStorageCount", "bobbineMachineOutputStorageCount"},
            {"bobbineMachine_2_InputStorageCount", "bobbineMachine_2_OutputStorageCount"}};
        for (std::size_t i = 0; i < mill->bobbinMachines.size(); ++i) {
            if (!mill->bobbinMachines[i]) continue;
            listSlots(bobbinFields[i][0], mill->bobbinMachines[i]->InputSlots());
            listSlots(bobbinFields[i][1], mill->bobbinMachines[i]->OutputSlots());
        }
        const char* const loomFields[3][2] = {{"loomMachineInputStorage", "loomMachineOutputStorage"},
                                              {"loomMachine_2_InputStorage", "loomMachine_2_OutputStorage"},
                                              {"loomMachine_3_InputStorage", "loomMachine_3_OutputStorage"}};
        for (std::size_t i = 0; i < mill->looms.size(); ++i) {
            if (!mill->looms[i]) continue;
            listSlots(loomFields[i][0], mill->looms[i]->InputSlots());
            listSlots(loomFields[i][1], mill->looms[i]->OutputSlots());
        }
        if (mill->bobbinStorageWorker) listSlots("loomStorageCount", mill->bobbinStorageWorker->StoreSlots());
        if (mill->whiteClothStorage && mill->whiteClothStorage->capacity > 0)
            slots["whiteClothStorage"] = mill->whiteClothStorage->capacity;
    }
    if (production && economy && !economy->hooks.farm) {
        farmPlacement_ = std::make_unique<FarmWorkerPlacement>(*production);
        economy->hooks.farm = farmPlacement_.get();
    }
    // A world tap on the sleeping packaging worker wakes it.
    ScreenObjects* screens = FindScreenObjects(*this);
    MillObjects* mill = FindMillObjects(*this);
    if (screens && screens->worldButtonManager && mill && mill->packagingWorker) {
        PackagingWorker* worker = mill->packagingWorker.get();
        WorldTapTargets& targets = screens->worldButtonManager->targets;
        targets.isPackagingWorkerAwake = [worker] { return worker->CheckIsAwake(); };
        targets.awakePackagingWorker = [worker] { worker->WakeOnTap(); };
    }
}

GameScene::~GameScene() {
    // Pending calls, routines and tweens of this scene's objects must not outlive them.
    runtime.scheduler.CancelAll();
    runtime.routines.StopAll();
    runtime.tweens.KillAll();
    haptics.reset();
}

void GameScene::BuildWorld() {
    const std::filesystem::path assets = FindAssetsDir();
    models = std::make_unique<ModelLibrary>(ModelLibrary::Load(assets / "models"));
    scenery = std::make_unique<WorldScenery>(WorldScenery::Read(assets / "scene" / "world.json"));
    scenery->Build(*world, *models);

    cameraRig = world->CreateNode("CameraRig");
    cameraRig->SetLocalPosition(scenery->camera.rigPosition);
    cameraRig->SetLocalEulerAngles({scenery->camera.rigPitch, 0.0f, 0.0f});  // looking down at the works
    mainCamera = std::make_unique<Camera>();
    mainCamera->fieldOfView = scenery->camera.startZoom;
    mainCamera->AttachTo(cameraRig);
}

void GameScene::BuildGameplayScreen() {
    gameplayView = ui->AddChild<GameplayView>("GameplayView", *gameManager);
    gameplayView->StretchToParent();
    gameplayView->raycastTarget = false;
    gameplayView->SetActive(false);
    gameManager->gameplayView = gameplayView;

    hudLayout = std::make_unique<HudLayout>(HudLayout::Load(FindAssetsDir() / "scene" / "hud.json"));
    hudLayout->BuildRows(*gameplayView);

    auto* bar = gameplayView->AddChild<Panel>("TopBar");
    bar->color = {0.13f, 0.16f, 0.22f, 0.85f};
    hudLayout->Place(*gameplayView, *bar);
    struct Slot {
        const char* name;
        const char* icon;
    };
    // The money gets the most room (its amounts are the longest); the icons are drawn in their own
    // colours.
    const Slot slots[] = {{"Money", "icon_cash"}, {"Gems", "icon_gem"}, {"BizCoins", "icon_bizcoin"}};
    constexpr float kIconRoom = 62.0f;
    Text* texts[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* box = bar->AddChild<Panel>(std::string(slots[i].name) + "Box");
        box->color = {0.0f, 0.0f, 0.0f, 0.3f};
        box->cornerRadius = ui::kBoxRadius;
        hudLayout->Place(*gameplayView, *box);
        auto* icon = box->AddChild<Image>(std::string(slots[i].name) + "Icon", slots[i].icon);
        icon->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        icon->pivot = {0.0f, 0.5f};
        icon->anchoredPosition = {6.0f, 0.0f};
        icon->sizeDelta = {52.0f, 52.0f};
        // One line between the icon and the box's right end.
        auto* text = box->AddChild<Text>(std::string(slots[i].name) + "Text", "0", 34.0f);
        text->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        text->sizeDelta = {-(kIconRoom + 8.0f), 0.0f};
        text->anchoredPosition = {(kIconRoom - 8.0f) / 2.0f, 0.0f};
        text->wrap = false;
        texts[i] = text;
    }
    gameplayView->incomeText = texts[0];
    gameplayView->gemText = texts[1];
    gameplayView->bizCoinText = texts[2];

    auto* windZone = gameplayView->AddChild<Panel>("WindZone");
    windZone->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    windZone->color = {1.0f, 1.0f, 1.0f, 0.0f};
    windZone->raycastTarget = false;
    gameManager->windZoneRect = windZone;

    auto* splash = gameplayView->AddChild<Image>("Splash");
    splash->StretchToParent();
    splash->color = {1.0f, 1.0f, 1.0f, 1.0f};
    splash->raycastTarget = false;
    splash->stayOnTop = true;  // over every control and panel the builders add to the HUD
    gameplayView->splashImage = splash;
    gameplayView->splashEffect = [fx = effects.get()](Image* image) {
        if (image) fx->SplashEffect(*image);
    };
}

void GameScene::Frame() {
    behaviours.Tick();
    saves->EndOfFrame(runtime.clock.DeltaTime());
    ui->EndFrame();
    world->EndFrame();
}

void GameScene::OnApplicationPause(bool paused) { behaviours.BroadcastPause(paused); }

void GameScene::OnApplicationQuit() { behaviours.BroadcastQuit(); }

}  // namespace lw
