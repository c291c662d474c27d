#pragma once

namespace lw {

// Easing curves of the tween service: the standard Penner set.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for linear progress t. t is clamped to [0, 1]; every curve gives exactly 0 at
// t = 0 and 1 at t = 1 (Back and Elastic overshoot in between).
float Evaluate(Ease ease, float t);

// The enumerator's name ("InOutBack"), for logs and tests.
const char* EaseName(Ease ease);

}  // namespace lw
