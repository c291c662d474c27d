/*
 * Builds the shared follower with this object as its path owner.
 */
#include "meta/VIPPathFollower.h"

namespace lw {

VIPPathFollower::VIPPathFollower(PathFollowerKind kind, VIPHandler& handler, Node* mover)
    : follower(kind, mover, this), handler_(handler) {}

}  // namespace lw
