#pragma once
#include "meta/VIPPathFollower.h"

namespace lw {

// The VIP investor on foot: from the car to the office and back. Reports each leg's end to
// VIPHandler::OnInvestorPathComplete. Owned by the handler.
class VIPInvestorPathFollower : public VIPPathFollower {
public:
    VIPInvestorPathFollower(VIPHandler& handler, Node* investor);
    void OnPathComplete() override;
};

}  // namespace lw
