#pragma once
#include "platform/scene/IPathOwner.h"
#include "platform/scene/PathFollower.h"

namespace lw {

class Node;
class SplinePath;
class VIPHandler;

// What the VIP visitor's two movers share: a platform path follower that moves one node (the car
// or the investor) along the visit's authored paths at `speed` (3 at construction) and tells the
// handler at the end of each leg. A leg start sets the path, resets the follower (distance 0,
// time 0, stopped; it listens to the path's edits again) and un-stops it. Owned by the handler;
// the node and the paths belong to the scene and must outlive it.
class VIPPathFollower : public IPathOwner {
public:
    VIPPathFollower(PathFollowerKind kind, VIPHandler& handler, Node* mover);
    VIPPathFollower(const VIPPathFollower&) = delete;
    VIPPathFollower& operator=(const VIPPathFollower&) = delete;

    void StartLeg(SplinePath* path) { follower.StartLeg(path); }
    // Forgets the path that has just ended (the mover stays where it is).
    void ClearPath() { follower.SetPath(nullptr); }
    SplinePath* Path() const { return follower.Path(); }
    bool IsStopped() const { return follower.IsStopped(); }
    void SetEndMode(PathEndMode mode) { follower.SetEndMode(mode); }
    PathEndMode EndMode() const { return follower.EndMode(); }
    void Update(float dt) { follower.Update(dt); }

    PathFollower follower;

protected:
    VIPHandler& handler_;
};

}  // namespace lw
