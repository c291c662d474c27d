/*
 * Keeps the list of sleepers and everything that depends on it in step: notification, wake button,
 * wiggle timer and camera. Sleep events reach OnWorkerSleep only between Start and OnDisable;
 * RemoveFromList undoes its effects once the list is empty. GoToWorker takes the camera to the
 * front of the list and sets viewKept_, which tells RemoveFromList that a view has to be restored.
 */
#include "production/AwakeWorker.h"

#include <algorithm>

#include "core/ActionEvents.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetTweens.h"
#include "production/ProductionHooks.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

AwakeWorker::AwakeWorker(GameManager& manager, const ProductionHooks& hooks)
    : rotateAnimaton(manager.GetRuntime().tweens),
      manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks) {}

// Pending timers capture this, so they must be cancelled before the object goes.
AwakeWorker::~AwakeWorker() {
    runtime_.scheduler.CancelOwner(this);
    runtime_.tweens.Kill(this);
}

void AwakeWorker::Start() {
    sleepSubscription_ =
        ActionEvents::OnWorkerSleep.Subscribe([this](Node* worker) { OnWorkerSleep(worker); });
}

void AwakeWorker::OnDisable() { sleepSubscription_.Reset(); }

// Registering the same node again replaces its earlier callback.
void AwakeWorker::RegisterSleeper(Node* worker, std::function<void()> onFocused) {
    onFocused_[worker] = std::move(onFocused);
}

bool AwakeWorker::IsWiggling() const { return wiggle_ != 0 && runtime_.scheduler.IsPending(wiggle_); }

void AwakeWorker::ShowWakeButton(bool shown) {
    if (!wakeButton) return;
    wakeButton->SetActive(shown);
    if (shown) wakeButton->SetInteractable(true);
}

void AwakeWorker::OnWorkerSleep(Node* worker) {
    if (!worker) return;
    Log::Info("Obj Add in sleep array - " + worker->Name());
    // A repeated sleep event for a listed name adds no second entry, so one RemoveFromList call is
    // enough to clear it.
    const bool known = std::any_of(sleepingWorker.begin(), sleepingWorker.end(),
                                   [&](const Node* n) { return n->Name() == worker->Name(); });
    if (!known) sleepingWorker.push_back(worker);
    if (notificationObj)
        notificationObj->SetActive(true);
    else
        Log::Info("Notification Obj is null");
    // The wake button shows once the main tutorial's first trolley has come to rest.
    if (manager_.Database().tutorialProgress.IsPast(MainTutorialStep::TrolleyRests)) ShowWakeButton(true);
    // Only the first sleeper starts the timer; a second one arriving while it runs would otherwise
    // add another repeating wiggle.
    if (!isInvokeStart) {
        isInvokeStart = true;
        rotateAnimaton.Rotate(wakeButton);
        wiggle_ = runtime_.scheduler.Every(
            this, kWiggleInterval, [this] { rotateAnimaton.Rotate(wakeButton); }, kWiggleInterval);
    }
}

// While others still sleep, only the entry goes. The idle state below is also restored when the
// name was not found but the list is empty.
void AwakeWorker::RemoveFromList(Node* worker) {
    if (!worker) return;
    auto it = std::find_if(sleepingWorker.begin(), sleepingWorker.end(),
                           [&](const Node* n) { return n->Name() == worker->Name(); });
    if (it != sleepingWorker.end()) sleepingWorker.erase(it);
    if (!sleepingWorker.empty()) return;
    if (notificationObj) notificationObj->SetActive(false);
    runtime_.scheduler.Cancel(wiggle_);
    wiggle_ = 0;
    isInvokeStart = false;
    ShowWakeButton(false);
    // Clearing the flag first also makes a focus timer still pending from GoToWorker skip its
    // camera call.
    if (viewKept_) {
        viewKept_ = false;
        runtime_.scheduler.After(this, kReturnSeconds, [this] { hooks_.Camera().ReturnToRememberedView(); });
    }
}

void AwakeWorker::HideWakeButtonIfNoneSleeping() {
    if (sleepingWorker.empty()) ShowWakeButton(false);
}

void AwakeWorker::GoToWorker() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    HapticTouchManager::MediumHapticTouch();
    TweenService& tweens = runtime_.tweens;
    if (!wakeButton) return;
    DOScale(tweens, wakeButton, 1.1f, 0.1f).OnComplete([this] {
        wakeButton->SetScale(1.0f);
        // The last sleeper may have been woken during the 0.1 s button tween, so the list is
        // checked again here.
        if (sleepingWorker.empty()) return;
        Node* sleeper = sleepingWorker.front();
        // A second press while the camera is already away must not overwrite the remembered player
        // view with the sleeper's.
        if (!viewKept_) {
            hooks_.Camera().RememberView();
            viewKept_ = true;
        }
        hooks_.Camera().ContinueFocus(sleeper);
        auto it = onFocused_.find(sleeper);
        if (it != onFocused_.end() && it->second) it->second();
        // Still away (not woken yet): stop following and stay there until the wake.
        runtime_.scheduler.After(this, kFocusSeconds, [this] {
            if (viewKept_) hooks_.Camera().ContinueFocus(nullptr);
        });
    });
}

}  // namespace lw
