#include "screens/HeldButtonRepeat.h"

#include "platform/ui/Button.h"

namespace lw {

HeldButtonRepeat::HeldButtonRepeat(Scheduler& scheduler) : scheduler_(scheduler) {}

HeldButtonRepeat::~HeldButtonRepeat() { Stop(); }

void HeldButtonRepeat::Attach(Button& button, std::function<void()> step) {
    Detach();
    button_ = &button;
    step_ = std::move(step);
    press_ = button.onPress.Subscribe([this] { OnPress(); });
    release_ = button.onRelease.Subscribe([this] { OnRelease(); });
}

void HeldButtonRepeat::Detach() {
    Stop();
    press_ = Subscription();
    release_ = Subscription();
    button_ = nullptr;
    step_ = nullptr;
}

void HeldButtonRepeat::OnPress() {
    Stop();
    if (!CanRun()) return;
    handle_ = scheduler_.Every(
        this, kInterval, [this] { RunStep(); }, kInterval);
    RunStep();
}

// The step may disable this repeat (its purchase is no longer covered), which cancels the calls
// still to come; a step that is no longer allowed does not run.
void HeldButtonRepeat::RunStep() {
    if (!CanRun()) {
        Stop();
        return;
    }
    // A copy: the step may detach this repeat (closing the screen), which drops step_.
    const std::function<void()> step = step_;
    step();
}

void HeldButtonRepeat::Stop() {
    if (handle_) scheduler_.Cancel(handle_);
    handle_ = 0;
}

void HeldButtonRepeat::SetEnabled(bool on) {
    enabled_ = on;
    if (!on) Stop();
}

void HeldButtonRepeat::SetArmed(bool on) {
    armed_ = on;
    if (!on) Stop();
}

}  // namespace lw
