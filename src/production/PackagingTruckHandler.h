#pragma once
#include "core/Behaviour.h"
#include "platform/scene/IPathOwner.h"
#include "production/WorkerRig.h"

namespace lw {

class GameManager;
struct Runtime;
class Node;
class SplinePath;

// The delivery truck: drives in empty when an order is accepted, reverses to the dock, shows one
// more package for every unloading at the packaging area, and drives off when the order is filled.
// Owned by the scene's mill objects; its nodes and paths belong to the scene.
class PackagingTruckHandler : public Behaviour, public IPathOwner {
public:
    static constexpr float kReverseDelay = 0.5f;

    PackagingTruckHandler(GameManager& manager, Node* body);
    ~PackagingTruckHandler() override;
    PackagingTruckHandler(const PackagingTruckHandler&) = delete;
    PackagingTruckHandler& operator=(const PackagingTruckHandler&) = delete;

    SplinePath* comeingToPackaging_path = nullptr;
    SplinePath* revercePath = nullptr;
    SplinePath* goingForDelivery_path = nullptr;
    Node* loomHolderObj = nullptr;  // its children are the packages on the truck

    WorkerRig& Rig() { return rig_; }
    // Packages shown on the truck.
    int ShownPackages() const;

    void ComeingToPackaging();
    void RevercePath();
    void SetLoom();
    void SetLoomAndGoForDelivery();
    void GoingForDelivery();
    void OnPathComplete() override;

    void Update() override;

private:
    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    WorkerRig rig_;
};

}  // namespace lw
