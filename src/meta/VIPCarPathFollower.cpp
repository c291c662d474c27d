/*
 * Hands the car to the shared follower and passes each leg's end to the handler.
 */
#include "meta/VIPCarPathFollower.h"

#include "meta/VIPHandler.h"

namespace lw {

VIPCarPathFollower::VIPCarPathFollower(VIPHandler& handler, Node* car)
    : VIPPathFollower(PathFollowerKind::VIPCar, handler, car) {}

void VIPCarPathFollower::OnPathComplete() { handler_.OnCarPathComplete(); }

}  // namespace lw
