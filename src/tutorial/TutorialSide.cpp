// The side tutorials of Tutorial: packaging, manager, order, VIP ticket, prestige and loom purchase.
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/TutorialProgress.h"
#include "meta/VipTutorialCue.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "screens/CameraController.h"
#include "screens/PanZoom.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialView.h"

namespace lw {
namespace {

// Side-tutorial steps with their own actions.
constexpr int kPackagingWorkerStep = 1;
// The done steps are thresholds. StartSideSteps compares the record's index with >=, so a saved
// index already past the last step still ends the tutorial.
constexpr int kPackagingDoneStep = TutorialProgress::kPackagingLastStep;
constexpr int kManagerAreaStep = 1;
constexpr int kManagerPanelStep = 2;
constexpr int kManagerDoneStep = TutorialProgress::kManagerLastStep;
constexpr int kVipDoneStep = TutorialProgress::kVipTicketsLastStep;
constexpr int kPrestigeDoneStep = TutorialProgress::kPrestigeLastStep;

}  // namespace

// Hands out a reference into the saved progress, so a write through it changes the record in
// place. Loom purchase breaks out to the final return, which gives every path a result.
ManagerTutorialData& Tutorial::Record(Side side) const {
    TutorialProgress& p = Progress();
    switch (side) {
        case Side::Packaging:
            return p.packagingTutorialData;
        case Side::Manager:
            return p.managerTutorialData;
        case Side::Order:
            return p.orderTutorialData;
        case Side::VipTicket:
            return p.vipTicketsTutorialData;
        case Side::Prestige:
            return p.prestigeTutorialData;
        case Side::LoomPurchase:
            break;
    }
    return p.loomMachinePurchaseTutorial;
}

// Must stay paired with Record: the index kept there selects the entry here. A new Side without
// its own case in both switches would use the loom purchase data.
const std::vector<TutorialStepContent>& Tutorial::SideContent(Side side) const {
    switch (side) {
        case Side::Packaging:
            return content.packagingTutorial;
        case Side::Manager:
            return content.managerTutorial;
        case Side::Order:
            return content.orderTutorial;
        case Side::VipTicket:
            return content.vipTickets;
        case Side::Prestige:
            return content.prestigeTutorial;
        case Side::LoomPurchase:
            break;
    }
    return content.loomMachinePurchaseTutorial;
}

// Start-up past the main tutorial: the side tutorials' records decide what is shown again. A side
// tutorial that was running when the game stopped is resumed (or waits for the open panel), so that
// no button it had hidden or locked stays so.
void Tutorial::LoadSideRecords() {
    // Each record is repaired before the check at the end, because CheckAnyTutorialLeft starts
    // only those marked awaitForStart. One left at Started with nothing on screen would be passed
    // over.
    TutorialProgress& p = Progress();
    const bool panelOpen = CheckUIPanelIsOpen();
    if (p.managerTutorialData.tutorialStatus == TutorialStatus::Started) {
        if (panelOpen)
            p.managerTutorialData.tutorialStatus = TutorialStatus::awaitForStart;
        else
            ShowSide(Side::Manager);
    }
    // A separate test rather than an else: ShowSide just above can itself complete the manager
    // tutorial when the saved index is already at its done step, and that case needs the manager's
    // button and area too.
    if (p.managerTutorialData.tutorialStatus == TutorialStatus::Completed) {
        SetShown(hud.manager, true);
        SetButtonInteractable(hud.manager, true);
        SetCollider(managerArea, true);
    }
    // A completed order tutorial leaves the order button to the order flow, which shows it while
    // cloth waits for an order (a button with nothing to order would only show an empty panel).
    if (p.vipTicketsTutorialData.tutorialStatus == TutorialStatus::notReadyForStart)
        p.vipTicketsTutorialData.tutorialStatus = TutorialStatus::awaitForStart;
    // With the lesson over, the investor's countdown has to be started again on each start-up;
    // during play the lesson's final step in StartSideSteps does it.
    if (p.vipTicketsTutorialData.tutorialStatus == TutorialStatus::Completed) {
        SetShown(hud.vip, false);
        if (vip) vip->StartVipCountdown();
    }
    // The packaging tutorial is about a sleeping packer: one that was running starts again from its
    // first step the next time he falls asleep.
    if (p.packagingTutorialData.tutorialStatus == TutorialStatus::Started) p.packagingTutorialData = {};
    // Tutorials that were showing a step wait to be started again from it.
    for (Side side : {Side::Order, Side::VipTicket}) {
        // Only the status changes. The index is kept, so a VIP ticket lesson stopped at index 2 is
        // shown again at index 2.
        ManagerTutorialData& record = Record(side);
        if (record.tutorialStatus == TutorialStatus::Started)
            record.tutorialStatus = TutorialStatus::awaitForStart;
    }
    if (p.loomMachinePurchaseTutorial.tutorialStatus == TutorialStatus::Started)
        p.loomMachinePurchaseTutorial.tutorialStatus = TutorialStatus::awaitForStart;
    // A resumed manager lesson has already taken the screen, so nothing else is looked for then.
    // Otherwise the check is put off to the scheduler.
    if (!shownSide_) {
        // The panel test needs the screens built; they are, by the time the scene starts.
        runtime_.scheduler.After(this, 0.0f, [this] {
            // Panels are tested again here, since the value read at the top may be out of date by
            // the time the scheduler runs this.
            if (!CheckUIPanelIsOpen()) CheckAnyTutorialLeft();
        });
    }
}

// One branch runs per call, and its position is its priority. If packaging and the loom purchase
// both wait, packaging starts and the loom purchase keeps awaitForStart until a later call.
// Prestige is not in the chain; StartPrestigeTutorial is its own way in.
void Tutorial::CheckAnyTutorialLeft() {
    // The main tutorial covers indices 0 to 21: at 21 this returns, at 22 or at a negative index
    // the side tutorials may start.
    if (tutorialIndex() >= 0 && tutorialIndex() <= kLastStep) return;  // the main tutorial leads
    if (shownSide_ || isOrderTutoril || isLoomMachinePurchaseTutorial) return;
    TutorialProgress& p = Progress();
    if (p.packagingTutorialData.tutorialStatus == TutorialStatus::awaitForStart) {
        SetWhiteClothTutorialScreen();
    } else if (p.managerTutorialData.tutorialStatus == TutorialStatus::awaitForStart) {
        // An awaiting order tutorial whose button is still hidden does not block the chain: its
        // condition fails as a whole and the loom purchase or the visitor can go first.
        SetManagerTutorialScreen();
    } else if (p.orderTutorialData.tutorialStatus == TutorialStatus::awaitForStart && hud.order &&
               hud.order->IsActiveSelf()) {
        StartOrderTutorial();  // once the order flow shows its button: there is an order to see
    } else if (p.loomMachinePurchaseTutorial.tutorialStatus == TutorialStatus::awaitForStart) {
        PurchaseLoomMachineTutorial();  // the next production step comes before the visitor
    } else if (p.vipTicketsTutorialData.tutorialStatus == TutorialStatus::awaitForStart && vip) {
        SetVIPTicketTutorialScreen();
    }
}

// vipArrivalPending_ covers the wait for the investor, when no dialog is on screen but the lesson
// has already begun.
bool Tutorial::LeadsNow() const {
    return Progress().IsMainTutorialRunning() || shownSide_ || isOrderTutoril ||
           isLoomMachinePurchaseTutorial || vipArrivalPending_;
}

// The shared display of a side tutorial's current step.
void Tutorial::ShowSide(Side side) {
    // Safe to call again for the same side: it redraws the step at the record's index without
    // moving it. A completed record is left alone, so late taps or events cannot reopen a finished
    // tutorial.
    ManagerTutorialData& record = Record(side);
    if (record.tutorialStatus == TutorialStatus::Completed) return;
    record.tutorialStatus = TutorialStatus::Started;
    shownSide_ = side;
    // The index is read once, before StartSideSteps, and is not limited to the content's size. The
    // done step may lie beyond the last entry; the range test below then hides the dialog.
    const std::vector<TutorialStepContent>& steps = SideContent(side);
    const int step = record.managerTutorialIndex;
    // The visitor's tutorial explains the investor: its first step waits until his car has parked
    // and he stands at the office (Update shows it then).
    vipArrivalPending_ = side == Side::VipTicket && step == 0 && vip && !vip->IsVipAtOffice();
    // This return also skips StartSideSteps, so no step action runs and nothing is saved from
    // there until the lesson is shown for real. The flag is worked out anew on each call, so
    // showing another side clears it.
    if (vipArrivalPending_) {
        if (view) {
            view->HideHand();
            view->HideDirectionHand();
            view->HideDialog();
        }
        // A visit already on its way is left to finish arriving; the investor is sent for only
        // when there is none.
        if (!vip->IsVisitUnderway()) vip->ShowVipForTutorial();
        return;
    }
    if (view) {
        // Both hands are cleared before the new step is drawn, because a step with an empty hand
        // would otherwise keep pointing at the previous step's target.
        view->HideHand();
        view->HideDirectionHand();
        if (step >= 0 && step < static_cast<int>(steps.size())) {
            const TutorialStepContent& s = steps[static_cast<std::size_t>(step)];
            if (s.dialog.empty())
                view->HideDialog();
            else
                view->ShowDialog(s.dialog, s.button, /*pop=*/true, s.subject);
            ShowStepHand(s);
            // A step whose hand is on a button and that has no dialog button moves on with a tap
            // on that button.
            if (s.button.empty() && (side == Side::VipTicket || side == Side::Prestige))
                view->AdvanceOnHandTap([this, side] { AdvanceSide(side); });
        } else {
            // Reached when the index has no content entry, which is normal for a step that only
            // ends the tutorial. The old dialog must go, as nothing replaces it.
            view->HideDialog();
        }
    }
    // Runs even without a view, so locks, arrows and completion do not depend on the dialog. It
    // has to stay last: a finishing step may start another tutorial from inside this call, and
    // drawing after it would overwrite that tutorial's dialog.
    StartSideSteps(side);
}

// The single way forward for tutorials shown through ShowSide. In packaging, index 0 becomes 1,
// ShowSide draws entry 1, and StartSideSteps then points out the worker and switches on his tap
// area.
void Tutorial::AdvanceSide(Side side) {
    ManagerTutorialData& record = Record(side);
    if (record.tutorialStatus == TutorialStatus::Completed) return;
    record.managerTutorialIndex += 1;
    ShowSide(side);
}

// Undoes what the steps locked or moved. The index stays where it ended; the status alone marks
// the tutorial as finished.
void Tutorial::CompleteSide(Side side, int milestone) {
    ManagerTutorialData& record = Record(side);
    // Has to come before EnableAllCollider, which keeps the manager area off until the manager
    // record says Completed. It also makes any further ShowSide or AdvanceSide for this side
    // return at once.
    record.tutorialStatus = TutorialStatus::Completed;
    // Cleared only when this side is the one shown, so that another tutorial's claim on the screen
    // is not dropped.
    if (shownSide_ == side) shownSide_.reset();
    if (milestone > 0) Milestone(milestone);
    HideAllDialog();
    FreeCamera();
    EnableAllCollider();
    EnableAllHudButton();
    if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
}

// The step's own actions, after its dialog and hand are shown.
void Tutorial::StartSideSteps(Side side) {
    const int step = Record(side).managerTutorialIndex;
    switch (side) {
        case Side::Packaging:
            // Everything is locked at step 0 and the worker step then frees a single area, which
            // leaves the packer as the gated area that answers a tap.
            if (step == 0) {
                DisableAllCollider();
                DisableAllHudButton();
            } else if (step == kPackagingWorkerStep) {
                if (packagingWorkerArrow) packagingWorkerArrow->SetActive(true);
                SetCollider(packagingWorkerCollider, true);
                FocusCamera(packagingWorker);
            } else if (step >= kPackagingDoneStep) {
                if (packagingWorkerArrow) packagingWorkerArrow->SetActive(false);
                // The order matters: CompleteSide clears shownSide_, without which the
                // CheckAnyTutorialLeft call below would return early. The visitor's lesson is
                // marked as waiting before that call so that it can be picked, though manager,
                // order and loom purchase still go ahead of it.
                CompleteSide(Side::Packaging, 10);
                SaveTutorialProcess();
                if (Progress().vipTicketsTutorialData.tutorialStatus != TutorialStatus::Completed)
                    Progress().vipTicketsTutorialData.tutorialStatus = TutorialStatus::awaitForStart;
                CheckAnyTutorialLeft();
            }
            break;
        case Side::Manager:
            if (step == 0) {
                DisableAllCollider();
                DisableAllHudButton();
            } else if (step == kManagerAreaStep) {
                // The area is switched on again here because step 0 turned off the gated areas.
                // HideManagerAreaArrow takes the arrow away later.
                if (managerAreaArrow) managerAreaArrow->SetActive(true);
                FocusCamera(managerArea);
                SetCollider(managerArea, true);
            } else if (step == kManagerPanelStep) {
                if (openManagerList) openManagerList();
            } else if (step >= kManagerDoneStep) {
                SetShown(hud.manager, true);
                CompleteSide(Side::Manager, 9);
                SaveTutorialProcess();
                // The manager list opened by an earlier step may still be on screen. In that case
                // the next tutorial keeps its awaitForStart and a later check starts it.
                if (!CheckUIPanelIsOpen()) CheckAnyTutorialLeft();
            }
            break;
        case Side::VipTicket:
            // The visitor's other steps need no action beyond dialog and hand, but each one is
            // saved below, so a restart continues from the step reached.
            if (step >= kVipDoneStep) {
                CompleteSide(Side::VipTicket, 11);
                if (vip) vip->StartVipCountdown();  // his own visits begin
                CheckAnyTutorialLeft();
            }
            SaveTutorialProcess();
            break;
        case Side::Prestige:
            if (step >= kPrestigeDoneStep) CompleteSide(Side::Prestige, 12);
            SaveTutorialProcess();
            break;
        // These two set up their locks and dialogs in StartOrderTutorial and
        // PurchaseLoomMachineTutorial, which do not pass through ShowSide.
        case Side::Order:
        case Side::LoomPurchase:
            break;
    }
}

// --- packaging ---------------------------------------------------------------------------------------

TutorialStatus Tutorial::PackagingTutorialStatus() const {
    return Progress().packagingTutorialData.tutorialStatus;
}

// Writes the status only. The index is kept, nothing is drawn, and saving is left to the caller.
void Tutorial::SetPackagingTutorialStatus(TutorialStatus status) {
    Progress().packagingTutorialData.tutorialStatus = status;
}

// An open panel postpones the lesson instead of dropping it: the record goes to awaitForStart for
// CheckAnyTutorialLeft. The test for Completed keeps a finished lesson from being queued again.
void Tutorial::SetWhiteClothTutorialScreen() {
    if (tutorialIndex() >= 0 && tutorialIndex() <= kLastStep) return;
    if (shownSide_ && shownSide_ != Side::Packaging) return;
    if (CheckUIPanelIsOpen()) {
        if (PackagingTutorialStatus() != TutorialStatus::Completed)
            SetPackagingTutorialStatus(TutorialStatus::awaitForStart);
        return;
    }
    ShowSide(Side::Packaging);
}

void Tutorial::UpdateWhiteClothTutorialIndex() { AdvanceSide(Side::Packaging); }

void Tutorial::WhiteWorkerClothTutorialDialog_1() { AdvanceSide(Side::Packaging); }

void Tutorial::OnPackagingWorkerTapped() {
    // The world-button manager has set the step to the worker's; the tap completes it.
    UpdateWhiteClothTutorialIndex();
}

// --- manager -----------------------------------------------------------------------------------------

void Tutorial::SetManagerTutorialScreen() {
    // Open panels and the main tutorial are not tested here, so the caller has to do that, as
    // OnOrderPanelClosed does for panels.
    if (shownSide_ && shownSide_ != Side::Manager) return;
    // Brings the HUD buttons back to full scale before the lesson, since step 0 changes only
    // whether they are locked.
    HudButtonAnimation(true);
    ShowSide(Side::Manager);
}

void Tutorial::UpdateManagerTutorialIndex() { AdvanceSide(Side::Manager); }

void Tutorial::ManagerTutorialDialog_1() { AdvanceSide(Side::Manager); }

bool Tutorial::IsManagerTutorialStarted() const {
    return Progress().managerTutorialData.tutorialStatus == TutorialStatus::Started;
}

int Tutorial::ManagerTutorialIndex() const { return Progress().managerTutorialData.managerTutorialIndex; }

// Removes the pointers only; the record and its step stay as they are.
void Tutorial::HideManagerAreaArrow() {
    if (managerAreaArrow) managerAreaArrow->SetActive(false);
    HideDirectionHand();
}

void Tutorial::StopCameraFollow() { FreeCamera(); }

// --- order -------------------------------------------------------------------------------------------

void Tutorial::StartOrderTutorial() {
    ManagerTutorialData& record = Progress().orderTutorialData;
    if (record.tutorialStatus == TutorialStatus::Completed) return;
    const bool mainRunning = tutorialIndex() >= 0 && tutorialIndex() <= kLastStep;
    // Anything already leading the player turns the request into awaitForStart. The same call made
    // while the order lesson itself is shown passes and draws it again.
    if (CheckUIPanelIsOpen() || mainRunning || (shownSide_ && shownSide_ != Side::Order)) {
        record.tutorialStatus = TutorialStatus::awaitForStart;
        return;
    }
    isOrderTutoril = true;
    record.tutorialStatus = TutorialStatus::Started;
    shownSide_ = Side::Order;
    if (planeMoveCollider) planeMoveCollider->SetEnabled(false);
    SetCollider(farmCollider, false);
    DisableAllHudButton();
    DisableAllCollider();
    // Must follow DisableAllHudButton, which would otherwise lock the very button the player has
    // to tap.
    SetShown(hud.order, true);
    SetButtonInteractable(hud.order, true);
    if (view) {
        const auto& steps = content.orderTutorial;
        if (!steps.empty()) view->ShowDialog(steps[0].dialog, steps[0].button, true, steps[0].subject);
        if (!steps.empty()) ShowStepHand(steps[0]);
        // The lesson needs a pointer to the order button, so one is placed there when the content
        // is empty or names no hand.
        if (steps.empty() || steps[0].hand.empty()) view->ShowHand(hud.order);
    }
}

// Ends the order lesson, the counterpart of StartOrderTutorial. The status is set before saving so
// that the finished state is what gets written. No further tutorial is started here, because the
// order panel is opening; OnOrderPanelClosed does that.
void Tutorial::EnableAllButton() {
    HideTutorialHand();
    isOrderTutoril = false;
    Progress().orderTutorialData.tutorialStatus = TutorialStatus::Completed;
    if (shownSide_ == Side::Order) shownSide_.reset();
    SaveTutorialProcess();
    HideAllDialog();
    if (planeMoveCollider) planeMoveCollider->SetEnabled(true);
    SetCollider(farmCollider, true);
    EnableAllHudButton();
    EnableAllCollider();
}

// Opening the panel is the action the lesson asks for, so it completes the lesson. At other times
// the flag is false and this does nothing.
void Tutorial::OnOrderPanelOpening() {
    if (isOrderTutoril) EnableAllButton();
}

void Tutorial::OnOrderPanelClosed() {
    ResumeHudButtonAnimation();
    ManagerTutorialData& manager = Progress().managerTutorialData;
    // isFirstOrderClaim stays set, but the manager lesson is still introduced once: both branches
    // move its record away from notReadyForStart, so later closings fall through to the general
    // check.
    if (isFirstOrderClaim && manager.tutorialStatus == TutorialStatus::notReadyForStart) {
        if (CheckUIPanelIsOpen() || shownSide_)
            manager.tutorialStatus = TutorialStatus::awaitForStart;
        else
            SetManagerTutorialScreen();
        return;
    }
    if (!CheckUIPanelIsOpen()) CheckAnyTutorialLeft();
}

// --- VIP ticket ----------------------------------------------------------------------------------------

void Tutorial::SetVIPTicketTutorialScreen() { ShowSide(Side::VipTicket); }

void Tutorial::UpdateVipTicketsTutorialIndex() { AdvanceSide(Side::VipTicket); }

void Tutorial::OnClickDialogVipTicketTutorial() { UpdateVipTicketsTutorialIndex(); }

// --- prestige -------------------------------------------------------------------------------------------

void Tutorial::StartPrestigeTutorial() {
    if (manager_.Database().prestigeData.index != 0) return;
    ManagerTutorialData& record = Progress().prestigeTutorialData;
    // A request blocked by a panel or another lesson leaves the record at notReadyForStart, so
    // this method has to be called again for a new try; CheckAnyTutorialLeft does not look at
    // prestige.
    if (record.tutorialStatus != TutorialStatus::notReadyForStart) return;
    if (CheckUIPanelIsOpen() || shownSide_ || (tutorialIndex() >= 0 && tutorialIndex() <= kLastStep)) return;
    SetPrestigeTuotiralScreen();
}

void Tutorial::SetPrestigeTuotiralScreen() { ShowSide(Side::Prestige); }

void Tutorial::UpdatePrestigeTutorialIndex() { AdvanceSide(Side::Prestige); }

void Tutorial::OnClickPrestigeTutorialDialog() { UpdatePrestigeTutorialIndex(); }

// --- loom purchase --------------------------------------------------------------------------------------

void Tutorial::StartLoomPurchaseTutorial() {
    ManagerTutorialData& record = Progress().loomMachinePurchaseTutorial;
    // The flag is tested as well as the status, so a repeated request during the lesson does not
    // set it back to its first dialog.
    if (record.tutorialStatus == TutorialStatus::Completed || isLoomMachinePurchaseTutorial) return;
    if (manager_.Database().gameData.loomMachineUnlock_1) return;
    // During the main tutorial, or over an open panel or another tutorial, it waits its turn.
    const bool mainRunning = tutorialIndex() >= 0 && tutorialIndex() <= kLastStep;
    if (mainRunning || CheckUIPanelIsOpen() || shownSide_) {
        record.tutorialStatus = TutorialStatus::awaitForStart;
        return;
    }
    PurchaseLoomMachineTutorial();
}

void Tutorial::PurchaseLoomMachineTutorial() {
    ManagerTutorialData& record = Progress().loomMachinePurchaseTutorial;
    // A lesson that waited may find its loom already unlocked. It is then closed without being
    // shown, which takes it out of the queue.
    if (manager_.Database().gameData.loomMachineUnlock_1) {
        record.tutorialStatus = TutorialStatus::Completed;
        return;
    }
    isLoomMachinePurchaseTutorial = true;
    record.tutorialStatus = TutorialStatus::Started;
    // The index here counts from 1: 1 goes with steps[0] and 2 with steps[1]. ShowSide uses the
    // index directly, so sending this lesson through it would show the wrong entry.
    record.managerTutorialIndex = 1;
    shownSide_ = Side::LoomPurchase;
    DisableAllHudButton();
    DisableAllCollider();
    // The machine screen's buttons stay locked until PurchaseLoomMachineTutorialComplete passes
    // false.
    if (lockMachineScreen) lockMachineScreen(true);
    SetShown(hud.machine, true);
    SetButtonInteractable(hud.machine, true);
    const auto& steps = content.loomMachinePurchaseTutorial;
    if (view && !steps.empty()) {
        view->ShowDialog(steps[0].dialog, steps[0].button, true, steps[0].subject);
        view->HideHand();
        ShowStepHand(steps[0]);
    }
}

void Tutorial::PurchaseLoomMachineTutorial_2() {
    // The screens can report this step on ordinary visits too; without the flag it would open a
    // lesson dialog outside the lesson.
    if (!isLoomMachinePurchaseTutorial) return;
    Progress().loomMachinePurchaseTutorial.managerTutorialIndex = 2;
    const auto& steps = content.loomMachinePurchaseTutorial;
    if (view && steps.size() > 1) {
        view->ShowDialog(steps[1].dialog, steps[1].button, true, steps[1].subject);
        view->HideHand();
        ShowStepHand(steps[1]);
    }
}

void Tutorial::PurchaseLoomMachineTutorialComplete() {
    // This flag and shownSide_ must both be cleared before the CheckAnyTutorialLeft call at the
    // end, which returns while either is set.
    isLoomMachinePurchaseTutorial = false;
    HideAllDialog();
    SetShown(hud.machine, true);
    EnableAllHudButton();
    EnableAllCollider();
    Progress().loomMachinePurchaseTutorial.tutorialStatus = TutorialStatus::Completed;
    if (shownSide_ == Side::LoomPurchase) shownSide_.reset();
    if (lockMachineScreen) lockMachineScreen(false);
    if (closeMachineShop) closeMachineShop();
    // The new loom is shown in the world: the machine screen it was built from closes too.
    CloseOpenPanels();
    if (focusFirstLoom) focusFirstLoom();
    SaveTutorialProcess();
    // Comes last, after the panels are closed and the finished record is saved, so that the next
    // lesson's dialog and locks are not undone by this cleanup.
    CheckAnyTutorialLeft();
}

}  // namespace lw
