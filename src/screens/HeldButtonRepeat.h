#pragma once
#include <functional>

#include "platform/base/Event.h"
#include "platform/base/Scheduler.h"

namespace lw {

class Button;

// Repeats a step while a button is held: a press runs the step at once and then every
// `kInterval` seconds until the release. The press starts nothing while the handler is disabled
// (the button's purchase is not offered) or disarmed (a short pause after an evolve step);
// disabling stops a running repeat at once. Attach replaces the handlers of an earlier Attach;
// Detach removes them. Owned by the screen that holds the button; the scheduler outlives it.
class HeldButtonRepeat {
public:
    static constexpr float kInterval = 0.2f;

    explicit HeldButtonRepeat(Scheduler& scheduler);
    ~HeldButtonRepeat();
    HeldButtonRepeat(const HeldButtonRepeat&) = delete;
    HeldButtonRepeat& operator=(const HeldButtonRepeat&) = delete;

    void Attach(Button& button, std::function<void()> step);
    void Detach();
    bool IsAttached() const { return button_ != nullptr; }

    void OnPress();
    void OnRelease() { Stop(); }
    void Stop();
    bool IsRunning() const { return handle_ != 0; }

    // The press handler is active only while enabled and armed.
    void SetEnabled(bool on);
    bool IsEnabled() const { return enabled_; }
    void SetArmed(bool on);
    bool IsArmed() const { return armed_; }

private:
    bool CanRun() const { return enabled_ && armed_ && step_; }
    void RunStep();

    Scheduler& scheduler_;
    Button* button_ = nullptr;
    std::function<void()> step_;
    Subscription press_;
    Subscription release_;
    ScheduleHandle handle_ = 0;
    bool enabled_ = true;
    bool armed_ = true;
};

}  // namespace lw
