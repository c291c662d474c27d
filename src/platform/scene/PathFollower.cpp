/*
 * Advances a travelled distance each frame and places the mover at the matching pose on the path
 * until the leg end is reached, then reports to the owner. The distance is the shared state:
 * Update adds to it, Reset clears it, and OnPathEdited recomputes it when the curve changes under
 * the mover. StartLeg must run before the first Update has any effect, because a new follower is
 * stopped and has no path.
 */
#include "platform/scene/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/SplinePath.h"

namespace lw {

PathFollower::PathFollower(PathFollowerKind followerKind, Node* moverNode, IPathOwner* ownerOfLegs)
    : kind(followerKind), mover(moverNode), owner(ownerOfLegs) {
    const PathFollowerDefaults defaults = DefaultsFor(kind);
    speed = defaults.speed;
    legEndBeforePathEnd = defaults.legEndBeforePathEnd;
}

PathFollowerDefaults PathFollower::DefaultsFor(PathFollowerKind kind) {
    switch (kind) {
        case PathFollowerKind::FarmTrolley:
            return {2.0f, 1.0f};
        case PathFollowerKind::CottonStorageWorker:
            return {2.0f, 0.0f};
        case PathFollowerKind::BobbinStorageWorker:
        case PathFollowerKind::LoomWorker:
            return {5.0f, 0.0f};
        case PathFollowerKind::WhiteClothWorker:
        case PathFollowerKind::PackagingWorker:
        case PathFollowerKind::Truck:
        case PathFollowerKind::VIPCar:
        case PathFollowerKind::VIPInvestor:
            return {3.0f, 0.0f};
    }
    // Reached only by a value outside the listed kinds; it yields zero speed and no shortening.
    return {};
}

void PathFollower::StartLeg(SplinePath* newPath) {
    SetPath(newPath);
    Reset();
    // Has to come last, since Reset leaves the follower stopped.
    Stop(false);
}

void PathFollower::SetPath(SplinePath* newPath) {
    path = newPath;
    // The handler captures this, so the follower must stay at one address while subscribed.
    editedSubscription = path ? path->OnEdited.Subscribe([this] { OnPathEdited(); }) : Subscription{};
}

void PathFollower::Reset() {
    SetPath(path);
    distanceTravelled = 0.0f;
    time = 0.0f;
    isStopped = true;
}

// A path of length 10 with a shortening of 1 ends its leg at 9.
float PathFollower::LegEnd() const { return (path ? path->Length() : 0.0f) - legEndBeforePathEnd; }

void PathFollower::Update(float dt) {
    if (isStopped || !path) return;
    distanceTravelled += speed * dt;
    time += dt;
    if (distanceTravelled < LegEnd()) {
        if (mover) {
            const SplinePath::Pose pose = path->PoseAtDistance(distanceTravelled, endMode);
            mover->SetPosition(pose.position);
            mover->SetRotation(pose.rotation);
        }
        return;
    }
    // The stop comes before the callback, so a StartLeg made inside OnPathComplete is not undone
    // on return.
    if (endMode != PathEndMode::Loop) isStopped = true;
    if (owner) owner->OnPathComplete();
}

void PathFollower::OnPathEdited() {
    if (!mover || !path) return;
    const float length = path->Length();
    const float closest = path->ClosestDistanceToPoint(mover->Position());
    // Written as a negation so that NaN is caught along with zero, before the length is used as a
    // divisor below.
    if (!(length > 0.0f)) {
        distanceTravelled = 0.0f;
        return;
    }
    switch (endMode) {
        case PathEndMode::Stop:
            distanceTravelled = closest;
            break;
        case PathEndMode::Back:
            // With length 10 and the closest point at 3, the distance becomes 7.
            distanceTravelled = length - closest;
            break;
        case PathEndMode::Loop: {
            // With length 10, distance 23 and closest 4, lap is 2 and the result is 24. A negative
            // distance counts as lap 0.
            const float lap = std::floor(distanceTravelled / length);
            distanceTravelled = std::max(lap, 0.0f) * length + closest;
            break;
        }
        case PathEndMode::Reverse: {
            const float period = 2.0f * length;
            const float start = std::max(std::floor(distanceTravelled / period), 0.0f) * period;
            // One period is out and back. With length 10, distance 35 and closest 4, start is 20
            // and the remaining 15 exceeds 10, so the mover is returning and the result is 20 + 20
            // - 4 = 36.
            const bool returning = distanceTravelled - start > length;
            distanceTravelled = start + (returning ? period - closest : closest);
            break;
        }
    }
}

}  // namespace lw
