#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Ease.h"
#include "platform/base/Types.h"

namespace lw {

// Internal to the tween service: the playing state shared by value tweens and sequences.
// A node is owned by the service (top level) or by the sequence it was added to.
// Position is the time played since the delay ended, over all loops; GoTo(position) renders that
// moment, running OnStart on the first call and the loop and completion callbacks it crosses.
// Callbacks may kill the node: a kill while the node is busy is only requested (killRequested)
// and the node stops at once, leaving the kill itself to its owner.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    // Settings.
    TweenId id = 0;
    const void* target = nullptr;
    float duration = 0.0f;  // one loop; a speed until Startup for speed-based tweens
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool speedBased = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenNode* owner = nullptr;  // the sequence holding this node
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool killRequested = false;
    bool completeRequested = false;
    bool locked = false;  // a sequence that has started takes no more items
    int busy = 0;
    std::uint64_t madeInUpdate = 0;
    double delayElapsed = 0.0;
    double position = 0.0;
    double lastPos = -1.0;
    int lastLoop = -1;

    bool Endless() const { return loops < 0; }
    int LoopCount() const { return loops < 1 ? 1 : loops; }
    // Seconds from the first loop's start to the last loop's end (one loop when endless).
    double PlayLength() const { return static_cast<double>(duration) * (Endless() ? 1 : LoopCount()); }
    bool Alive() const { return !killed && !killRequested; }

    void GoTo(double pos);
    // Jumps to the end (of the current loop when endless) and completes.
    void GoToEnd();

    virtual bool IsSequence() const { return false; }
    virtual void CollectChildren(std::vector<TweenNode*>&) {}

protected:
    // Takes the start values (and works out a speed-based duration).
    virtual void Startup() = 0;
    // Shows the moment `loopTime` (0..duration) of loop `loopIndex`.
    virtual void Render(float loopTime, int loopIndex) = 0;

    void Fire(const std::function<void()>& fn);
    void Begin();
};

}  // namespace lw
