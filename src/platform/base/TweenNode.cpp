#include "platform/base/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {
// Frame times are summed in double; an end within this margin counts as reached.
constexpr double kEndSlack = 1e-6;
}  // namespace

void TweenNode::Fire(const std::function<void()>& fn) {
    if (!fn || killRequested) return;
    auto call = fn;  // the callback may replace itself
    call();
}

void TweenNode::Begin() {
    if (started) return;
    started = true;
    Startup();
    Fire(onStart);
}

void TweenNode::GoTo(double pos) {
    ++busy;
    Begin();
    if (killRequested) {
        --busy;
        return;
    }
    const int count = LoopCount();
    const double d = duration;
    int loopIndex = 0;
    float t = 0.0f;
    bool done = false;
    if (d <= 0.0) {
        done = !Endless();
        loopIndex = Endless() ? 0 : count - 1;
    } else if (!Endless() && pos >= d * count - kEndSlack) {
        done = true;
        loopIndex = count - 1;
        t = duration;
    } else {
        pos = std::max(pos, 0.0);
        loopIndex = static_cast<int>(std::floor(pos / d));
        if (!Endless()) loopIndex = std::min(loopIndex, count - 1);
        t = static_cast<float>(std::min(pos - loopIndex * d, d));
    }
    // Finish every loop passed since the last render, so incremental loops and sequence callbacks
    // come out the same whatever the frame times.
    for (int l = std::max(lastLoop, 0); l < loopIndex && !killRequested; ++l) {
        Render(duration, l);
        lastLoop = l;
        Fire(onUpdate);
        Fire(onStepComplete);
    }
    if (killRequested) {
        --busy;
        return;
    }
    Render(t, loopIndex);
    lastLoop = loopIndex;
    lastPos = pos;
    Fire(onUpdate);
    if (done && !completed) {
        completed = true;
        Fire(onStepComplete);
        Fire(onComplete);
    } else if (!done) {
        completed = false;
    }
    --busy;
}

void TweenNode::GoToEnd() {
    if (!Endless()) {
        GoTo(PlayLength());
        return;
    }
    ++busy;
    Begin();
    if (!killRequested) {
        const int loop = std::max(lastLoop, 0);
        Render(duration, loop);
        lastLoop = loop;
        Fire(onUpdate);
        completed = true;
        Fire(onStepComplete);
        Fire(onComplete);
    }
    --busy;
}

}  // namespace lw
