/*
 * Drives the delivery truck along its legs and shows its load by switching package nodes on.
 * Coming in clears the load and, when that path ends, schedules the reverse leg; at the end of the
 * other paths the rig just arrives, so the delivery leg waits for a call.
 */
#include "production/PackagingTruckHandler.h"

#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"

namespace lw {

PackagingTruckHandler::PackagingTruckHandler(GameManager& manager, Node* body)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      rig_(manager.GetRuntime(), PathFollowerKind::Truck, body, this, Animator()) {}

PackagingTruckHandler::~PackagingTruckHandler() { runtime_.scheduler.CancelOwner(this); }

void PackagingTruckHandler::Update() { rig_.Update(runtime_.clock.DeltaTime()); }

int PackagingTruckHandler::ShownPackages() const {
    if (!loomHolderObj) return 0;
    int shown = 0;
    for (const auto& child : loomHolderObj->Children())
        if (child->IsActive()) ++shown;
    return shown;
}

void PackagingTruckHandler::ComeingToPackaging() {
    if (loomHolderObj)
        for (const auto& child : loomHolderObj->Children()) child->SetActive(false);
    rig_.StartLeg(comeingToPackaging_path);
}

void PackagingTruckHandler::RevercePath() {
    // The end mode is chosen before the leg starts: Back for reversing, Stop in GoingForDelivery.
    rig_.Follower().SetEndMode(PathEndMode::Back);
    rig_.StartLeg(revercePath);
}

void PackagingTruckHandler::SetLoom() {
    if (!loomHolderObj) return;
    // Turns on the first inactive package: with children on, off, off, the second is switched on
    // and the search ends. A full truck stays as it is.
    for (const auto& child : loomHolderObj->Children()) {
        if (!child->IsActive()) {
            child->SetActive(true);
            return;
        }
    }
}

void PackagingTruckHandler::SetLoomAndGoForDelivery() {
    if (loomHolderObj) loomHolderObj->SetActive(true);
    GoingForDelivery();
}

void PackagingTruckHandler::GoingForDelivery() {
    rig_.Follower().SetEndMode(PathEndMode::Stop);
    rig_.StartLeg(goingForDelivery_path);
}

void PackagingTruckHandler::OnPathComplete() {
    rig_.Arrive();
    // The follower still reports the path it has just finished, which tells this arrival from the
    // others. The delayed call is owned by `this`, so the destructor cancels it.
    if (rig_.Follower().Path() == comeingToPackaging_path)
        manager_.GetRuntime().scheduler.After(this, kReverseDelay, [this] { RevercePath(); });
}

}  // namespace lw
