#include "app/ScriptPress.h"

#include <algorithm>

#include "app/InputHub.h"
#include "app/ScriptContext.h"

namespace lw {

ScriptPress::ScriptPress(InputHub& input, Vec2 from, Vec2 to, double duration, bool moves)
    : input_(input), from_(from), to_(to), duration_(duration), moves_(moves) {
    input_.PointerDown(ScriptContext::kPointerId, from_);
}

double ScriptPress::Progress(double elapsed, double duration) {
    // A hair of slack, so that sixty steps of 1/60 s are one second whatever the rounding.
    return duration > 0.0 ? std::min(1.0, (elapsed + 1e-9) / duration) : 1.0;
}

bool ScriptPress::Advance(double dt) {
    elapsed_ += dt;
    const double t = Progress(elapsed_, duration_);
    if (moves_) input_.PointerMove(ScriptContext::kPointerId, Lerp(from_, to_, static_cast<float>(t)));
    if (t < 1.0) return false;
    input_.PointerUp(ScriptContext::kPointerId, to_);
    return true;
}

}  // namespace lw
