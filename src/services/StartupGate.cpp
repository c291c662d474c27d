/*
 * Turns a queued request into a single event raised from Update, with one flag for the request and
 * another that bars a repeat.
 */
#include "services/StartupGate.h"

namespace lw {

StartupGate* StartupGate::Instance = nullptr;

StartupGate::StartupGate() {
    if (Instance)
        duplicate_ = true;
    else
        Instance = this;
}

StartupGate::~StartupGate() {
    if (Instance == this) Instance = nullptr;
}

std::function<bool()> StartupGate::ReadyPredicate() const {
    std::weak_ptr<bool> ready = ready_;
    return [ready] {
        auto r = ready.lock();
        return r && *r;
    };
}

void StartupGate::Start() {
    if (!duplicate_) QueueGameReadyToInit();
}

void StartupGate::Update() {
    if (duplicate_ || !queued_) return;
    // All flags are settled before listeners run, so one that queues again from inside the event
    // changes nothing.
    queued_ = false;
    raised_ = true;
    *ready_ = true;
    onGameReadyToInit.Invoke();
}

void StartupGate::QueueGameReadyToInit() {
    if (!duplicate_ && !raised_) queued_ = true;
}

}  // namespace lw
