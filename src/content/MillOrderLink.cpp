/*
 * Forwards calls between the customer orders and the mill. Questions and commands about the
 * warehouse, the packaging worker and the truck go to the mill's objects, which must be in place
 * by the first such call. Questions about the order go to the order objects, with 0 or false as
 * the answer when those are absent.
 */
#include "content/MillOrderLink.h"

#include "meta/CreateCutomerOrder.h"
#include "meta/CustomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/ui/Widget.h"
#include "production/MillObjects.h"
#include "production/PackagingTruckHandler.h"
#include "production/PackagingWorker.h"
#include "production/WhiteClothStorage.h"

namespace lw {

int MillOrderLink::WhiteClothCount() const { return objects_.whiteClothStorage->currentStorage; }

int MillOrderLink::WhiteClothCapacity() const { return objects_.whiteClothStorage->capacity; }

// A null order still reaches the worker, as false, but leaves the remembered order in place, so
// IsOrderCompleted goes on answering for the earlier one.
void MillOrderLink::MoveDestinationToWhiteClothStorage(const std::shared_ptr<CustomerOrder>& order) {
    if (order) order_ = order;
    objects_.packagingWorker->MoveDestinationToWhiteClothStorage(order != nullptr);
}

void MillOrderLink::OrderCancelMove() { objects_.packagingWorker->OrderCancelMove(); }

bool MillOrderLink::IsPackagingWorkerAtRest() const {
    return objects_.packagingWorker->workerAt == PackagingWorker::WorkerAt::Destination;
}

void MillOrderLink::StartPackagingWorkerSleepCountDown() { objects_.packagingWorker->StartCountDown(); }

void MillOrderLink::ComeingToPackaging() { objects_.packagingTruckHandler->ComeingToPackaging(); }

void MillOrderLink::SetLoom() { objects_.packagingTruckHandler->SetLoom(); }

void MillOrderLink::SetLoomAndGoForDelivery() { objects_.packagingTruckHandler->SetLoomAndGoForDelivery(); }

int MillOrderLink::RemainingProduct() const {
    return meta_ && meta_->orderStatus ? meta_->orderStatus->remainingProduct : 0;
}

// Judges the order handed to the worker, while IsOrderAccepted and RemainingProduct ask the order
// status, so the answers can concern different orders.
bool MillOrderLink::IsOrderCompleted() const {
    return order_ && order_->orderStatusType == OrderStatusType::Completed;
}

bool MillOrderLink::IsOrderAccepted() const {
    return meta_ && meta_->orderStatus && meta_->orderStatus->orderStatusType == OrderStatusType::Accepted;
}

void MillOrderLink::OnClothStored() {
    if (meta_ && meta_->createCutomerOrder) meta_->createCutomerOrder->OnClothStoredAtWarehouse();
}

void MillOrderLink::HideEmptyWarehouseMarker() {
    if (meta_ && meta_->orderStatus && meta_->orderStatus->emptyWereHouseObj)
        meta_->orderStatus->emptyWereHouseObj->SetActive(false);
}

}  // namespace lw
