#include "platform/scene/TireRotate.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/TweenService.h"
#include "platform/scene/Node.h"

namespace lw {

TireRotate::TireRotate(TweenService& tweens, Node* wheelNode, float secondsPerTurn)
    : wheel(wheelNode), tireRotateSpeed(secondsPerTurn) {
    if (!wheel) return;
    baseRotation = wheel->LocalRotation();
    // Each loop turns 0 -> 360 degrees and starts again at 0: the same pose, so the spin is seamless
    // and the angle never grows without bound.
    Node* target = wheel;
    const Quat base = baseRotation;
    spin =
        tweens
            .Value<float>(wheel, 0.0f, 360.0f, tireRotateSpeed,
                          [target, base](float degrees) {
                              const float angle = glm::radians(std::fmod(degrees, 360.0f));
                              target->SetLocalRotation(base * glm::angleAxis(angle, Vec3(1.0f, 0.0f, 0.0f)));
                          })
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    spin.Pause();
}

TireRotate::~TireRotate() { spin.Kill(); }

void TireRotate::StartRotate() { spin.Play(); }

void TireRotate::StopRotate() { spin.Pause(); }

}  // namespace lw
