#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/TweenNode.h"

namespace lw {

// Internal to the tween service: a timeline of child tweens and callbacks, played as one tween.
// It owns its children. Render moves its play head and brings every item up to date: forward in
// insertion order, backward in reverse order, so the last write to a shared value is the right one.
class SequenceNode : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    void AddTween(double at, std::unique_ptr<TweenNode> node);
    void AddCallback(double at, std::function<void()> fn);
    void Extend(double seconds) { duration += static_cast<float>(seconds); }
    double LastStart() const { return lastStart; }

    bool IsSequence() const override { return true; }
    void CollectChildren(std::vector<TweenNode*>& out) override;

protected:
    void Startup() override {}
    void Render(float loopTime, int loopIndex) override;

private:
    struct Item {
        double at = 0.0;
        std::unique_ptr<TweenNode> node;
        std::function<void()> callback;
    };
    // Moves the play head from `from` to `to` (sequence seconds); callbacks run when fire is set.
    void Sweep(double from, double to, bool fire);
    void RenderChild(TweenNode& child, double local);

    std::vector<Item> items;
    double lastStart = 0.0;
    double head = 0.0;
    int headLoop = -1;
};

}  // namespace lw
