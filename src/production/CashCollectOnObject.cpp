/*
 * Decides on release whether a press was a tap and, if so, passes this sign's source to the
 * manager.
 */
#include "production/CashCollectOnObject.h"

#include "platform/base/Log.h"
#include "production/CashCollectWorldButtonManager.h"

namespace lw {

CashCollectOnObject::CashCollectOnObject(Node* sign, CashCollectFrom from,
                                         CashCollectWorldButtonManager* manager)
    : node(sign), cashCollectFrom(from), cashCollectWorldButtonManager(manager) {}

void CashCollectOnObject::OnPointerUp() {
    // An unset isCameraTouch counts as no camera drag, so the pointer flag alone then decides.
    const bool tap = isPointerDown && !(isCameraTouch && isCameraTouch());
    isPointerDown = false;
    if (!tap) return;
    Log::Info("Cash Collect");
    if (cashCollectWorldButtonManager) cashCollectWorldButtonManager->CashCollectClicked(cashCollectFrom);
}

}  // namespace lw
