/*
 * Runs the main tutorial as an index that moves forward step by step, with side tutorials beside
 * it. Begin fits the HUD and colliders to the saved index; FindTutorial then shows the step's
 * dialog, runs its entry effects in RunStep and places its hand. Dialog presses, screens and
 * stations end a step through NextStep, which stores the new index and calls FindTutorial again.
 * An index of -1 or above kLastStep means the main steps are over. A side tutorial held in
 * shownSide_ gets dialog presses first, and Update polls each frame for conditions such as a panel
 * opening over a hint.
 */
#include "tutorial/Tutorial.h"

#include <algorithm>

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/PrefKeys.h"
#include "core/TutorialProgress.h"
#include "meta/MissionProgress.h"
#include "meta/VipTutorialCue.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/store/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/FarmScript.h"
#include "screens/CameraController.h"
#include "screens/PanZoom.h"
#include "services/AnalyticsEvents.h"
#include "tutorial/TutorialView.h"

namespace lw {
namespace {

// Money the bobbin-machine step hands out, so that its income upgrades are affordable.
const IdleCurrency kBobbinStepGrant(39);
// Above this income level of the first bobbin machine its upgrade step is done.
constexpr int kBobbinStepLevel = 8;
// The step that waits for the first farm trolley to fall asleep.
constexpr int kTrollyWaitStep = 18;
// Seconds from the end of the trolley purchase until the handler is asked for an idle trolley.
constexpr float kTrollyDispatchDelay = 0.2f;
constexpr float kCameraHoldSeconds = 1.0f;
constexpr const char* kMachineCloseButton = "MachineCloseButton";

// Switches the colliders of the node and of its whole subtree, so a station built from several
// nodes locks as one. A null node is ignored.
void SetCollidersUnder(Node* node, bool enabled) {
    if (!node) return;
    if (node->collider) node->collider->enabled = enabled;
    for (const auto& child : node->Children()) SetCollidersUnder(child.get(), enabled);
}

}  // namespace

// Entries may be null, so users of the list check each one. The share, puzzle and timeTravel
// buttons are left out: LockSideButtons handles them, so EnableAllHudButton in the middle of the
// tutorial does not unlock them.
std::vector<Widget*> Tutorial::Hud::All() const {
    return {setting, mission, missionReward, machineShop,       statistics, workerSleep, manager,
            shop,    order,   farmWorker,    doubleMoneyReward, machine,    prestige,    vip};
}

Tutorial::Tutorial(GameManager& manager, Runtime& runtime) : manager_(manager), runtime_(runtime) {
    // The first tutorial made keeps the static pointer. A second one neither replaces it here nor
    // clears it in the destructor.
    if (!instance) instance = this;
}

Tutorial::~Tutorial() {
    // The delayed calls capture `this`, so they have to be cancelled before the object goes.
    runtime_.scheduler.CancelOwner(this);
    if (instance == this) instance = nullptr;
}

TutorialProgress& Tutorial::Progress() const { return manager_.Database().tutorialProgress; }

int Tutorial::tutorialIndex() const { return Progress().tutorialIndex; }

// --- small helpers ---------------------------------------------------------------------------------

void Tutorial::SetShown(Widget* w, bool shown) {
    if (!w) return;
    if (w == hud.prestige && showPrestigeButton) showPrestigeButton(shown);
    w->SetActive(shown);
    // HudButtonAnimation(false) shrinks widgets to scale 0; without this reset, one that is made
    // active again could stay invisible.
    if (shown) w->SetScale(1.0f);
}

void Tutorial::SetButtonInteractable(Widget* w, bool on) {
    // The cast gives null both for a null widget and for one that is not a Button. The second kind
    // goes on to the search for buttons inside it.
    if (auto* b = dynamic_cast<Button*>(w)) {
        b->SetInteractable(on);
        return;
    }
    // A box of the HUD (the mission box): its buttons.
    if (w)
        for (Button* b : w->DescendantsOfType<Button>()) b->SetInteractable(on);
}

void Tutorial::LockSideButtons(bool locked) {
    for (Widget* w : {hud.share, hud.puzzle, hud.timeTravel}) SetButtonInteractable(w, !locked);
}

void Tutorial::SetCollider(Node* node, bool enabled) { SetCollidersUnder(node, enabled); }

void Tutorial::OnLockedTap(Node* area, Vec2 screenPoint) {
    if (!view) return;
    // Climbs from the tapped node towards the root, since a tap can land on a part of a station
    // while the gated node is an ancestor. A null area, or one with no gated ancestor, shows
    // nothing. Whether the station is locked at the moment is not tested here; that is left to the
    // caller.
    for (const Node* n = area; n; n = n->Parent()) {
        const bool gated = n == farmCollider || n == firstTrollyCollider || n == managerArea ||
                           n == packagingWorkerCollider || n == loom3CashCollider ||
                           n == loom3MachineCollider ||
                           std::find(colliders.begin(), colliders.end(), n) != colliders.end();
        if (gated) {
            view->ShowLockedAt(screenPoint);
            return;
        }
    }
}

void Tutorial::Milestone(int number) {
    AnalyticsEvents::SendTutorialEvent(number);
    Log::Info("Tutorial milestone {}", number);
}

void Tutorial::FocusCamera(Node* target) {
    // A null target leaves the camera as it is. Passing it on would release the focus, because
    // ContinueFocus(nullptr) is how FreeCamera lets go.
    if (camera && target) camera->ContinueFocus(target);
}

void Tutorial::FreeCamera() {
    if (camera) camera->ContinueFocus(nullptr);
}

void Tutorial::SaveTutorialProcess() { manager_.SaveData(); }

void Tutorial::ChangeIndex(int step) {
    TutorialProgress& p = Progress();
    // -1 is final: adding 1 would give 0 and start the tutorial from the beginning. Any other
    // index is stored at once under its own key, without waiting for the full save of
    // SaveTutorialProcess.
    if (p.tutorialIndex == -1) return;
    p.tutorialIndex += step;
    manager_.Data().SetInt(keys::kTutorialIndex, p.tutorialIndex);
}

// FindTutorial comes second because it reads the index just changed. Calls can nest: entering step
// 7 with three bundles in store goes on to step 8 from inside RunStep.
void Tutorial::NextStep() {
    ChangeIndex(1);
    FindTutorial();
}

// --- start-up --------------------------------------------------------------------------------------

void Tutorial::FindStep() {
    Begin();
    FindTutorial();
}

void Tutorial::Start() { Begin(); }

void Tutorial::Begin() {
    // Start, FindStep and FindTutorial all come through here, in whatever order they are called,
    // and the set-up must run once.
    if (begun_) return;
    begun_ = true;
    TutorialProgress& p = Progress();
    SetShown(nullptr, false);
    if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
    SetCollider(farmCollider, false);
    // The bobbin-machine step restarts from its dialog (and its money).
    if (p.tutorialIndex == 13) p.tutorialIndex = 11;
    // Read after the rewind, so a game saved at 13 is set up as for 11. The rewind changes the
    // record in memory; the stored key follows at the next ChangeIndex, which writes 12.
    const int index = p.tutorialIndex;
    LockSideButtons(index >= 0 && index < kLastStep);
    if (index > 7) {
        SetShown(hud.machineShop, true);
        SetButtonInteractable(hud.machineShop, true);
    }
    // Index 14 or 15 clears hideMission but leaves the farm locked, and step 15 turns the farm
    // collider on by itself. From 16 on, the farm and the plane are open from the start.
    if (index > 13) {
        hideMission = false;
        if (index >= 16) {
            if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
            SetCollider(farmCollider, true);
        }
    }
    if (index >= 0 && index < 6) {
        for (Widget* w : {hud.mission, hud.missionReward, hud.machineShop, hud.statistics, hud.setting,
                          hud.vip, hud.doubleMoneyReward, hud.workerSleep, hud.manager, hud.shop, hud.order,
                          hud.farmWorker, hud.machine, hud.prestige})
            SetShown(w, false);
    }
    // Besides -1 this covers kLastStep + 1, the index that the last dialog's NextStep leaves
    // behind.
    if (index > kLastStep || index == -1) {
        for (Widget* w : {hud.mission, hud.machineShop, hud.statistics, hud.setting, hud.shop, hud.farmWorker,
                          hud.machine, hud.prestige}) {
            SetShown(w, true);
            SetButtonInteractable(w, true);
        }
        SetShown(hud.doubleMoneyReward, false);
        if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
        SetCollider(farmCollider, true);
        LoadSideRecords();
    }
    // Comes last, so a completed loom purchase shows the machine button even where a block above
    // has hidden it.
    if (p.loomMachinePurchaseTutorial.tutorialStatus == TutorialStatus::Completed) {
        SetShown(hud.machine, true);
        SetButtonInteractable(hud.machine, true);
    }
}

// --- showing a step --------------------------------------------------------------------------------

void Tutorial::CloseOpenPanels() {
    // A panel that lacks either callback is skipped, and one that is already closed is not closed
    // again.
    for (const OpenPanel& panel : panels)
        if (panel.close && panel.isOpen && panel.isOpen()) panel.close();
}

void Tutorial::ShowStepDialog(const TutorialStepContent& step) {
    if (!view) return;
    // A step without a line takes down the dialog of the step before, which would otherwise stay
    // up.
    if (step.dialog.empty()) {
        view->HideDialog();
        return;
    }
    view->ShowDialog(step.dialog, step.button, false, step.subject);
}

void Tutorial::ShowStepHand(const TutorialStepContent& step) {
    if (!view || step.hand.empty()) return;
    const std::string worldPrefix = "world:";
    // The prefix picks the kind of hand. With "world:farm", the name is what follows the first six
    // characters, "farm", and is looked up in worldTargets; a hand without the prefix goes whole
    // to ShowHandOn.
    if (step.hand.rfind(worldPrefix, 0) == 0) {
        const std::string name = step.hand.substr(worldPrefix.size());
        // The visiting investor comes and goes: his tap area is asked for when the hand shows.
        if (name == "vip" && vip && vip->VipTapTarget()) {
            view->ShowDirectionHand(vip->VipTapTarget(), name);
            return;
        }
        // Also reached for "vip" while the investor has no tap area. With no usable entry, the
        // step goes on without a hand and leaves a log line.
        const auto it = worldTargets.find(name);
        if (it == worldTargets.end() || !it->second) {
            Log::Info("Tutorial: no world object \"{}\" for the hand", name);
            return;
        }
        view->ShowDirectionHand(it->second, name);
        return;
    }
    view->ShowHandOn(step.hand);
}

// The order matters. The dialog goes up before RunStep because steps 5, 10 and 13 take it down
// again there. The hand comes after, since steps 5 and 9 first open a screen in RunStep, and step
// 14 first clears the old pointing hand.
void Tutorial::FindTutorial() {
    Begin();
    const int index = tutorialIndex();
    if (index < 0 || index > kLastStep) {
        AfterMainStep();
        return;
    }
    shownSide_.reset();
    // Used for an index past the end of content.steps: the step's effects still run, with no
    // dialog and no hand.
    const TutorialStepContent none;
    const TutorialStepContent& step = index < static_cast<int>(content.steps.size())
                                          ? content.steps[static_cast<std::size_t>(index)]
                                          : none;
    if (!step.dialog.empty()) CloseOpenPanels();
    // A world hand belongs to one step; a pointing hand may have been put on a screen's control
    // by the event that moved the tutorial on, and stays.
    HideDirectionHand();
    ShowStepDialog(step);
    RunStep(index);
    ShowStepHand(step);
    AfterMainStep();
}

void Tutorial::AfterMainStep() {
    // Acts for -1 alone. An index above kLastStep has had its plane and farm colliders opened by
    // step 21 or by Begin.
    if (tutorialIndex() != -1) return;
    if (view) view->HideDialog();
    if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
    SetCollider(farmCollider, true);
}

// The step table: what each index does on entry. What moves it on is noted at each; the stations
// and screens report those events through the interfaces this class implements.
void Tutorial::RunStep(int index) {
    GameplayView& wallet = manager_.Gameplay();
    // A restart enters the saved step again without replaying the steps before it. Whatever a step
    // relies on must therefore be set in its own case or in Begin.
    switch (index) {
        case 0:  // dialog button
            DisableAllCollider();
            break;
        case 1:
        case 2:  // dialog button
            break;
        case 3:  // dialog button (focuses the camera on the farm)
            Milestone(1);
            break;
        case 4:  // tapping the farm opens the farm screen in collector-hire mode (+1)
            FocusCamera(farmFocus);
            SetCollider(farmCollider, true);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
            if (farm) farm->StartAnimating();
            Milestone(2);
            break;
        case 5:  // three collectors hired
            if (view) view->HideDialog();
            SetCollider(farmCollider, false);
            if (openFarmScreen) openFarmScreen();
            break;
        case 6:  // dialog button
            SetShown(hud.farmWorker, true);
            SetButtonInteractable(hud.farmWorker, true);
            if (closeFarmScreen) closeFarmScreen();
            Milestone(3);
            break;
        case 7: {  // the farm store reaching three bundles
            SetCollider(farmCollider, false);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
            SetShown(hud.statistics, true);
            SetShown(hud.machineShop, true);
            SetShown(hud.shop, true);
            SetButtonInteractable(hud.shop, false);
            SetButtonInteractable(hud.workerSleep, false);
            const GameData& data = manager_.Database().gameData;
            // The bundles may already be there on entry, for instance after a restart, so the
            // store is tested here and not left to a later report. With 3 the tutorial moves to
            // step 8 at once; with 2 it waits.
            if (data.farmStorage > 2) FarmTrollyPurchaseTutorial();
            break;
        }
        case 8:  // opening the vehicle screen
            SetCollider(farmCollider, false);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
            SetButtonInteractable(hud.statistics, false);
            SetButtonInteractable(hud.machineShop, true);
            SetShown(hud.shop, true);
            SetButtonInteractable(hud.shop, true);
            Milestone(4);
            break;
        case 9:  // buying the first farm trolley
            // Set before the tab opens, so the flag already holds while it does;
            // CompleteFarmTrollyPurchase clears it.
            purchaseFarmTrolly.isPurchaseScreenOpen = true;
            if (openVehicleTab) openVehicleTab(0);
            break;
        case 10:  // a bundle taken into a bobbin machine
            Milestone(5);
            if (view) view->HideDialog();
            SetCollider(farmCollider, false);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
            EnableAllHudButton();
            SetShown(hud.setting, true);
            SetShown(hud.shop, true);
            SetShown(hud.farmWorker, true);
            break;
        case 11:  // dialog button
            wallet.AddIncome(kBobbinStepGrant);
            SetCollider(farmCollider, false);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
            DisableAllHudButton();
            DisableAllCollider();
            break;
        case 12:  // tapping the bobbin machine opens its screen (+1)
            FocusCamera(firstBobbinMachine);
            if (firstBobbinMachineArrow) firstBobbinMachineArrow->SetActive(true);
            DisableAllHudButton();
            // Step 11 closed the colliders, and here those of kind "Boobin" open again while other
            // stations in the list stay shut. The test is on the kind, not on firstBobbinMachine,
            // so more than one machine may open.
            for (Node* n : colliders)
                if (n && n->kind == "Boobin") SetCollider(n, true);
            break;
        case 13:  // income upgrades past level 8, then closing the machine screen
            Milestone(6);
            if (view) view->HideDialog();
            FreeCamera();
            break;
        case 14:  // dialog button
            HideTutorialHand();
            DisableAllHudButton();
            break;
        case 15:  // tapping the farm opens the farm screen in seeder-hire mode (+1)
            Milestone(7);
            SetCollider(farmCollider, true);
            FocusCamera(farmFocus);
            if (farm) farm->StartAnimating();
            break;
        case 16:  // hiring a seeder
            EnableAllHudButton();
            break;
        case 17:  // dialog button
            break;
        case 18: {  // the first farm trolley reaching its rest spot (its dialog only says to wait)
            FreeCamera();
            EnableAllHudButton();
            EnableAllCollider();
            CottonFarmTrolleyWorker* first = farmTrollyHandler && !farmTrollyHandler->lockFarmTrolly.empty()
                                                 ? farmTrollyHandler->lockFarmTrolly[0]
                                                 : nullptr;
            // The trolley may have come to rest before this step began. Both tests count: asleep
            // elsewhere, or awake at the destination, still waits. When both hold, step 19 is
            // entered from inside this call.
            if (first && first->isSleeping && first->GetTrollyPlace() == TrollyPlace::AtDestination)
                NextStep();
            break;
        }
        case 19:  // dialog button
            Milestone(8);
            SetCollider(farmCollider, false);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
            SetShown(hud.workerSleep, true);
            if (closeFarmScreen) closeFarmScreen();
            break;
        case 20: {  // tapping the sleeping farm trolley
            SetShown(hud.workerSleep, true);
            SetCollider(farmCollider, false);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
            DisableAllCollider();
            DisableAllHudButton();
            Node* trolley = farmTrollyHandler && !farmTrollyHandler->lockFarmTrolly.empty()
                                ? farmTrollyHandler->lockFarmTrolly[0]->Body()
                                : nullptr;
            FocusCamera(trolley);
            // The camera holds on the trolley for 1 s, then is released as the trolley's collider
            // is switched on. The HUD and the other stations stay locked until EndTrollyWakeStep.
            runtime_.scheduler.After(this, kCameraHoldSeconds, [this] {
                FreeCamera();
                SetCollider(firstTrollyCollider, true);
            });
            break;
        }
        case 21:  // dialog button: the main tutorial ends (its closing words stay until pressed)
            SetCollider(farmCollider, true);
            if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
            SetButtonInteractable(hud.machineShop, true);
            SetButtonInteractable(hud.statistics, true);
            SetButtonInteractable(hud.workerSleep, true);
            SetButtonInteractable(hud.shop, true);
            SetShown(hud.prestige, true);
            SetButtonInteractable(hud.prestige, true);
            // Begin locked these buttons for every index from 0 up to kLastStep. They come free on
            // entry to this step, before the closing dialog is pressed.
            LockSideButtons(false);
            break;
        default:
            break;
    }
}

// --- dialog buttons --------------------------------------------------------------------------------

void Tutorial::OnDialogButton() {
    // A side tutorial on screen owns the button, so it is asked before the main index. Its cases
    // return, which keeps one press from moving both.
    if (shownSide_) {
        switch (*shownSide_) {
            case Side::Packaging:
                WhiteWorkerClothTutorialDialog_1();
                return;
            case Side::Manager:
                ManagerTutorialDialog_1();
                return;
            case Side::VipTicket:
                OnClickDialogVipTicketTutorial();
                return;
            case Side::Prestige:
                OnClickPrestigeTutorialDialog();
                return;
            case Side::Order:
            case Side::LoomPurchase:
                return;  // these move on by the taps their hands show
        }
    }
    // Steps that end by an event and not by the button, such as 4 or 7, have no case here, so a
    // press does nothing to them.
    switch (tutorialIndex()) {
        case 0:
            OnClickFirstDialog();
            break;
        case 1:
            OnClickSecondDialog();
            break;
        case 2:
            OnClickThirdDialog();
            break;
        case 3:
            OnClickFourthDialog();
            break;
        case 6:
            OnClick6Dialog();
            break;
        case 11:
            MachineUpgradeDialog01();
            break;
        case 14:
            HireTreePlantDialog01();
            break;
        case 17:
            HireTreePlantDialog03();
            break;
        case 19:
            FarmTrollySleep();
            break;
        case kLastStep: {
            // Needed because the FindTutorial call inside NextStep returns before ShowStepDialog
            // once the index is past kLastStep.
            if (view) view->HideDialog();
            NextStep();
            Log::Info("The main tutorial is over");
            // As the next start would: the visitor's tutorial is due.
            ManagerTutorialData& vipRecord = Progress().vipTicketsTutorialData;
            // Only a record not yet ready becomes due, so a visitor's tutorial already started or
            // completed is not set back. The change comes before the save so that the save
            // contains it.
            if (vipRecord.tutorialStatus == TutorialStatus::notReadyForStart)
                vipRecord.tutorialStatus = TutorialStatus::awaitForStart;
            SaveTutorialProcess();
            CheckAnyTutorialLeft();
            break;
        }
        default:
            break;
    }
}

void Tutorial::OnClickFirstDialog() { NextStep(); }
void Tutorial::OnClickSecondDialog() { NextStep(); }
void Tutorial::OnClickThirdDialog() { NextStep(); }

void Tutorial::OnClickFourthDialog() {
    FocusCamera(farmFocus);
    NextStep();
}

void Tutorial::OnClick6Dialog() {
    if (closeFarmScreen) closeFarmScreen();
    // The old hints go down before NextStep; the other way round, this would wipe out the dialog
    // and hand of step 7.
    HideAllDialog();
    FreeCamera();
    NextStep();
}

void Tutorial::MachineUpgradeDialog01() { NextStep(); }

void Tutorial::HireTreePlantDialog01() { NextStep(); }

void Tutorial::HireTreePlantDialog03() { NextStep(); }

void Tutorial::FarmTrollySleep() { NextStep(); }

void Tutorial::HideAllDialog() {
    if (!view) return;
    view->HideDialog();
    view->HideHand();
    view->HideDirectionHand();
}

// --- hands, HUD and colliders ------------------------------------------------------------------------

void Tutorial::ShowTutorialHand(Widget* holder) {
    if (view) view->ShowHand(holder);
}

void Tutorial::HideTutorialHand() {
    if (view) view->HideHand();
}

void Tutorial::ShowHandForDirection(Node* worldObject) {
    if (view) view->ShowDirectionHand(worldObject);
}

void Tutorial::HideDirectionHand() {
    if (view) view->HideDirectionHand();
}

void Tutorial::EnableAllHudButton() {
    for (Widget* w : hud.All()) SetButtonInteractable(w, true);
}

void Tutorial::DisableAllHudButton() {
    for (Widget* w : hud.All()) SetButtonInteractable(w, false);
}

// Two groups keep out: the manager area until its tutorial is Completed, and the third loom's
// nodes while the prestige index is 0. The loop skips them without switching them off, so they
// keep the state they had.
void Tutorial::EnableAllCollider() {
    const bool managerDone = Progress().managerTutorialData.tutorialStatus == TutorialStatus::Completed;
    const bool firstMill = manager_.Database().prestigeData.index == 0;
    for (Node* n : colliders) {
        if (n == managerArea && !managerDone) continue;
        if ((n == loom3MachineCollider || n == loom3CashCollider) && firstMill) continue;
        SetCollider(n, true);
    }
    // Either node may be absent from `colliders`, so it is switched on by name too; if it was in
    // the list, this changes nothing.
    if (!firstMill) SetCollider(loom3CashCollider, true);
    if (managerDone) SetCollider(managerArea, true);
}

// Has none of EnableAllCollider's exceptions, so turning all off and on again can leave the
// manager area and the third loom off. The farm collider is not named here; steps that lock the
// farm do so with a SetCollider call of their own.
void Tutorial::DisableAllCollider() {
    for (Node* n : colliders) SetCollider(n, false);
    SetCollider(managerArea, false);
    SetCollider(loom3CashCollider, false);
    SetCollider(loom3MachineCollider, false);
}

void Tutorial::EnableWorldColliders(bool enabled) {
    if (enabled)
        EnableAllCollider();
    else
        DisableAllCollider();
}

void Tutorial::HudButtonAnimation(bool show) {
    const float to = show ? 1.0f : 0.0f;
    for (Widget* w : hud.All()) {
        if (!w) continue;
        // A scale tween still running from an earlier call would pull against the new one.
        runtime_.tweens.Kill(w);
        DOScale(runtime_.tweens, w, to, scaleDuration);
    }
}

void Tutorial::StopHudButtonAnimation() {
    if (view) view->PausePulse(true);
}

void Tutorial::ResumeHudButtonAnimation() {
    if (view) view->PausePulse(false);
}

// A panel without an isOpen callback counts as closed.
bool Tutorial::CheckUIPanelIsOpen() const {
    for (const OpenPanel& panel : panels)
        if (panel.isOpen && panel.isOpen()) return true;
    return false;
}

// --- steps reported by the screens and stations ------------------------------------------------------

void Tutorial::SetCollectorTutorial(bool on) {
    // Switching on leaves isCompleteTutorial as it was; switching off marks the tutorial complete,
    // even if it was never on.
    hireCollector.isStartTutorial = on;
    if (!on) hireCollector.isCompleteTutorial = true;
}

void Tutorial::FarmTrollyPurchaseTutorial() {
    // Makes a repeated report harmless: once the index has left 7, a further call changes nothing.
    if (tutorialIndex() != 7) return;
    DisableAllCollider();
    DisableAllHudButton();
    SetShown(hud.machineShop, true);
    SetButtonInteractable(hud.machineShop, true);
    NextStep();
}

// Puts the first trolley to work in stages. It is made active and joins the worker list now; after
// 0.2 s, when it is already listed, the handler is asked for an idle trolley; after 1 s the camera
// is freed, the capacity is taken from the game data as it then stands, and the game is saved. The
// tutorial index is not changed here.
void Tutorial::CompleteFarmTrollyPurchase() {
    purchaseFarmTrolly.isCompleteTutorial = true;
    purchaseFarmTrolly.isPurchaseScreenOpen = false;
    CottonFarmTrollyWorkerHandler* handler = farmTrollyHandler;
    CottonFarmTrolleyWorker* first =
        handler && !handler->lockFarmTrolly.empty() ? handler->lockFarmTrolly[0] : nullptr;
    if (first && first->Body()) first->Body()->SetActive(true);
    // The search keeps a repeated call from listing the same trolley twice.
    if (handler && first &&
        std::find(handler->cottonFarmTrolleyWorkers.begin(), handler->cottonFarmTrolleyWorkers.end(),
                  first) == handler->cottonFarmTrolleyWorkers.end())
        handler->cottonFarmTrolleyWorkers.push_back(first);
    runtime_.scheduler.After(this, kTrollyDispatchDelay, [handler] {
        if (handler) handler->GetIdleTrolly();
    });
    if (first) {
        first->StartCountDown();
        FocusCamera(first->Body());
        first->ShowParticleEffect();
    }
    runtime_.scheduler.After(this, kCameraHoldSeconds, [this, first] {
        FreeCamera();
        if (first) first->trollyCapacity = manager_.Database().gameData.farmTrollyCapacity;
        SaveTutorialProcess();
    });
}

// Unlike FarmTrollyPurchaseTutorial, this does not test the index, so each call moves the tutorial
// on by one. The save comes after NextStep so that it holds the new index.
void Tutorial::CompleteSeedingTutorial() {
    seedingTutorial.isStartTutorial = false;
    seedingTutorial.isCompleteSeedingTutorial = true;
    if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
    HideTutorialHand();
    NextStep();
    SaveTutorialProcess();
}

void Tutorial::HideFarmPanelAndAdvance() {
    if (closeFarmScreen) closeFarmScreen();
    // The farm screen is closed at any step, but the advance belongs to step 10 alone.
    if (tutorialIndex() == 10) NextStep();
}

// Lifts the HUD and collider locks that step 20 set, and leaves the index as it is.
void Tutorial::EndTrollyWakeStep() {
    HideDirectionHand();
    EnableAllHudButton();
    EnableAllCollider();
}

void Tutorial::OnBobbinIncomeLevel(int level) {
    if (tutorialIndex() != 13) return;
    // The limit is strict: at level 8 the machine screen is still locked, at 9 it opens. The index
    // stays 13 until the step ends, so a restart in between goes back to 11 through Begin.
    if (level > kBobbinStepLevel) {
        if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
        // Done here: the hand moves to the screen's close button, which ends the step.
        HideTutorialHand();
        if (view) view->ShowHandOn(kMachineCloseButton);
        // The saved record and the member hold the same state, so they change together.
        manager_.Database().gameData.isMissionHide = false;
        hideMission = false;
        if (missions) missions->RevealMissionBox();
        SetShown(hud.mission, true);
        if (lockMachineScreen) lockMachineScreen(false);
    } else if (lockMachineScreen) {
        lockMachineScreen(true);
    }
}

void Tutorial::Update() {
    if (view) view->Animate();
    // The wait for the trolley's nap leaves the player free: its hint makes way for any panel.
    if (view && tutorialIndex() == kTrollyWaitStep &&
        kTrollyWaitStep < static_cast<int>(content.steps.size())) {
        const TutorialStepContent& wait = content.steps[kTrollyWaitStep];
        // Read once, so both branches judge the same state. The IsDialogShown tests keep the
        // dialog from being hidden or shown anew on each frame.
        const bool panelOpen = CheckUIPanelIsOpen();
        if (panelOpen && view->IsDialogShown())
            view->HideDialog();
        else if (!panelOpen && !view->IsDialogShown() && !wait.dialog.empty())
            ShowStepDialog(wait);
    }
    // An order tutorial that waited starts once the order flow shows its button.
    const bool mainOver = tutorialIndex() > kLastStep || tutorialIndex() == -1;
    // An empty shownSide_ is required so that the order tutorial does not cut into another side
    // tutorial.
    if (mainOver && !shownSide_ &&
        Progress().orderTutorialData.tutorialStatus == TutorialStatus::awaitForStart && hud.order &&
        hud.order->IsActiveInHierarchy() && !CheckUIPanelIsOpen())
        StartOrderTutorial();
    // The investor has reached the office: his tutorial's first step shows (over no open panel).
    if (vipArrivalPending_ && shownSide_ == Side::VipTicket && vip && vip->IsVipAtOffice() &&
        !CheckUIPanelIsOpen())
        ShowSide(Side::VipTicket);
    // The packer woken some other way (the wake button) ends the step that asks for it.
    const ManagerTutorialData& packaging = Progress().packagingTutorialData;
    // The test for index 1 limits this to the step that waits for the packer, so finding him awake
    // at another step does not advance the tutorial.
    if (shownSide_ == Side::Packaging && packaging.managerTutorialIndex == 1 && isPackagingWorkerAwake &&
        isPackagingWorkerAwake())
        UpdateWhiteClothTutorialIndex();
}

}  // namespace lw
