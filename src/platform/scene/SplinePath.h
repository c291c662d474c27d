#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Types.h"

namespace lw {

class Node;

// An authored path: control points and the smooth curve through them that movers travel at
// constant speed. Owned by the scene object that holds it (a worker's leg, a truck's road); movers
// reach it through non-owning pointers (PathFollower), so it must outlive them.
//
// Curve: a centripetal Catmull-Rom spline through every control point, in order (repeated
// consecutive points count once). An open path starts at the first point and ends at the last;
// a closed path also runs from the last point back to the first. Fewer than two distinct points
// make a path of length 0 that sits at its one point (or at the space's origin when it has none).
//
// Space: control points are local to `space` when one is set (the path moves, turns and scales
// with that node), world points otherwise. Every answer is in world space and world units; the
// distance table is rebuilt, silently, whenever the space node's world transform has changed.
//
// Distances run along the curve from its start, 0..Length(). Under an end mode (PathEndMode in
// Types.h) any distance, negative or past the end, maps to a place on the curve.
//
// Rotation: a mover's forward (-Z) lies along the curve's tangent, with Y up, pitching on slopes.
// Loop, Stop and Back face the curve's own direction (from its start towards its end), so under
// Back the mover reverses along the path (a truck backing to a dock); Reverse faces the way it
// goes, turning round for its return pass.
//
// Edits: every change of the control points, the closed flag or the space raises OnEdited once,
// after the change (followers re-place themselves on the edited curve).
class SplinePath {
public:
    explicit SplinePath(std::string name = {}, Node* space = nullptr);
    SplinePath(const SplinePath&) = delete;
    SplinePath& operator=(const SplinePath&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    // --- authoring (each raises OnEdited) ---------------------------------------------------------
    void SetControlPoints(std::vector<Vec3> points, bool closed);
    void SetControlPoints(std::vector<Vec3> newPoints) { SetControlPoints(std::move(newPoints), closed); }
    // Out-of-range indices are ignored (no edit, no notification); returns whether it changed a point.
    bool SetControlPoint(std::size_t index, Vec3 point);
    void AddControlPoint(Vec3 point);
    void SetClosed(bool isClosed);
    void SetSpace(Node* node);

    const std::vector<Vec3>& ControlPoints() const { return points; }
    bool IsClosed() const { return closed; }
    Node* Space() const { return space; }

    // --- queries (world space) --------------------------------------------------------------------
    // Arc length of the curve.
    float Length() const;
    // The distance along the curve, 0..Length(), at which a mover that has travelled `distance`
    // stands under `mode`.
    float MapDistance(float distance, PathEndMode mode) const;
    Vec3 PointAtDistance(float distance, PathEndMode mode) const;
    // Unit direction a mover faces there (see Rotation above); (0, 0, -1) on a path of length 0.
    Vec3 DirectionAtDistance(float distance, PathEndMode mode) const;
    // A rotation whose forward (-Z) is DirectionAtDistance, with Y up. Identity on a path of length 0.
    Quat RotationAtDistance(float distance, PathEndMode mode) const;
    // PointAtDistance and RotationAtDistance together, finding the place on the curve once.
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Pose PoseAtDistance(float distance, PathEndMode mode) const;
    // The distance along the curve, 0..Length(), of the curve point nearest to `worldPoint`; the
    // smallest such distance on ties (so the shared start/end of a closed path answers 0).
    float ClosestDistanceToPoint(Vec3 worldPoint) const;

    // Raised after every edit.
    Event<> OnEdited;

private:
    // Where a curve distance lies: the curve parameter (segment index + fraction).
    float ParameterAt(float curveDistance) const;
    // The curve point at a parameter, and dC/du there when `derivative` is given.
    Vec3 Evaluate(float parameter, Vec3* derivative = nullptr) const;
    // Unit dC/du at a parameter (the table's chord where the curve stands still), and the point.
    Vec3 CurveDirection(float parameter, Vec3* point = nullptr) const;
    void Edited();
    void EnsureTable() const;

    std::string name;
    Node* space = nullptr;
    std::vector<Vec3> points;
    bool closed = false;

    // Built on demand from the world-space control points.
    mutable bool dirty = true;
    mutable glm::mat4 builtWith{1.0f};
    mutable std::vector<Vec3> knots;           // distinct world points, in order
    mutable std::vector<Vec3> samplePoints;    // curve points at evenly spaced parameters
    mutable std::vector<float> sampleLengths;  // arc length up to each sample
};

}  // namespace lw
