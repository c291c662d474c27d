/*
 * Plays one typed value between two ends and hands each result to the setter. Startup fixes the
 * ends once, and Render then computes the value from them afresh on each call, so no rounding
 * builds up between frames. The helpers above the class hide the difference between plain vectors,
 * which add, and quaternions, which multiply.
 */
#include "platform/base/ValueTweenNode.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lw {

namespace {

template <class T>
T Offset(T base, T offset) {
    return base + offset;
}
template <>
Quat Offset(Quat base, Quat offset) {
    // The product turns by offset within base's own axes, so the order of the factors matters.
    return base * offset;
}

template <class T>
T Interpolate(T a, T b, float e) {
    return a + (b - a) * e;
}
template <>
Quat Interpolate(Quat a, Quat b, float e) {
    return glm::slerp(a, b, e);
}

float Distance(float a, float b) { return std::abs(b - a); }
template <class V>
float Distance(V a, V b) {
    return glm::length(b - a);
}
// Degrees of the shortest turn from a to b.
float Distance(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps a rounded dot
    // product from making acos return NaN.
    const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

// The start and end of incremental loop k: the change from start to end, repeated k times.
template <class T>
void Shift(T& s, T& e, int k) {
    // From 0 to 10 with k = 2, the change of 10 gives a loop from 20 to 30.
    const T change = e - s;
    s = s + change * static_cast<float>(k);
    e = e + change * static_cast<float>(k);
}
template <>
void Shift(Quat& s, Quat& e, int k) {
    const Quat delta = glm::normalize(glm::inverse(s) * e);
    const float angle = glm::angle(delta);
    if (angle == 0.0f) return;
    const Quat stepK = glm::angleAxis(angle * static_cast<float>(k), glm::axis(delta));
    s = glm::normalize(s * stepK);
    // Uses the s already shifted above, so the end lies one delta past the new start.
    e = glm::normalize(s * delta);
}

}  // namespace

template <class T>
void ValueTweenNode<T>::Startup() {
    start = hasFrom ? from : getter();
    end = relative ? Offset(start, to) : to;
    // Until here duration holds units per second, afterwards seconds: 0 to 10 at speed 5 lasts 2.
    if (speedBased && owner == nullptr) {
        const float speed = duration;
        duration = speed > 0.0f ? Distance(start, end) / speed : 0.0f;
    }
}

template <class T>
void ValueTweenNode<T>::Render(float loopTime, int loopIndex) {
    // A zero duration counts as complete, which also avoids dividing by zero.
    float f = duration > 0.0f ? loopTime / duration : 1.0f;
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) f = 1.0f - f;
    T s = start;
    T e = end;
    if (loopType == LoopType::Incremental && loopIndex > 0) Shift(s, e, loopIndex);
    const float eased = Evaluate(ease, f);
    // The ends are the exact values, not a + (b - a) rounded.
    const T value = eased == 1.0f ? e : eased == 0.0f ? s : Interpolate(s, e, eased);
    if (setter) setter(value);
}

template class ValueTweenNode<float>;
template class ValueTweenNode<Vec2>;
template class ValueTweenNode<Vec3>;
template class ValueTweenNode<Vec4>;
template class ValueTweenNode<Quat>;

}  // namespace lw
