#pragma once
#include <cstdint>

namespace lw {

// How a looping tween or sequence starts its next loop.
enum class LoopType {
    Restart,      // jump back to the start value and play again
    Yoyo,         // play backwards, then forwards again, alternating
    Incremental,  // continue from the end value, adding the change once more per loop
};

// The two levels of the debug log.
enum class LogLevel { Info, Error };

// Handles are never 0; 0 means "no handle".
using TweenId = std::uint64_t;
using RoutineHandle = std::uint64_t;

}  // namespace lw
