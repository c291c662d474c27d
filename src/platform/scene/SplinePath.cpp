#include "platform/scene/SplinePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Node.h"

namespace lw {

namespace {

// Samples of the distance table per curve segment. The table is a polyline through the curve; with
// 32 samples a segment that bends by a right angle is measured about 1e-4 short (each chord
// misses its arc by roughly the square of its angle / 24).
constexpr int kSamplesPerSegment = 32;
// Control points closer than this count as one.
constexpr float kSamePoint = 1e-5f;

// Where a travelled distance puts a mover: the curve distance and whether it is going backwards.
struct Place {
    float at = 0.0f;
    bool backwards = false;
};

Place MapPlace(float distance, PathEndMode mode, float length) {
    if (!(length > 0.0f)) return {};
    switch (mode) {
        case PathEndMode::Loop: {
            float r = std::fmod(distance, length);
            if (r < 0.0f) r += length;
            if (r >= length) r -= length;
            return {r, false};
        }
        case PathEndMode::Reverse: {
            const float period = 2.0f * length;
            float r = std::fmod(distance, period);
            if (r < 0.0f) r += period;
            if (r >= period) r -= period;
            return r <= length ? Place{r, false} : Place{period - r, true};
        }
        case PathEndMode::Stop:
            return {std::clamp(distance, 0.0f, length), false};
        case PathEndMode::Back:
            return {length - std::clamp(distance, 0.0f, length), false};
    }
    return {std::clamp(distance, 0.0f, length), false};
}

}  // namespace

SplinePath::SplinePath(std::string pathName, Node* spaceNode) : name(std::move(pathName)), space(spaceNode) {}

void SplinePath::SetControlPoints(std::vector<Vec3> newPoints, bool isClosed) {
    points = std::move(newPoints);
    closed = isClosed;
    Edited();
}

bool SplinePath::SetControlPoint(std::size_t index, Vec3 point) {
    if (index >= points.size()) return false;
    points[index] = point;
    Edited();
    return true;
}

void SplinePath::AddControlPoint(Vec3 point) {
    points.push_back(point);
    Edited();
}

void SplinePath::SetClosed(bool isClosed) {
    closed = isClosed;
    Edited();
}

void SplinePath::SetSpace(Node* node) {
    space = node;
    Edited();
}

void SplinePath::Edited() {
    dirty = true;
    OnEdited.Invoke();
}

void SplinePath::EnsureTable() const {
    const glm::mat4 world = space ? space->WorldMatrix() : glm::mat4(1.0f);
    if (!dirty && world == builtWith) return;
    dirty = false;
    builtWith = world;

    knots.clear();
    for (const Vec3& p : points) {
        const Vec3 w = Vec3(world * Vec4(p, 1.0f));
        if (knots.empty() || glm::distance(knots.back(), w) > kSamePoint) knots.push_back(w);
    }
    if (closed && knots.size() > 2 && glm::distance(knots.front(), knots.back()) <= kSamePoint)
        knots.pop_back();

    samplePoints.clear();
    sampleLengths.clear();
    const std::size_t n = knots.size();
    if (n < 2) return;
    const std::size_t segments = closed ? n : n - 1;
    const std::size_t count = segments * kSamplesPerSegment;
    samplePoints.reserve(count + 1);
    sampleLengths.reserve(count + 1);
    float total = 0.0f;
    for (std::size_t k = 0; k <= count; ++k) {
        const Vec3 p = Evaluate(static_cast<float>(k) / kSamplesPerSegment);
        if (k > 0) total += glm::distance(samplePoints.back(), p);
        samplePoints.push_back(p);
        sampleLengths.push_back(total);
    }
}

Vec3 SplinePath::Evaluate(float parameter, Vec3* derivative) const {
    const std::size_t n = knots.size();
    const std::size_t segments = closed ? n : n - 1;
    const float u = std::clamp(parameter, 0.0f, static_cast<float>(segments));
    const std::size_t s = std::min(static_cast<std::size_t>(u), segments - 1);
    const float t = u - static_cast<float>(s);

    Vec3 p0, p1 = knots[s], p2 = knots[(s + 1) % n], p3;
    if (closed) {
        p0 = knots[(s + n - 1) % n];
        p3 = knots[(s + 2) % n];
    } else {
        // Past an open end the curve continues straight: mirrored phantom points.
        p0 = s > 0 ? knots[s - 1] : 2.0f * p1 - p2;
        p3 = s + 2 < n ? knots[s + 2] : 2.0f * p2 - p1;
    }

    // Centripetal knot spacing (square root of the chord lengths): no cusps or loops within a
    // segment, however unevenly the points are spaced. Evaluated by repeated linear interpolation
    // (Barry and Goldman), each step also carrying its derivative by the knot variable.
    auto step = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(glm::distance(a, b)), 1e-4f); };
    const float t0 = 0.0f;
    const float t1 = t0 + step(p0, p1);
    const float t2 = t1 + step(p1, p2);
    const float t3 = t2 + step(p2, p3);
    const float tt = t1 + (t2 - t1) * t;
    struct Point {
        Vec3 at;
        Vec3 rate;
    };
    auto mix = [tt](Point a, float ta, Point b, float tb) {
        const float span = tb - ta;
        const float wa = (tb - tt) / span, wb = (tt - ta) / span;
        return Point{a.at * wa + b.at * wb, (b.at - a.at) / span + a.rate * wa + b.rate * wb};
    };
    const Point q0{p0, Vec3(0.0f)}, q1{p1, Vec3(0.0f)}, q2{p2, Vec3(0.0f)}, q3{p3, Vec3(0.0f)};
    const Point a1 = mix(q0, t0, q1, t1);
    const Point a2 = mix(q1, t1, q2, t2);
    const Point a3 = mix(q2, t2, q3, t3);
    const Point b1 = mix(a1, t0, a2, t2);
    const Point b2 = mix(a2, t1, a3, t3);
    const Point c = mix(b1, t1, b2, t2);
    if (derivative) *derivative = c.rate * (t2 - t1);  // d/du = d/dtt * dtt/du
    return c.at;
}

float SplinePath::Length() const {
    EnsureTable();
    return sampleLengths.empty() ? 0.0f : sampleLengths.back();
}

float SplinePath::ParameterAt(float curveDistance) const {
    const auto it = std::upper_bound(sampleLengths.begin(), sampleLengths.end(), curveDistance);
    std::size_t k =
        it == sampleLengths.begin() ? 0 : static_cast<std::size_t>(it - sampleLengths.begin()) - 1;
    k = std::min(k, sampleLengths.size() - 2);
    const float span = sampleLengths[k + 1] - sampleLengths[k];
    const float frac = span > 0.0f ? std::clamp((curveDistance - sampleLengths[k]) / span, 0.0f, 1.0f) : 0.0f;
    const float lo = static_cast<float>(k) / kSamplesPerSegment;
    const float hi = static_cast<float>(k + 1) / kSamplesPerSegment;
    float u = lo + (hi - lo) * frac;
    // The curve's speed varies within a sample: a Newton step on the arc length measured by the
    // chord from the sample puts the point at the asked distance.
    Vec3 rate;
    const Vec3 at = Evaluate(u, &rate);
    const float speed = glm::length(rate);
    if (speed > 0.0f) {
        const float reached = sampleLengths[k] + glm::distance(samplePoints[k], at);
        u = std::clamp(u + (curveDistance - reached) / speed, lo, hi);
    }
    return u;
}

float SplinePath::MapDistance(float distance, PathEndMode mode) const {
    return MapPlace(distance, mode, Length()).at;
}

Vec3 SplinePath::PointAtDistance(float distance, PathEndMode mode) const {
    return PoseAtDistance(distance, mode).position;
}

Vec3 SplinePath::CurveDirection(float parameter, Vec3* point) const {
    Vec3 d;
    const Vec3 at = Evaluate(parameter, &d);
    if (point) *point = at;
    if (glm::length(d) <= 1e-7f) {
        const std::size_t k =
            std::min(static_cast<std::size_t>(parameter * kSamplesPerSegment), samplePoints.size() - 2);
        d = samplePoints[k + 1] - samplePoints[k];
    }
    const float len = glm::length(d);
    return len > 0.0f ? d / len : Vec3(0.0f, 0.0f, -1.0f);
}

Vec3 SplinePath::DirectionAtDistance(float distance, PathEndMode mode) const {
    const float length = Length();
    if (!(length > 0.0f)) return Vec3(0.0f, 0.0f, -1.0f);
    const Place place = MapPlace(distance, mode, length);
    const Vec3 d = CurveDirection(ParameterAt(place.at));
    return place.backwards ? -d : d;
}

namespace {
Quat FacingRotation(Vec3 dir) {
    // Straight up or down there is no yaw to keep: take +Z as the reference up instead.
    const Vec3 up = std::abs(dir.y) > 0.9999f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    return glm::quatLookAtRH(dir, up);
}
}  // namespace

Quat SplinePath::RotationAtDistance(float distance, PathEndMode mode) const {
    return PoseAtDistance(distance, mode).rotation;
}

SplinePath::Pose SplinePath::PoseAtDistance(float distance, PathEndMode mode) const {
    const float length = Length();
    if (!(length > 0.0f)) {
        if (!knots.empty()) return {knots.front()};
        return {space ? space->Position() : Vec3(0.0f)};
    }
    const Place place = MapPlace(distance, mode, length);
    Vec3 at;
    const Vec3 d = CurveDirection(ParameterAt(place.at), &at);
    return {at, FacingRotation(place.backwards ? -d : d)};
}

float SplinePath::ClosestDistanceToPoint(Vec3 worldPoint) const {
    EnsureTable();
    if (samplePoints.size() < 2) return 0.0f;
    float best = 0.0f;
    float bestSq = -1.0f;
    for (std::size_t k = 0; k + 1 < samplePoints.size(); ++k) {
        const Vec3 a = samplePoints[k];
        const Vec3 ab = samplePoints[k + 1] - a;
        const float abSq = glm::dot(ab, ab);
        const float t = abSq > 0.0f ? std::clamp(glm::dot(worldPoint - a, ab) / abSq, 0.0f, 1.0f) : 0.0f;
        const Vec3 q = a + ab * t;
        const float dSq = glm::dot(worldPoint - q, worldPoint - q);
        if (bestSq < 0.0f || dSq < bestSq) {
            bestSq = dSq;
            best = sampleLengths[k] + (sampleLengths[k + 1] - sampleLengths[k]) * t;
        }
    }
    return best;
}

}  // namespace lw
