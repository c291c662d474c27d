/*
 * Builds tweens that drive a node's position, rotation or scale by handing the TweenService a
 * getter, a setter, an end value and a duration. The functions hold no state of their own: the
 * lambdas capture the node pointer and write through the node's setters, and the same pointer is
 * passed as the tween's key. Single-axis moves share MoveAxis and Euler turns share RotateEuler,
 * with a flag choosing local or world space. KillTweensOnDestroy ties the keys to the scene's
 * destroy event.
 */
#include "platform/scene/NodeTweens.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {

namespace {

// The angle equal to `angle` (mod 360) that lies within 180 degrees of `target`.
float NearestTurn(float angle, float target) {
    // The remainder lies strictly between -360 and 360, and the two corrections bring it into
    // (-180, 180]. For angle 350 and target 10 it is -340, corrected to 20, so the result is -10
    // and the turn runs from -10 up to 10. An exact half turn always runs upwards.
    float delta = std::fmod(target - angle, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return target - delta;
}

Vec3 NearestTurns(Vec3 angles, Vec3 target) {
    return Vec3(NearestTurn(angles.x, target.x), NearestTurn(angles.y, target.y),
                NearestTurn(angles.z, target.z));
}

template <int Axis>
Tween MoveAxis(TweenService& tweens, Node* node, float to, float duration, bool local) {
    auto get = [node, local] { return (local ? node->LocalPosition() : node->Position())[Axis]; };
    // Reads the whole position again at each step and replaces one component, so tweens on
    // different axes of one node can run together without undoing each other.
    auto set = [node, local](float v) {
        Vec3 p = local ? node->LocalPosition() : node->Position();
        p[Axis] = v;
        if (local) {
            node->SetLocalPosition(p);
        } else {
            node->SetPosition(p);
        }
    };
    return tweens.To<float>(node, get, set, to, duration);
}

Tween RotateEuler(TweenService& tweens, Node* node, Vec3 euler, float duration, RotateMode mode, bool local) {
    // Fast shifts the start angles and leaves the end alone, so the tween still finishes on
    // exactly the given angles. From 0 to 360 the start becomes 360 and nothing turns.
    auto get = [node, local, euler, mode] {
        const Vec3 now = local ? node->LocalEulerAngles() : node->EulerAngles();
        return mode == RotateMode::Fast ? NearestTurns(now, euler) : now;
    };
    auto set = [node, local](Vec3 v) {
        if (local) {
            node->SetLocalEulerAngles(v);
        } else {
            node->SetEulerAngles(v);
        }
    };
    return tweens.To<Vec3>(node, get, set, euler, duration);
}

}  // namespace

Tween DOMove(TweenService& tweens, Node* node, Vec3 to, float duration) {
    return tweens.To<Vec3>(
        node, [node] { return node->Position(); }, [node](Vec3 v) { node->SetPosition(v); }, to, duration);
}

Tween DOLocalMove(TweenService& tweens, Node* node, Vec3 to, float duration) {
    return tweens.To<Vec3>(
        node, [node] { return node->LocalPosition(); }, [node](Vec3 v) { node->SetLocalPosition(v); }, to,
        duration);
}

Tween DOMoveX(TweenService& tweens, Node* node, float to, float duration) {
    return MoveAxis<0>(tweens, node, to, duration, false);
}
Tween DOMoveY(TweenService& tweens, Node* node, float to, float duration) {
    return MoveAxis<1>(tweens, node, to, duration, false);
}
Tween DOMoveZ(TweenService& tweens, Node* node, float to, float duration) {
    return MoveAxis<2>(tweens, node, to, duration, false);
}
Tween DOLocalMoveX(TweenService& tweens, Node* node, float to, float duration) {
    return MoveAxis<0>(tweens, node, to, duration, true);
}
Tween DOLocalMoveY(TweenService& tweens, Node* node, float to, float duration) {
    return MoveAxis<1>(tweens, node, to, duration, true);
}
Tween DOLocalMoveZ(TweenService& tweens, Node* node, float to, float duration) {
    return MoveAxis<2>(tweens, node, to, duration, true);
}

Tween DORotate(TweenService& tweens, Node* node, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return RotateEuler(tweens, node, eulerDegrees, duration, mode, false);
}

Tween DOLocalRotate(TweenService& tweens, Node* node, Vec3 eulerDegrees, float duration, RotateMode mode) {
    return RotateEuler(tweens, node, eulerDegrees, duration, mode, true);
}

// Reads and writes quaternions directly, so no angle wrapping like that of RotateEuler is needed.
Tween DORotate(TweenService& tweens, Node* node, Quat to, float duration) {
    return tweens.To<Quat>(
        node, [node] { return node->Rotation(); }, [node](Quat q) { node->SetRotation(q); }, to, duration);
}

Tween DOLocalRotate(TweenService& tweens, Node* node, Quat to, float duration) {
    return tweens.To<Quat>(
        node, [node] { return node->LocalRotation(); }, [node](Quat q) { node->SetLocalRotation(q); }, to,
        duration);
}

Tween DOScale(TweenService& tweens, Node* node, float to, float duration) {
    // The Vec3 argument selects the per-axis overload, so this does not call itself.
    return DOScale(tweens, node, Vec3(to), duration);
}

Tween DOScale(TweenService& tweens, Node* node, Vec3 to, float duration) {
    return tweens.To<Vec3>(
        node, [node] { return node->LocalScale(); }, [node](Vec3 v) { node->SetLocalScale(v); }, to,
        duration);
}

Subscription KillTweensOnDestroy(Scene& scene, TweenService& tweens) {
    // The scene raises OnDestroyed before it frees the node, so the pointer still matches the
    // tween key. The handler holds the service by reference.
    return scene.OnDestroyed.Subscribe([&tweens](Node* node) { tweens.Kill(node); });
}

}  // namespace lw
