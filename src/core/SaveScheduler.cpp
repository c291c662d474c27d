/*
 * Adds up play time frame by frame and calls GameManager::SaveData once the current wait has
 * passed. The outcome comes back through Saved or Failed, which both restart the clock and set up
 * the next wait. Until one of them is called the save stays due, so the next frame tries again.
 */
#include "core/SaveScheduler.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/base/Log.h"

namespace lw {

SaveScheduler::SaveScheduler(GameManager& manager) : manager_(manager) {}

void SaveScheduler::RequestSave() { pending_ = true; }

void SaveScheduler::EndOfFrame(float dt) {
    if (dt > 0.0f) sinceSave_ += dt;
    if (noticeLeft_ > 0.0 && dt > 0.0f) {
        noticeLeft_ -= dt;
        if (noticeLeft_ <= 0.0) onStoreNoticeOver.Invoke();
    }
    if (!manager_.HasLoaded()) return;
    // A failure outranks a pending request: a purchase made during a 16 s retry wait does not
    // bring the next attempt forward.
    const double due = failure_ ? retrySeconds_ : (pending_ ? kCoalesceSeconds : kPeriodSeconds);
    if (sinceSave_ < due) return;
    manager_.SaveData();
}

void SaveScheduler::Saved() {
    sinceSave_ = 0.0;
    pending_ = false;
    retrySeconds_ = kFirstRetrySeconds;
    if (failure_) {
        failure_.reset();
        Log::Info("Saving works again");
        onSavingResumed.Invoke();
    }
}

void SaveScheduler::Failed(const std::string& why) {
    sinceSave_ = 0.0;
    pending_ = false;
    if (failure_) {
        retrySeconds_ = std::min(retrySeconds_ * 2.0, kPeriodSeconds);
        return;
    }
    failure_ = why;
    Log::Error("Progress is not being saved ({}); the game goes on and tries again", why);
    onSavingStopped.Invoke(why);
}

void SaveScheduler::StoreNotice(const std::string& what) {
    Log::Error("Saving: {}", what);
    noticeLeft_ = kNoticeSeconds;
    onStoreNotice.Invoke(what);
}

}  // namespace lw
