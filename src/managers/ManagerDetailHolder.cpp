/*
 * Fills one row of the manager list and opens the manager panel for it. UpdateData() rebinds the
 * buttons, then fills the row from the machine or trolley manager, choosing between the
 * unavailable look and the information look. Filling can also set the manager's isActive: for a
 * machine once it has cards, for a trolley once its delivery target is met. A click opens the
 * panel through the scheduler after a short delay.
 */
#include "managers/ManagerDetailHolder.h"

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerFeedback.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/TrollyManager.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"

namespace lw {
namespace {

using ui::SetText;
using ui::Show;

}  // namespace

ManagerDetailHolder::ManagerDetailHolder(GameManager& manager, Runtime& runtime)
    : manager_(manager), runtime_(runtime) {}

// The delayed opening captures `this`, so it is cancelled before the row goes away.
ManagerDetailHolder::~ManagerDetailHolder() { runtime_.scheduler.CancelOwner(this); }

// The machine manager wins if both are set, and the result is null if neither is.
// ShowUnavailable() and ShowInformation() use it unchecked, so call them only with a manager set.
ManagerBase* ManagerDetailHolder::Manager() const {
    if (machineWorkerManager) return machineWorkerManager;
    return trollyManager;
}

void ManagerDetailHolder::UpdateData() {
    // The list refills its rows repeatedly; dropping the old subscriptions keeps one handler per
    // button.
    clicks_.clear();
    if (openButton) clicks_.push_back(openButton->onClick.Subscribe([this] { OnClickOpen(); }));
    if (unlockButton) clicks_.push_back(unlockButton->onClick.Subscribe([this] { OnClickOpen(); }));
    if (machineWorkerManager)
        FillMachine(*machineWorkerManager);
    else if (trollyManager)
        FillTrolly(*trollyManager);
}

bool ManagerDetailHolder::ShowsQuestionMark() const { return questionMark && questionMark->IsActiveSelf(); }

void ManagerDetailHolder::OnClickOpen() {
    // Both buttons pulse, whichever was clicked, since they share this handler.
    ManagerFeedback::PulseAndBack(runtime_.tweens, openButton, {});
    ManagerFeedback::PulseAndBack(runtime_.tweens, unlockButton, {});
    ManagerFeedback::Click();
    // A second click within the delay drops the pending opening and starts the wait again, so the
    // panel opens once.
    runtime_.scheduler.CancelOwner(this);
    runtime_.scheduler.After(this, 2.0f * ManagerFeedback::kPulseStep + kOpenDelay, [this] {
        if (!managerUpdateHandler) return;
        // The manager is looked up when the delay ends, not at the moment of the click.
        if (machineWorkerManager)
            managerUpdateHandler->SetMachineWorkerManager(machineWorkerManager);
        else if (trollyManager)
            managerUpdateHandler->SetTrollyManager(trollyManager);
    });
}

void ManagerDetailHolder::ShowUnavailable() {
    const ManagerCommanData& c = Manager()->managerCommanData;
    if (managerImage) managerImage->sprite = c.managerUnavailableSprite;
    Show(information, false);
    Show(unlockButton, false);
    Show(automationMarker, false);
    // The row cannot be opened in this state; ShowInformation() turns the button on again.
    if (openButton) openButton->SetInteractable(false);
    Show(questionMark, true);
}

void ManagerDetailHolder::ShowInformation(bool unlocked) {
    const ManagerCommanData& c = Manager()->managerCommanData;
    if (managerImage) managerImage->sprite = unlocked ? c.managerActiveSprite : c.managerInActiveSprite;
    Show(questionMark, false);
    Show(information, true);
    Show(unlockButton, !unlocked);
    if (openButton) openButton->SetInteractable(true);
    SetText(nameText, c.managerName);
    SetText(levelText, fmt::format("Lv.{}", c.managerLevel));
    SetText(progressText, fmt::format("{}/{}", c.currentCardTotal, c.requiredCard));
    // With 3 of 4 cards the bar is at 0.75. Spare cards give a value above 1, and a requirement of
    // zero or less counts as full, which avoids dividing by zero.
    const float fill = c.requiredCard > 0
                           ? static_cast<float>(c.currentCardTotal) / static_cast<float>(c.requiredCard)
                           : 1.0f;
    if (progressFill) progressFill->SetFillAmount(fill);
}

void ManagerDetailHolder::FillMachine(MachineWorkerManager& m) {
    ManagerCommanData& c = m.managerCommanData;
    // Holding a card makes the manager available. The flag goes into the manager's own data, so it
    // stays set if the cards later drop to zero.
    if (c.currentCardTotal != 0) c.isActive = true;
    if (!c.isActive && !c.isUnlock) {
        ShowUnavailable();
        Show(multiplierText, false);
        return;
    }
    ShowInformation(c.isUnlock);
    Show(automationMarker, false);
    Show(multiplierText, c.isUnlock);
    // The text is set even while the row is locked and the label hidden.
    SetText(multiplierText, "X " + ManagerFeedback::Number(m.machineManagerData.incomeMultiplier));
}

void ManagerDetailHolder::UpdateRequireText() {
    if (!trollyManager) return;
    const GameData& data = manager_.defaultGameData();
    // Any subtype other than PackagingTrolly reads the farm delivery counters; FillTrolly() makes
    // the same choice, so the two must change together.
    if (trollyManager->managerCommanData.managerSubType == ManagerSubType::PackagingTrolly)
        SetText(requireText,
                fmt::format("Require {}/{} products packaged", data.packageWorkerTransportedPackage,
                            data.packageWorkerRequierdPackageTransport));
    else
        SetText(requireText, fmt::format("Require {}/{} Bundle transported", data.farmTrollyDeliveryTotal,
                                         data.needTotalCottonBundleDeliver));
}

void ManagerDetailHolder::FillTrolly(TrollyManager& m) {
    ManagerCommanData& c = m.managerCommanData;
    Show(multiplierText, false);
    if (!c.isActive && !c.isUnlock) {
        const GameData& data = manager_.defaultGameData();
        const bool packaging = c.managerSubType == ManagerSubType::PackagingTrolly;
        // Meeting the target exactly is enough: 50 of 50 counts as reached. Once isActive is set,
        // these counters are no longer consulted.
        const bool reached =
            packaging ? data.packageWorkerTransportedPackage >= data.packageWorkerRequierdPackageTransport
                      : data.farmTrollyDeliveryTotal >= data.needTotalCottonBundleDeliver;
        if (!reached) {
            ShowUnavailable();
            UpdateRequireText();
            return;
        }
        // Execution carries on below, so the fill that finds the target reached already shows the
        // row with its unlock button.
        c.isActive = true;
    }
    ShowInformation(c.isUnlock);
    Show(automationMarker, c.isUnlock);
}

}  // namespace lw
