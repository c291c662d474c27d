/*
 * Turns a position within one loop into positions of the child tweens. Render works out the new
 * play head from loop direction and ease, Sweep walks the items between the old and the new head,
 * and RenderChild converts sequence time to the child's own time and calls its GoTo. The head and
 * its loop are kept between renders, because a callback runs only when the head crosses its time.
 */
#include "platform/base/SequenceNode.h"

#include <algorithm>
#include <limits>

namespace lw {

void SequenceNode::AddTween(double at, std::unique_ptr<TweenNode> node) {
    at = std::max(at, 0.0);
    node->owner = this;
    const double span = node->delay + node->PlayLength();
    // At 1 s with a delay of 0.5, a 2 s tween of 3 loops ends at 1 + 0.5 + 6 = 7.5. The span is
    // read once, here, so later changes to the child do not move the end.
    duration = std::max(duration, static_cast<float>(at + span));
    lastStart = at;
    items.push_back({at, std::move(node), nullptr});
}

void SequenceNode::AddCallback(double at, std::function<void()> fn) {
    at = std::max(at, 0.0);
    duration = std::max(duration, static_cast<float>(at));
    lastStart = at;
    items.push_back({at, nullptr, std::move(fn)});
}

// Parents come before their own children, at any depth of nesting.
void SequenceNode::CollectChildren(std::vector<TweenNode*>& out) {
    for (auto& item : items) {
        if (!item.node) continue;
        out.push_back(item.node.get());
        item.node->CollectChildren(out);
    }
}

void SequenceNode::Render(float loopTime, int loopIndex) {
    locked = true;
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    // In a sequence of 3 s, loop time 1 of an odd yoyo loop shows second 2.
    double t = backwards ? duration - loopTime : loopTime;
    if (ease != Ease::Linear && duration > 0.0f)
        t = Evaluate(ease, static_cast<float>(t / duration)) * duration;

    // Sweep excludes its starting time, so only a start before 0 lets a callback at exactly 0 run.
    constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();
    double from = head;
    if (headLoop < 0) {
        from = kBeforeStart;  // the very first render: callbacks at 0 run
    } else if (loopIndex != headLoop && loopType != LoopType::Yoyo) {
        // A restarting loop: put every item back at its start, then play the new loop from before 0.
        Sweep(head, 0.0, false);
        from = kBeforeStart;
    }
    // Yoyo loops meet at the same end, so the head carries over and a callback at the turning
    // point runs once, not twice.
    headLoop = loopIndex;
    Sweep(from, t, true);
}

void SequenceNode::Sweep(double from, double to, bool fire) {
    if (to >= from) {
        // Any callback may kill the sequence, so the request is checked before each item.
        for (std::size_t i = 0; i < items.size() && !killRequested; ++i) {
            Item& item = items[i];
            if (item.node) {
                // Every child is visited, even far from the head; RenderChild drops those with
                // nothing to do.
                RenderChild(*item.node, to - item.at);
            } else if (fire && from < item.at && item.at <= to) {
                Fire(item.callback);
            }
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0 && !killRequested;) {
            Item& item = items[i];
            if (item.node) {
                RenderChild(*item.node, to - item.at);
            } else if (fire && to <= item.at && item.at < from) {
                Fire(item.callback);
            }
        }
    }
    head = to;
}

void SequenceNode::RenderChild(TweenNode& child, double local) {
    local -= child.delay;
    if (local < 0.0 && !child.started) return;  // not reached yet: its start values are not taken
    // A started child rests at its first or last moment while the head is outside its span.
    local = std::clamp(local, 0.0, child.PlayLength());
    // Without this, a resting child would write its value and run OnUpdate in every frame.
    if (child.started && local == child.lastPos) return;
    child.GoTo(local);
}

}  // namespace lw
