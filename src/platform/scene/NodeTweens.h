#pragma once
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Tween.h"
#include "platform/base/TweenService.h"
#include "platform/scene/Types.h"

namespace lw {

class Node;
class Scene;

// Move, rotate and scale tweens of scene nodes over the TweenService. Every tween is keyed by the
// node pointer, so tweens.Kill(node), Pause(node) and IsTweening(node) reach them. Each reads the
// node's current value when the tween starts (after its delay) and returns the tween handle for
// chaining (SetEase, SetDelay, SetLoops, SetRelative, SetSpeedBased, OnComplete, ...).
//
// A tween keeps a plain pointer to its node: kill it before the node is deleted. Wiring
// KillTweensOnDestroy once per scene does that for every node the scene deletes.

// World and local position.
Tween DOMove(TweenService& tweens, Node* node, Vec3 to, float duration);
Tween DOLocalMove(TweenService& tweens, Node* node, Vec3 to, float duration);
// One axis of the world / local position; the other two are left as they are during the tween.
Tween DOMoveX(TweenService& tweens, Node* node, float to, float duration);
Tween DOMoveY(TweenService& tweens, Node* node, float to, float duration);
Tween DOMoveZ(TweenService& tweens, Node* node, float to, float duration);
Tween DOLocalMoveX(TweenService& tweens, Node* node, float to, float duration);
Tween DOLocalMoveY(TweenService& tweens, Node* node, float to, float duration);
Tween DOLocalMoveZ(TweenService& tweens, Node* node, float to, float duration);

// Rotation to Euler angles in degrees, interpolated per component. RotateMode::Fast turns each
// angle the short way (at most 180 degrees) to the target orientation, so a target of 360 from 0 does
// not turn. RotateMode::FastBeyond360 interpolates from the node's current angles (QuatToEuler, each
// in [0, 360)) to exactly the given ones, so 0 to 360 is a full turn; use it for relative turns
// (SetRelative adds the given angles), e.g. an endless incremental spin of 360 degrees.
Tween DORotate(TweenService& tweens, Node* node, Vec3 eulerDegrees, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(TweenService& tweens, Node* node, Vec3 eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
// Rotation to a quaternion along the shortest arc.
Tween DORotate(TweenService& tweens, Node* node, Quat to, float duration);
Tween DOLocalRotate(TweenService& tweens, Node* node, Quat to, float duration);

// Local scale, uniform or per axis.
Tween DOScale(TweenService& tweens, Node* node, float to, float duration);
Tween DOScale(TweenService& tweens, Node* node, Vec3 to, float duration);

// Kills (without completing) the tweens of every node the scene deletes, just before it deletes
// it. Keep the subscription as long as both the scene and the tween service live.
[[nodiscard]] Subscription KillTweensOnDestroy(Scene& scene, TweenService& tweens);

}  // namespace lw
