#pragma once
#include <memory>

#include "meta/OrderLinks.h"
#include "production/MillHooks.h"

namespace lw {

class MetaObjects;
class MillObjects;
struct CustomerOrder;

// Joins the mill to the customer orders: the order panel's view of the warehouse, the packaging
// worker and the truck (IOrderStations), and the packaging worker's and warehouse's view of the
// accepted order (IOrderDelivery). It remembers the order the packaging worker was given. Owned by
// the mill objects; works without order objects (`meta` null), answering as if no order exists.
class MillOrderLink : public IOrderStations, public IOrderDelivery {
public:
    MillOrderLink(MillObjects& objects, MetaObjects* meta) : objects_(objects), meta_(meta) {}

    int WhiteClothCount() const override;
    int WhiteClothCapacity() const override;
    void MoveDestinationToWhiteClothStorage(const std::shared_ptr<CustomerOrder>& order) override;
    void OrderCancelMove() override;
    bool IsPackagingWorkerAtRest() const override;
    void StartPackagingWorkerSleepCountDown() override;
    void ComeingToPackaging() override;
    void SetLoom() override;
    void SetLoomAndGoForDelivery() override;

    int RemainingProduct() const override;
    bool IsOrderCompleted() const override;
    bool IsOrderAccepted() const override;
    void OnClothStored() override;
    void HideEmptyWarehouseMarker() override;

private:
    MillObjects& objects_;
    MetaObjects* meta_;
    std::shared_ptr<CustomerOrder> order_;
};

}  // namespace lw
