/*
 * Hands the investor to the shared follower; the handler decides what follows the end of each
 * walk.
 */
#include "meta/VIPInvestorPathFollower.h"

#include "meta/VIPHandler.h"

namespace lw {

VIPInvestorPathFollower::VIPInvestorPathFollower(VIPHandler& handler, Node* investor)
    : VIPPathFollower(PathFollowerKind::VIPInvestor, handler, investor) {}

void VIPInvestorPathFollower::OnPathComplete() { handler_.OnInvestorPathComplete(); }

}  // namespace lw
