#pragma once
#include "platform/base/Event.h"
#include "platform/scene/IPathOwner.h"
#include "platform/scene/Types.h"

namespace lw {

class Node;
class SplinePath;

// What a follower of one mover kind starts with.
struct PathFollowerDefaults {
    float speed = 0.0f;  // world units per second
    // How far before the path's end a leg ends (the farm trolley stops one unit short).
    float legEndBeforePathEnd = 0.0f;
};

// Moves one mover node along a SplinePath at a speed and tells its owner when the leg is done.
// Every path-walking worker and the truck own one (a member); the mover node, the owner and the
// paths are non-owning pointers that must outlive it (or be cleared first).
//
// A leg: the owner calls StartLeg(path) (= SetPath, Reset, Stop(false)). Each frame, Update(dt)
// with the scaled frame time:
//   1. nothing while stopped or without a path;
//   2. distanceTravelled += speed * dt, time += dt;
//   3. below the leg end (path length - legEndBeforePathEnd): the mover's world position and
//      rotation become the path's point and rotation at distanceTravelled under the end mode;
//   4. otherwise: the follower stops itself (except in Loop mode) and calls the owner's
//      OnPathComplete(). The mover is not moved this frame, so a leg shorter than one frame's
//      travel leaves it where it was. In Loop mode the owner is called again every later frame.
// The owner may start another leg (or change anything here) from OnPathComplete.
//
// Edits: while a path is set, the follower listens to its OnEdited; after an edit,
// distanceTravelled becomes the travelled distance that puts the mover at the point of the edited
// curve closest to its current position, on the same lap or pass it was on (for Back: measured from
// the end). The mover itself moves at the next Update.
class PathFollower {
public:
    explicit PathFollower(PathFollowerKind kind, Node* mover = nullptr, IPathOwner* owner = nullptr);
    PathFollower(const PathFollower&) = delete;
    PathFollower& operator=(const PathFollower&) = delete;

    // Default speed and leg end of each kind: farm trolley 2 and one unit short of the end; factory
    // cotton storage worker 2; bobbin storage worker and loom worker 5; white cloth worker,
    // packaging worker, truck and the VIP visitor's car and investor 3; all but the farm trolley
    // run to the full length.
    static PathFollowerDefaults DefaultsFor(PathFollowerKind kind);

    PathFollowerKind Kind() const { return kind; }
    Node* Mover() const { return mover; }
    void SetMover(Node* node) { mover = node; }
    IPathOwner* Owner() const { return owner; }
    void SetOwner(IPathOwner* newOwner) { owner = newOwner; }

    float Speed() const { return speed; }
    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    // Stop until set; the truck switches it between legs (Back to reverse to its dock).
    PathEndMode EndMode() const { return endMode; }
    void SetEndMode(PathEndMode mode) { endMode = mode; }
    float LegEndBeforePathEnd() const { return legEndBeforePathEnd; }

    // --- legs -------------------------------------------------------------------------------------
    // SetPath(path), Reset(), Stop(false).
    void StartLeg(SplinePath* path);
    // Switches the path (null: none) and listens to its edits; keeps the distance and stopped flag.
    void SetPath(SplinePath* path);
    SplinePath* Path() const { return path; }
    // distanceTravelled = 0, time = 0, stopped; listens to the current path's edits again.
    void Reset();
    // Stop(true) pauses the follower, Stop(false) resumes it.
    void Stop(bool flag) { isStopped = flag; }
    bool IsStopped() const { return isStopped; }

    float DistanceTravelled() const { return distanceTravelled; }
    // Starts (or continues) the leg from this distance.
    void SetDistanceTravelled(float distance) { distanceTravelled = distance; }
    // Seconds of travel since the leg was reset.
    float Time() const { return time; }
    // The distance at which the current leg ends: path length - legEndBeforePathEnd (0 - that
    // without a path).
    float LegEnd() const;

    void Update(float dt);

private:
    void OnPathEdited();

    PathFollowerKind kind;
    Node* mover = nullptr;
    IPathOwner* owner = nullptr;
    SplinePath* path = nullptr;
    PathEndMode endMode = PathEndMode::Stop;
    float speed = 0.0f;
    float legEndBeforePathEnd = 0.0f;
    float distanceTravelled = 0.0f;
    float time = 0.0f;
    bool isStopped = true;
    Subscription editedSubscription;
};

}  // namespace lw
