#pragma once
#include <functional>

#include "platform/base/Math.h"
#include "platform/base/TweenNode.h"

namespace lw {

// Internal to the tween service: a tween of one value of type T (float, Vec2, Vec3, Vec4, Quat)
// through a setter. Without a given start value the getter is read when the tween starts.
// Explicitly instantiated for the five value kinds in ValueTweenNode.cpp.
template <class T>
class ValueTweenNode : public TweenNode {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    bool hasFrom = false;
    T from{};
    T to{};

protected:
    void Startup() override;
    void Render(float loopTime, int loopIndex) override;

private:
    T start{};
    T end{};
};

}  // namespace lw
