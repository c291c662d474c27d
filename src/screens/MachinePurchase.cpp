/*
 * Runs the machine shop panel and the purchase of the first loom. Opening and closing are card
 * tweens, with the closing work held back until the shrink ends. The buy button's look and the
 * purchase itself both rest on CanPurchaseLoomMachine_1, so what is offered and what is accepted
 * agree. In the tutorial's loom step Init locks the way out, and the purchase unlocks it again.
 */
#include "screens/MachinePurchase.h"

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "managers/ManagerFeedback.h"
#include "meta/MissionProgress.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "platform/ui/WidgetTweens.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/ClickOnObject.h"
#include "screens/ScreenObjects.h"
#include "screens/ScreenTutorial.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

using ui::SetInteractable;
using ui::Show;

constexpr float kShopScaleSeconds = 0.1f;
constexpr float kLoomUnlockDelay = 0.2f;
// The tutorial's loom-purchase money: added when the player has less.
const IdleCurrency kTutorialTopUp(1000);

}  // namespace

MachinePurchase::MachinePurchase(GameManager& manager, Runtime& runtime)
    : manager_(manager), runtime_(runtime) {}

// The delayed loom unlock captures this object, so it must not fire after destruction.
MachinePurchase::~MachinePurchase() { runtime_.scheduler.CancelOwner(this); }

void MachinePurchase::BindButtons() {
    clicks_.clear();
    auto bind = [this](Button* b, std::function<void()> handler) {
        if (b) clicks_.push_back(b->onClick.Subscribe(std::move(handler)));
    };
    bind(hudButton, [this] { OnClickOpen(); });
    bind(closeButton, [this] { OnClickClose(); });
    bind(machinesTabHeader, [this] { OnClickMachines(); });
    bind(vehiclesTabHeader, [this] { OnClickVehicales(); });
    bind(loomBuyButton, [this] { OnClickPurchaseLoomMachine_1(); });
    bind(openVehicleScreenButton, [this] {
        ManagerFeedback::Click();
        // Checked before Hide, so the shop stays open when there is no vehicle screen to go to.
        if (!worldButtonManager || !worldButtonManager->targets.openVehicleScreen) {
            Log::Info("MachinePurchase: the vehicle screen is not built");
            return;
        }
        Hide();
        worldButtonManager->targets.openVehicleScreen(0);
    });
}

bool MachinePurchase::IsOpen() const { return panel && panel->IsActiveInHierarchy(); }

IScreenTutorial& MachinePurchase::Tutorial() const {
    static IScreenTutorial none;
    return tutorial ? tutorial->Get() : none;
}

bool MachinePurchase::TabsLocked() const { return manager_.Database().tutorialProgress.IsVehicleLesson(); }

bool MachinePurchase::CanPurchaseLoomMachine_1() const {
    const GameData& data = manager_.Database().gameData;
    const MachineDataTest* loom = data.FindMachine(kFirstLoomId);
    // The null test comes first because the price is read from the record. An exact match is
    // enough: a price of 500 is covered by 500.
    return loom && !data.loomMachineUnlock_1 && loom->machineUnlockPrice <= manager_.Gameplay().income();
}

ClickOnObject* MachinePurchase::FindTapTarget(const std::string& stringId) const {
    if (!screenObjects) return nullptr;
    // The first match wins, and empty entries in the list are skipped.
    for (const auto& target : screenObjects->tapTargets)
        if (target && target->stringId == stringId) return target.get();
    return nullptr;
}

void MachinePurchase::TopUpForTutorial() {
    GameplayView& wallet = manager_.Gameplay();
    // Adds the whole amount instead of filling up to it: 400 becomes 1400, while 1000 stays as it
    // is. A second call right after therefore adds nothing, which matters because both OnClickOpen
    // and Init may call this in one opening.
    if (wallet.income() < kTutorialTopUp) wallet.AddIncome(kTutorialTopUp);
}

void MachinePurchase::Tap(const char* stringId) {
    ClickOnObject* target = FindTapTarget(stringId);
    if (!target) {
        Log::Info(std::string("MachinePurchase: no tap target ") + stringId);
        return;
    }
    target->OnPointerUp(nullptr);
}

// --- opening and closing -------------------------------------------------------------------------

void MachinePurchase::OnClickOpen() {
    ManagerFeedback::Click();
    ManagerFeedback::PulseAndBack(runtime_.tweens, hudButton, nullptr);
    if (!Tutorial().IsLoomPurchaseTutorial()) {
        Tap(kFirstBobbinId);
        return;
    }
    TopUpForTutorial();
    Tap(kFirstLoomId);
    Tutorial().ShowLoomPurchaseStep();
}

void MachinePurchase::SetTutorialLocks(bool locked) {
    SetInteractable(closeButton, !locked);
    SetInteractable(vehiclesTabHeader, !locked);
}

void MachinePurchase::Init(Machines type) {
    machineType = type;
    if (Tutorial().IsLoomPurchaseTutorial()) {
        TopUpForTutorial();
        SetTutorialLocks(true);
        Tutorial().ShowLoomPurchaseStep();
    }
    Show(panel, true);
    if (card) {
        // A shrink left over from Hide would pull the card back to 0 and end by hiding the panel
        // that was just opened.
        runtime_.tweens.Kill(card);
        card->SetScale(0.0f);
        DOScale(runtime_.tweens, card, 1.0f, kShopScaleSeconds);
    }
    ShowMachinesTab();
}

void MachinePurchase::OnClickClose() {
    if (TabsLocked()) return;
    ManagerFeedback::Click();
    ManagerFeedback::PulseAndBack(runtime_.tweens, closeButton, nullptr);
    Hide();
}

void MachinePurchase::Hide() {
    // Shared by both ways of closing: run at once without a card, otherwise when the shrink ends.
    // The tutorial is asked for its next step last, once the panel is hidden.
    auto finish = [this] {
        if (worldButtonManager) worldButtonManager->ResetCamera();
        Show(panel, false);
        Tutorial().CheckPendingSteps();
    };
    if (!card) {
        finish();
        return;
    }
    runtime_.tweens.Kill(card);
    DOScale(runtime_.tweens, card, 0.0f, kShopScaleSeconds).OnComplete(finish);
}

// --- tabs ----------------------------------------------------------------------------------------

void MachinePurchase::ShowMachinesTab() {
    Show(machinesContent, true);
    Show(vehiclesContent, false);
    if (machinesTabHeader) machinesTabHeader->color = selectedHeaderColor;
    if (vehiclesTabHeader) vehiclesTabHeader->color = normalHeaderColor;
    // Price and button state are worked out again each time the tab is shown, since money may have
    // changed in between.
    InitMachineView();
}

void MachinePurchase::OnClickMachines() {
    if (TabsLocked()) return;
    ManagerFeedback::Click();
    ShowMachinesTab();
}

// Unlike OnClickMachines, this has no lesson check: during the vehicle lesson the player can move
// to this tab but not back from it.
void MachinePurchase::OnClickVehicales() {
    ManagerFeedback::Click();
    Show(machinesContent, false);
    Show(vehiclesContent, true);
    if (machinesTabHeader) machinesTabHeader->color = normalHeaderColor;
    if (vehiclesTabHeader) vehiclesTabHeader->color = selectedHeaderColor;
}

void MachinePurchase::InitMachineView() {
    const GameData& data = manager_.Database().gameData;
    const MachineDataTest* loom = data.FindMachine(kFirstLoomId);
    if (loomPriceText) loomPriceText->text = loom ? loom->machineUnlockPrice.ToString() : "--";
    const bool bought = data.loomMachineUnlock_1;
    Show(loomBuyButton, !bought);
    Show(loomPurchasedMarker, bought);
    // Once the loom is bought the button is hidden, so its state no longer needs setting.
    if (bought || !loomBuyButton) return;
    const bool offered = CanPurchaseLoomMachine_1();
    loomBuyButton->SetInteractable(offered);
    loomBuyButton->color = offered ? clickableColor : notClickableColor;
}

// --- buying the first loom -----------------------------------------------------------------------

void MachinePurchase::OnClickPurchaseLoomMachine_1() {
    // Besides refusing an uncovered purchase, this guarantees that the record exists, which the
    // dereference below relies on.
    if (!CanPurchaseLoomMachine_1()) return;
    GameData& data = manager_.Database().gameData;
    MachineDataTest& record = *data.FindMachine(kFirstLoomId);
    manager_.Gameplay().AddIncome(-record.machineUnlockPrice);
    record.isUnLock = true;
    // From here CanPurchaseLoomMachine_1 is false, so another click cannot pay twice. It must be
    // set before InitMachineView, which reads it to swap the buy button for the marker.
    data.loomMachineUnlock_1 = true;
    // Only the world's loom waits for the delay; the payment and both flags are already in place
    // and saved by then. The mill is looked up when the call runs, so it may still be null at the
    // time of purchase.
    runtime_.scheduler.After(this, kLoomUnlockDelay, [this] {
        if (!mill) return;
        for (auto& loom : mill->looms)
            if (loom && loom->machineId() == kFirstLoomId) loom->MachineUnLock();
    });
    InitMachineView();
    if (missions) missions->FirstLoomBought();
    if (Tutorial().IsLoomPurchaseTutorial()) {
        // Undoes the lock from Init before the step completes, so the close and vehicles buttons
        // work again.
        SetTutorialLocks(false);
        Tutorial().CompleteLoomPurchaseStep();
    }
    if (particleHolder) manager_.ShowParticle(ParticleTypes::ButtonClickCashEffect, particleHolder, nullptr);
    ManagerFeedback::Click();
    // Saved last, after the payment, the flags and the mission and tutorial calls have run.
    manager_.SaveData();
}

}  // namespace lw
