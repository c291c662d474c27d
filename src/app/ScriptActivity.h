#pragma once

namespace lw {

// A script command that lasts over several game steps (a wait, a drag, a held press). The runner
// owns it from the command's start until Advance reports its end; nothing else runs meanwhile.
class ScriptActivity {
public:
    virtual ~ScriptActivity() = default;
    // Moves on by the game step of `dt` seconds that is about to happen; true when it has ended
    // (the next command then starts in the same step). May throw ScriptError.
    virtual bool Advance(double dt) = 0;
};

}  // namespace lw
