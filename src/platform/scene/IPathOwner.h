#pragma once

namespace lw {

// What a PathFollower calls at the end of each leg: the worker or vehicle that owns the follower.
// The call comes from inside PathFollower::Update; the owner may start its next leg from it.
class IPathOwner {
public:
    virtual ~IPathOwner() = default;
    virtual void OnPathComplete() = 0;
};

}  // namespace lw
