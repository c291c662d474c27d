/*
 * Fits a machine's work clip to its processing time, plays it and waits for the animator to leave
 * that state.
 */
#include "production/MachineWorkCycle.h"

#include "core/MachineDataTest.h"
#include "platform/scene/Animator.h"

namespace lw {

void MachineWorkCycle::SetWorkSpeed(Animator& animator, const std::string& workState,
                                    const MachineDataTest* record) {
    if (!record) return;
    const float processing = static_cast<float>(record->processing);
    // A 2-second clip with a processing time of 4 gives speed 0.5, so one clip fills the 4
    // seconds.
    if (processing > 0.0f) animator.SetSpeed(animator.ClipLength(workState) / processing);
}

void MachineWorkCycle::Play(Animator& animator, const std::string& workState, const MachineDataTest* record) {
    SetWorkSpeed(animator, workState, record);
    animator.Play(workState);
}

// The state name is taken by value so the coroutine keeps its own copy across both waits; the
// animator is a reference and must outlive them.
Routine MachineWorkCycle::WaitForWorkEnd(Animator& animator, std::string workState, float checkDelay) {
    co_await Seconds{checkDelay};
    const auto workEnded = [&animator, &workState] { return !animator.IsInState(workState); };
    co_await Until{workEnded};
}

}  // namespace lw
