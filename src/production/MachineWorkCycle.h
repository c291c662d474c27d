#pragma once
#include <string>

#include "platform/base/Routine.h"

namespace lw {

class Animator;
struct MachineDataTest;

// The work animation both kinds of machine (bobbin machines, looms) play for a cycle: its speed is
// set so that one work clip lasts the machine's processing time, and the cycle ends when the
// animator leaves the work state. The machines own their models and animators and keep them for
// as long as a cycle they started can run.
class MachineWorkCycle {
public:
    // One clip of `workState` lasts `record`'s processing seconds; nothing without a record or for
    // a processing time that is not above zero.
    static void SetWorkSpeed(Animator& animator, const std::string& workState, const MachineDataTest* record);
    // Plays `workState` at the work speed.
    static void Play(Animator& animator, const std::string& workState, const MachineDataTest* record);
    // Waits `checkDelay` seconds (the state change has reached the animator by then), then until the
    // animator is no longer in `workState`.
    static Routine WaitForWorkEnd(Animator& animator, std::string workState, float checkDelay);
};

}  // namespace lw
