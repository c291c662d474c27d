#pragma once
#include "meta/VIPPathFollower.h"

namespace lw {

// The VIP visitor's car on its roads: in from the edge of the works to the office, backing out,
// and home again. Reports each leg's end to VIPHandler::OnCarPathComplete. Owned by the handler.
class VIPCarPathFollower : public VIPPathFollower {
public:
    VIPCarPathFollower(VIPHandler& handler, Node* car);
    void OnPathComplete() override;
};

}  // namespace lw
