#pragma once
#include <optional>
#include <string>

#include "platform/base/Event.h"

namespace lw {

class GameManager;

// When the game saves in full besides going to the background and quitting: every 30 s of play,
// and soon after each spending or claim (RequestSave) — coalesced, so that a burst of purchases (a
// held upgrade button) saves at most once every 2 s of play. A kill at any moment therefore loses
// at most the last 30 s of play.
//
// It also keeps the outcome of every full save (Saved, Failed). A failed save never stops the
// game: it is tried again after 2 s of play, then 4, 8, 16 and every 30 s, until it works. The
// first failure of a run of failures raises `onSavingStopped` with the reason for the player, and
// the first save that works after it raises `onSavingResumed`; nothing is raised in between, so
// the player is told once. Play time is the game clock's scaled time, as the frames give it.
//
// Owned by the game scene, which calls EndOfFrame after every behaviour of each frame; the game
// manager reaches it through GameManager::saves and runs the saves themselves.
class SaveScheduler {
public:
    static constexpr double kPeriodSeconds = 30.0;
    static constexpr double kCoalesceSeconds = 2.0;
    static constexpr double kFirstRetrySeconds = 2.0;

    explicit SaveScheduler(GameManager& manager);

    // A spending or a claim happened: save once the coalescing gap since the last save is over.
    void RequestSave();
    // The frame's end: `dt` seconds of play went by; saves when one is due.
    void EndOfFrame(float dt);

    // Outcomes of the full saves, reported by GameManager::SaveData.
    void Saved();
    void Failed(const std::string& why);
    // The store did something on its own that the player should hear of (a damaged save file
    // replaced): raises `onStoreNotice`, and `onStoreNoticeOver` kNoticeSeconds of play later.
    void StoreNotice(const std::string& what);

    bool IsFailing() const { return failure_.has_value(); }
    // The reason of the failing saves, for the player ("the disk is full").
    const std::optional<std::string>& FailureReason() const { return failure_; }
    bool SavePending() const { return pending_; }
    double SecondsSinceLastSave() const { return sinceSave_; }

    Event<const std::string&> onSavingStopped;
    Event<> onSavingResumed;
    Event<const std::string&> onStoreNotice;
    Event<> onStoreNoticeOver;
    static constexpr double kNoticeSeconds = 12.0;

private:
    GameManager& manager_;
    double sinceSave_ = 0.0;  // play since the last save attempt
    bool pending_ = false;
    std::optional<std::string> failure_;
    double retrySeconds_ = kFirstRetrySeconds;
    double noticeLeft_ = 0.0;  // play left while a store notice shows
};

}  // namespace lw
