#pragma once
#include <functional>
#include <memory>

#include "core/Behaviour.h"
#include "platform/base/Event.h"

namespace lw {

// The loading scene's start-up gate: it tells the loading scene when the game may be started. The
// first gate made registers as the single `Instance`; a later one is a duplicate and stays inert
// (it neither queues nor raises anything), as if it had destroyed itself.
//
// This plain variant queues `onGameReadyToInit` on its first frame; a queued event is raised once,
// on the gate's next per-frame update. IsGameReadyToInit() turns true when it has been raised, so the
// loading scene's loader can wait on ReadyPredicate(). Owned by the loading scene and registered
// there as a behaviour.
class StartupGate : public Behaviour {
public:
    StartupGate();
    ~StartupGate() override;
    StartupGate(const StartupGate&) = delete;
    StartupGate& operator=(const StartupGate&) = delete;

    static StartupGate* Instance;

    Event<> onGameReadyToInit;

    bool IsDuplicate() const { return duplicate_; }
    bool IsGameReadyToInit() const { return raised_; }
    // True once the event has been raised; safe to call after the gate is gone (false then).
    std::function<bool()> ReadyPredicate() const;

    void Start() override;
    void Update() override;

protected:
    void QueueGameReadyToInit();
    // Expires with the gate; completion callbacks of outside services check it.
    std::weak_ptr<const int> LifeToken() const { return life_; }

private:
    bool duplicate_ = false;
    bool queued_ = false;
    bool raised_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::shared_ptr<bool> ready_ = std::make_shared<bool>(false);
};

}  // namespace lw
