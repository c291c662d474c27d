#pragma once
#include "app/ScriptActivity.h"
#include "platform/base/Math.h"

namespace lw {

class InputHub;

// A scripted press: goes down at `from` when made, moves on every step towards `to` over
// `duration` seconds when `moves` (a drag), and is released at `to` in the step in which the
// duration is over (a tap, with no duration, is released in the next step). Used by the taps,
// drags and holds of every command family.
class ScriptPress : public ScriptActivity {
public:
    ScriptPress(InputHub& input, Vec2 from, Vec2 to, double duration, bool moves);
    bool Advance(double dt) override;

    // How far a timed command of `duration` seconds is after `elapsed` seconds, from 0 to 1 (1 at
    // once for no duration).
    static double Progress(double elapsed, double duration);

private:
    InputHub& input_;
    Vec2 from_, to_;
    double duration_;
    bool moves_;
    double elapsed_ = 0.0;
};

}  // namespace lw
