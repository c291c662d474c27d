/*
 * Opens and closes the manager list and the not-enough-resource panel, keeping the tutorial in
 * step. BindButtons() ties the buttons to click handlers, which start a pulse and leave the real
 * work to the callback they pass along. Opening runs through Init(), which adds the tutorial and
 * scrolling steps around Show().
 */
#include "managers/AllManager.h"

#include "managers/ManagerDetailHolder.h"
#include "managers/ManagerFeedback.h"
#include "managers/ManagerUpdateHandler.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace lw {

namespace {

// The manager tutorial's step that sends the player to the manager office.
constexpr int kOfficeTutorialStep = 1;

}  // namespace

AllManager::AllManager(Runtime& runtime) : runtime_(runtime) {}

AllManager::~AllManager() = default;

// Calling this again replaces the earlier subscriptions instead of adding a second set.
void AllManager::BindButtons() {
    clicks_.clear();
    if (openButton) clicks_.push_back(openButton->onClick.Subscribe([this] { OnClickOpenManagerList(); }));
    if (closeButton) clicks_.push_back(closeButton->onClick.Subscribe([this] { OnClickClose(); }));
    if (notEnoughResourceCloseButton)
        clicks_.push_back(
            notEnoughResourceCloseButton->onClick.Subscribe([this] { OnClickCloseNotEnoughResource(); }));
}

bool AllManager::IsOpen() const { return managerList && managerList->IsActiveSelf(); }

bool AllManager::IsNotEnoughResourceShown() const {
    return notEnoughResourcePanel && notEnoughResourcePanel->IsActiveSelf();
}

void AllManager::OnClickOpenManagerList() {
    ManagerFeedback::PulseAndBack(runtime_.tweens, openButton, [this] {
        ManagerFeedback::Haptic();
        Init();
    });
}

void AllManager::Init() {
    IManagerTutorial& tutorial = links.Tutorial();
    // Opening the list at another step, or before the tutorial has started, leaves the tutorial
    // index alone.
    if (tutorial.IsManagerTutorialStarted() && tutorial.ManagerTutorialIndex() == kOfficeTutorialStep) {
        tutorial.HideManagerAreaArrow();
        tutorial.UpdateManagerTutorialIndex();
        tutorial.StopCameraFollow();
    }
    Show();
    // Show() has filled the rows by now, so the layout works from their current content and the
    // scroll position is set on the finished layout.
    if (scrollView) {
        scrollView->Relayout();
        scrollView->SetVerticalNormalizedPosition(1.0f);
    }
    tutorial.StopHudButtonAnimation();
}

void AllManager::OnClickClose() {
    ManagerFeedback::PulseAndBack(runtime_.tweens, closeButton, [this] {
        ManagerFeedback::Haptic();
        // The list is hidden before the tutorial calls, so they run with it already inactive.
        Hide();
        links.Tutorial().CheckAnyTutorialLeft();
        links.Tutorial().ResumeHudButtonAnimation();
    });
}

void AllManager::OnClickCloseNotEnoughResource() {
    ManagerFeedback::PulseAndBack(runtime_.tweens, notEnoughResourceCloseButton, [this] {
        ManagerFeedback::Click();
        if (notEnoughResourcePanel) notEnoughResourcePanel->SetActive(false);
        // Closing this panel leads back to the manager panel, not just to whatever lay beneath.
        if (managerUpdateHandler && managerUpdateHandler->managerPanel)
            managerUpdateHandler->managerPanel->SetActive(true);
    });
}

// The rows are filled even when no list widget is set.
void AllManager::Show() {
    if (managerList) {
        managerList->BringToFront();
        managerList->SetActive(true);
    }
    UpdateRows();
}

void AllManager::Hide() {
    if (managerList) managerList->SetActive(false);
}

void AllManager::ShowNotEnoughResource() {
    if (notEnoughResourcePanel) {
        notEnoughResourcePanel->BringToFront();
        notEnoughResourcePanel->SetActive(true);
    }
}

// Filling does more than redraw: a row may also mark its manager as available, so this can change
// manager data.
void AllManager::UpdateRows() {
    for (auto& row : rows) row->UpdateData();
}

}  // namespace lw
