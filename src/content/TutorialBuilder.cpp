/*
 * Connects the tutorial to the scene that the other builders have made. BuildTutorial reads the
 * steps from a JSON file, makes the tutorial and its view, then fills the tutorial with pointers
 * and small functions for the HUD, the world's tap areas and the panels, and gives the other
 * objects a pointer back to it. A part that is not found is skipped, so the other builders must
 * run first or its link stays empty. Hardly anything linked here is owned: the pointers and
 * captures rely on the scene's objects living as long as the tutorial uses them.
 */
#include "content/TutorialBuilder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/EconomyBuilder.h"
#include "content/FactoryBuilder.h"
#include "content/FarmScreenBuilder.h"
#include "content/GameScene.h"
#include "content/MachineScreenBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "content/PrestigePanelBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/TimeTravelBuilder.h"
#include "content/VehicleScreenBuilder.h"
#include "content/VipBuilder.h"
#include "content/WelcomeBackBuilder.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MainTutorialStep.h"
#include "core/StationTable.h"
#include "core/TutorialGuides.h"
#include "economy/EconomyObjects.h"
#include "economy/PrestigeManager.h"
#include "managers/AllManager.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "meta/MetaObjects.h"
#include "meta/MissionObjects.h"
#include "meta/OrderStatus.h"
#include "meta/Statistics.h"
#include "meta/VIPHandler.h"
#include "meta/VipObjects.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/UIRoot.h"
#include "production/BobbinMachineManager.h"
#include "production/CashCollectOnObject.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/FarmScript.h"
#include "production/LoomMachine.h"
#include "production/MachineIncome.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "screens/CameraController.h"
#include "screens/ClickOnObject.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "screens/MachinePurchase.h"
#include "screens/MachineScreenObjects.h"
#include "screens/MachineView.h"
#include "screens/PopupView.h"
#include "screens/PrestigePanelObjects.h"
#include "screens/PrestigeView.h"
#include "screens/ScreenObjects.h"
#include "screens/TimeTravelScreens.h"
#include "screens/VehiclePurchase.h"
#include "screens/VehicleScreenObjects.h"
#include "screens/WelcomeBackView.h"
#include "screens/WorldButtonManager.h"
#include "screens/WorldTapInput.h"
#include "services/SettingView.h"
#include "tutorial/StoreIncomeLesson.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialObjects.h"
#include "tutorial/TutorialView.h"

namespace lw {
namespace {

// Counts a widget as shown when it and its ancestors are active; null reads as not shown, so
// callers can pass a panel that may be absent.
bool Shown(const Widget* w) { return w && w->IsActiveInHierarchy(); }

// A point for the camera to follow at the middle of a tap area (its collider's centre), made once.
Node* FocusPoint(Scene& world, Node* tapArea) {
    // The collider's centre is local to the tap area, so the new node is made its child and moves
    // with it. An unturned, unscaled area at (10, 0, 5) with centre (0, 2, 0) gives a point at
    // (10, 2, 5). An area without a collider is its own focus, and null stays null.
    if (!tapArea) return nullptr;
    if (!tapArea->collider) return tapArea;
    Node* focus = world.CreateNode("TutorialFocus", tapArea);
    focus->SetLocalPosition(tapArea->collider->center);
    return focus;
}

// Needs the gameplay view, which BuildTutorial has checked. The names must match those given where
// the buttons are made, such as "SettingsButton" and "TimeTravelButton"; after a rename on one
// side the search finds nothing and the pointer is null.
void LinkHud(GameScene& scene, Tutorial& t) {
    Widget& hud = *scene.gameplayView;
    auto find = [&hud](const char* name) { return hud.FindDescendant(name); };
    Tutorial::Hud& h = t.hud;
    h.setting = find("SettingsButton");
    h.mission = find("MissionBox");
    h.missionReward = find("MissionRewardButton");
    h.machineShop = find("ShopButton");
    h.statistics = find("StatisticsButton");
    h.workerSleep = find("WakeButton");
    h.manager = find("ManagerButton");
    h.shop = find("VehicleButton");
    h.order = find("OrderButton");
    h.farmWorker = find("FarmButton");
    h.vip = find("VIPButton");
    h.doubleMoneyReward = find("DoubleMoneyButton");
    h.prestige = find("PrestigeButton");
    h.share = find("ShareButton");
    h.puzzle = find("QivoPlayButton");
    h.timeTravel = find("TimeTravelButton");
    // The machine button of the loom purchase is the HUD shop button (it taps the first loom then).
    h.machine = h.machineShop;
}

// The screens part comes first because later parts use what it sets: the farm's focus point needs
// farmCollider, and the first loom's focus function needs the camera.
void LinkWorld(GameScene& scene, Tutorial& t) {
    ScreenObjects* screens = FindScreenObjects(scene);
    if (screens) {
        t.planeMoveCollider = screens->panZoom.get();
        t.camera = screens->cameraController.get();
        for (const auto& target : screens->tapTargets) {
            if (!target || !target->node) continue;
            Node* node = target->node;
            // The investor's tap area is his visit's own: on while he waits at the office, off
            // while he is counted down, drives in or walks out. The tutorial's gate leaves it alone.
            if (target->machines == Machines::VIPInvestor) continue;
            // This list is what the gate works on, so every remaining tap area with a node goes
            // in, also those the switch below does not name.
            t.colliders.push_back(node);
            // Three areas are stored twice: in a field of their own and in worldTargets, where
            // they are looked up by text.
            switch (target->machines) {
                case Machines::Farm:
                    t.farmCollider = node;
                    t.worldTargets["farm"] = node;
                    break;
                case Machines::ManagerArea:
                    t.managerArea = node;
                    t.worldTargets["managerArea"] = node;
                    break;
                case Machines::PackagingWorker:
                    t.packagingWorkerCollider = node;
                    t.worldTargets["packagingWorker"] = node;
                    break;
                default:
                    break;
            }
            if (StationTable::Is(target->stringId, StationId::loom_3)) t.loom3MachineCollider = node;
            if (target->machines == Machines::Boobin &&
                StationTable::Is(target->stringId, StationId::bobbin_1) && node->IsActiveInHierarchy())
                t.worldTargets[StationTable::Key(StationId::bobbin_1)] = node;
        }
        // These functions are how a tap in the world reaches the tutorial. They capture it by
        // reference, so they must not be called after it is gone.
        WorldTapTargets& taps = screens->worldButtonManager->targets;
        // The farm tap of the hire lessons: the farm screen has opened (its hand on the hire button
        // stays), the step's dialog and world hand go.
        taps.hideTutorialDialogs = [&t] {
            // The step is read before anything is hidden, so the decision below rests on the step
            // in which the tap came. In the two hire steps the tap also moves the tutorial on; in
            // other steps it just clears the dialog and the hand.
            const int index = t.tutorialIndex();
            if (t.view) t.view->HideDialog();
            t.HideDirectionHand();
            if (index == static_cast<int>(MainTutorialStep::TapFarmToHireCollectors) ||
                index == static_cast<int>(MainTutorialStep::TapFarmToHireSeeder))
                t.NextStep();
        };
        taps.isCollectorHireTutorialRunning = [&t] { return t.IsCollectorTutorial(); };
        taps.updatePackagingTutorialStep = [&t] { t.OnPackagingWorkerTapped(); };
        screens->tutorial.tutorial = &t;
        // The tap input may be absent. The subscription is stored in the tutorial, whose reference
        // the handler captures.
        if (screens->worldTapInput)
            t.lockedTap = screens->worldTapInput->OnLockedTap.Subscribe(
                [&t](Node* area, Vec2 at) { t.OnLockedTap(area, at); });
    }
    if (ProductionObjects* production = FindProductionObjects(scene)) {
        // The link goes both ways: the production objects report to the tutorial through this
        // hook, and the tutorial gets their parts below.
        production->hooks.tutorial = &t;
        t.farm = production->farmScript.get();
        // Uses the farm area found in the loop above; without screens that is null and so is the
        // focus point.
        t.farmFocus = FocusPoint(*scene.world, t.farmCollider);
        t.farmTrollyHandler = production->farmTrollyHandler.get();
        // front() on an empty list is undefined, hence the check.
        if (!production->farmTrollies.empty()) {
            CottonFarmTrolleyWorker& first = *production->farmTrollies.front();
            t.firstTrollyCollider = first.trollyCollider;
            t.worldTargets["farmTrolly_1"] = first.trollyCollider;
        }
    }
    if (MillObjects* mill = FindMillObjects(scene)) {
        mill->hooks.tutorial = &t;
        // The slot for the first machine can be empty, so the pointer is tested before its parts
        // are read.
        if (BobbinMachineManager* first = mill->bobbinMachines[0].get()) {
            t.firstBobbinMachine = first->machineObject;
            t.firstBobbinMachineArrow = first->arrowObj;
        }
        if (PackagingWorker* worker = mill->packagingWorker.get()) {
            t.packagingWorker = worker->Body();
            t.packagingWorkerArrow = worker->arrowObj;
            // Asks the worker at each call, so the answer follows its state and is not the one at
            // build time.
            t.isPackagingWorkerAwake = [worker] { return worker->CheckIsAwake(); };
        }
        // The signs are searched by the station they collect from, so their order in the list does
        // not matter.
        for (const auto& sign : mill->cashCollectOnObjects)
            if (sign && sign->cashCollectFrom == CashCollectFrom::loom_3) t.loom3CashCollider = sign->node;
        if (LoomMachine* loom = mill->looms[0].get(); loom && loom->basePlace) {
            Node* base = loom->basePlace->Parent();
            // A copy of the pointer set in the screens part; without screens it is null and the
            // function does nothing.
            CameraController* camera = t.camera;
            t.focusFirstLoom = [camera, base] {
                // The base's position is read when the camera is sent there, not when the function
                // is made.
                if (camera && base) camera->Focus(base->Position());
            };
        }
    }
    // The first bobbin machine's tap area: the mill's own machine once built (the factory's
    // stand-in is hidden by then).
    const char* firstBobbin = StationTable::Key(StationId::bobbin_1);
    // Reached when no active area was found above. The loop has no break, so with several matches
    // the last one is kept, active or not.
    if (screens && !t.worldTargets.count(firstBobbin))
        for (const auto& target : screens->tapTargets)
            if (target && target->stringId == firstBobbin) t.worldTargets[firstBobbin] = target->node;
}

// Each entry in `panels` has a name, a test for being open and a way to close it. Where the last
// is {}, the tutorial has no means to close the panel and can merely see that it is open, as with
// the manager upgrade panel or the puzzle. A new full-screen panel needs an entry here for the
// tutorial to know of it.
void LinkScreens(GameScene& scene, Tutorial& t) {
    using Panel = Tutorial::OpenPanel;
    if (MachineScreenObjects* m = FindMachineScreenObjects(scene); m && m->machineView) {
        MachineView* view = m->machineView;
        t.panels.push_back(
            Panel{"machine screen", [view] { return view->IsOpen(); }, [view] { view->OnClose(); }});
        // One function for both directions: true disables the machine screen's buttons, false
        // enables them again.
        t.lockMachineScreen = [view](bool locked) {
            if (locked)
                view->DisableMachineViewButton();
            else
                view->EnableMachineViewButton();
        };
    }
    if (FarmScreenObjects* f = FindFarmScreenObjects(scene)) {
        if (MachinePurchase* shop = f->machinePurchase.get()) {
            t.panels.push_back(
                Panel{"machine shop", [shop] { return shop->IsOpen(); }, [shop] { shop->Hide(); }});
            // Tests first, so a step can ask for the shop to be closed without knowing whether it
            // is open; the farm screen's close function works the same way.
            t.closeMachineShop = [shop] {
                if (shop->IsOpen()) shop->Hide();
            };
        }
        if (FarmView* farm = f->farmView.get()) {
            t.panels.push_back(
                Panel{"farm screen", [farm] { return farm->IsOpen(); }, [farm] { farm->Hide(); }});
            // Init runs just for a closed screen, so one that the player already opened is not set
            // up a second time.
            t.openFarmScreen = [farm] {
                if (!farm->IsOpen()) farm->Init();
            };
            t.closeFarmScreen = [farm] {
                if (farm->IsOpen()) farm->Hide();
            };
        }
    }
    if (MissionObjects* missions = FindMissionObjects(scene)) {
        t.missions = missions->progress.get();
        if (Statistics* stats = missions->statistics.get()) {
            // The panel's pointer is copied now, so the test keeps looking at this widget; the
            // object itself is captured for closing.
            Widget* panel = stats->statisticsObj;
            t.panels.push_back(
                Panel{"statistics", [panel] { return Shown(panel); }, [stats] { stats->Hide(); }});
        }
    }
    if (ScreenObjects* screens = FindScreenObjects(scene)) {
        if (PopupView* popup = screens->popupView) {
            Widget* panel = popup->popupPanel;
            t.panels.push_back(Panel{"pop-up", [panel] { return Shown(panel); }, [popup] { popup->Hide(); }});
        }
        if (SettingView* settings = screens->settingView)
            t.panels.push_back(
                Panel{"settings", [settings] { return Shown(settings); }, [settings] { settings->Hide(); }});
    }
    if (MetaObjects* meta = FindMetaObjects(scene); meta && meta->orderStatus) {
        OrderStatus* order = meta->orderStatus.get();
        // The order panel gets its way back to the tutorial here, as the manager list, the upgrade
        // panel and the economy do below.
        order->links.tutorial = &t;
        t.panels.push_back(
            Panel{"order panel", [order] { return order->IsOpen(); }, [order] { order->OnClickClose(); }});
    }
    if (VehicleScreenObjects* v = FindVehicleScreenObjects(scene); v && v->vehiclePurchase) {
        VehiclePurchase* vehicles = v->vehiclePurchase.get();
        t.panels.push_back(Panel{"vehicle screen", [vehicles] { return vehicles->IsOpen(); },
                                 [vehicles] { vehicles->Hide(); }});
        // Unlike the farm screen's function this one has no test for being open, because the
        // wanted tab can differ from the one showing.
        t.openVehicleTab = [vehicles](int tab) { vehicles->Init(tab); };
        t.closeVehicleScreen = [vehicles] {
            if (vehicles->IsOpen()) vehicles->Hide();
        };
    }
    if (ManagerObjects* managers = FindManagerObjects(scene)) {
        if (AllManager* list = managers->allManager.get()) {
            list->links.tutorial = &t;
            t.panels.push_back(
                Panel{"manager panel", [list] { return list->IsOpen(); }, [list] { list->Hide(); }});
            // This panel lies within the manager list but has an entry of its own, so the tutorial
            // can tell that it is up. Shown also copes with a null pointer.
            Widget* notEnough = list->notEnoughResourcePanel;
            t.panels.push_back(
                Panel{"not-enough-resources panel", [notEnough] { return Shown(notEnough); }, {}});
            t.openManagerList = [list] {
                if (!list->IsOpen()) list->Init();
            };
        }
        if (ManagerUpdateHandler* upgrade = managers->managerUpdateHandler.get()) {
            upgrade->links.tutorial = &t;
            t.panels.push_back(Panel{"manager upgrade panel", [upgrade] { return upgrade->IsOpen(); }, {}});
        }
    }
    if (PrestigePanelObjects* p = FindPrestigePanelObjects(scene); p && p->view) {
        Widget* panel = p->view->prestigePanel;
        t.panels.push_back(Panel{"prestige panel", [panel] { return Shown(panel); }, {}});
    }
    if (EconomyObjects* economy = FindEconomyObjects(scene)) {
        economy->hooks.tutorial = &t;
        // The button is shown or hidden through the prestige manager and not by its widget, so the
        // manager's own handling stays in force.
        if (PrestigeManager* prestige = economy->prestigeManager.get())
            t.showPrestigeButton = [prestige](bool shown) { prestige->EnableDisablePrestigeButton(shown); };
    }
    if (VipObjects* vip = FindVipObjects(scene); vip && vip->vipHandler) {
        VIPHandler* handler = vip->vipHandler.get();
        t.vip = handler;
        // The handler is given a reference to the tutorial, so it must not call this once the
        // tutorial is gone.
        handler->hudButtonAnimation = [&t](bool show) { t.HudButtonAnimation(show); };
        t.panels.push_back(Panel{"VIP panel", [handler] { return handler->IsPanelShown(); }, {}});
    }
    // Both time-travel views are made when they open, so there is no lasting widget to test. A set
    // pointer to either one means that something is showing.
    if (TimeTravelScreens* travel = FindTimeTravelScreens(scene))
        t.panels.push_back(Panel{
            "time travel", [travel] { return travel->timeTravelScript || travel->timeTravelledScript; }, {}});
    if (WelcomeBackView* welcome = FindWelcomeBack(scene))
        t.panels.push_back(Panel{"welcome back", [welcome] { return welcome->IsShown(); }, {}});
    // The puzzle has no panel here; it counts as open while the manager holds its integration
    // object. This entry is added in every scene.
    GameManager* manager = scene.gameManager.get();
    t.panels.push_back(Panel{"puzzle", [manager] { return manager->qivoMatch_Integration != nullptr; }, {}});
}

// The store-income lesson over the mill's machines, in their order (the first bobbin machine first),
// each with the amount tag the mill's builder made for its stack.
void BuildStoreIncomeLesson(GameScene& scene, TutorialObjects& objects) {
    Tutorial& t = *objects.tutorial;
    MillObjects* mill = FindMillObjects(scene);
    // The lesson needs the machines, the view to draw with and at least one entry in the content,
    // whose front() is used below.
    if (!mill || !objects.view || t.content.storeIncomeTutorial.empty()) return;
    std::vector<StoreIncomeLesson::Stack> stacks;
    auto add = [&](MachineIncome& income) {
        const StationEntry* station = StationTable::Find(income.machineId);
        if (!station || !station->collects) return;  // a tap there collects nothing
        // The tag is found by name, the prefix plus the machine's id, so both must match what the
        // mill's builder used. A machine without a tag is left out of the lesson. The lesson keeps
        // the address of the machine's income, so the machine must outlive it.
        if (Widget* tag = scene.gameplayView->FindDescendant("StoreIncomeTag_" + income.machineId))
            stacks.push_back({tag, &income});
    };
    for (auto& b : mill->bobbinMachines)
        if (b) add(b->income);
    for (auto& l : mill->looms)
        if (l) add(l->income);
    // With no stack to point at there is no lesson, and the pointer in the holder stays null.
    if (stacks.empty()) return;
    InputRouter* input = scene.input.get();
    UIRoot* ui = scene.ui.get();
    GameManager* manager = scene.gameManager.get();
    objects.storeIncomeLesson = std::make_unique<StoreIncomeLesson>(
        scene.runtime, t, *objects.view, t.content.storeIncomeTutorial.front(), std::move(stacks),
        [input, ui](Vec2 at) -> const Widget* {
            // The size is read at each call, so a resized window is taken into account. On a 720
            // by 1280 screen the point (730, 100) is outside and gives null without asking the
            // router; points on the edges count as inside.
            const Vec2 screen = ui->ScreenSize();
            const bool onScreen = at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
            return input && onScreen ? input->WidgetAt(at) : nullptr;
        },
        [manager] {
            // Tells whether store income was collected before at some station: one count above 0
            // is enough. Stations that have no such count give null and are passed over.
            GameData& data = manager->Database().gameData;
            for (const StationEntry& s : StationTable::kStations)
                if (const int* count = StationTable::CashCollectCount(data, s.id); count && *count > 0)
                    return true;
            return false;
        });
    // The holder owns the lesson; the behaviour list gets a plain pointer.
    scene.behaviours.Add(objects.storeIncomeLesson.get());
}

}  // namespace

// Reads the whole file and parses it. A file that cannot be opened, JSON that does not parse and a
// wrong number of steps all end in std::runtime_error with the file's name in the message.
TutorialContent LoadTutorialContent(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the tutorial scene data " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    TutorialContent content;
    try {
        // The parser is given just the text, so its message is thrown again with the file's name
        // in front.
        content = FromJson<TutorialContent>(text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    // Steps are addressed by index, so the count must match exactly: a list that is too long is
    // refused just like one that is too short.
    if (content.steps.size() != static_cast<std::size_t>(Tutorial::kStepCount))
        throw std::runtime_error(file.string() + ": \"steps\" needs one entry for each index 0 to " +
                                 std::to_string(Tutorial::kLastStep));
    return content;
}

// Run this after the builders whose objects the link functions look for. A second call, or a scene
// without a gameplay view, changes nothing.
void BuildTutorial(GameScene& scene) {
    if (FindTutorialObjects(scene) || !scene.gameplayView) return;
    GameManager& manager = *scene.gameManager;
    auto* objects = scene.ui->AddChild<TutorialObjects>(TutorialObjects::kName);
    objects->tutorial = std::make_unique<Tutorial>(manager, scene.runtime);
    Tutorial& t = *objects->tutorial;
    // The content is read before the view is made and anything is linked; an error in the file
    // goes on to the caller.
    t.content = LoadTutorialContent(FindAssetsDir() / "scene" / "tutorial.json");

    auto* view = scene.ui->AddChild<TutorialView>(TutorialView::kName, scene.runtime, scene.mainCamera.get(),
                                                  scene.ui.get(), scene.tutorialGuides.get());
    view->onDialogButton = [&t] { t.OnDialogButton(); };
    objects->view = view;
    // Set before the link functions run; the tap function made in LinkWorld reads it later and
    // tests it for null.
    t.view = view;

    LinkHud(scene, t);
    LinkWorld(scene, t);
    LinkScreens(scene, t);
    // The manager's hook and the behaviour list get the tutorial after the links are filled, so
    // neither can call into one that is half connected.
    manager.hooks.tutorial = &t;
    scene.behaviours.Add(&t);
    // Comes last because it needs the view, the content and the tutorial in the holder.
    BuildStoreIncomeLesson(scene, *objects);
}

// Also serves as the built-once check of BuildTutorial; null without a UI tree or when the holder
// is not there.
TutorialObjects* FindTutorialObjects(const GameScene& scene) {
    return scene.ui ? dynamic_cast<TutorialObjects*>(scene.ui->FindChild(TutorialObjects::kName)) : nullptr;
}

}  // namespace lw
