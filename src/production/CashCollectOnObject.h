#pragma once
#include <functional>

#include "production/Types.h"

namespace lw {

class CashCollectWorldButtonManager;
class Node;

// The tap target of one store-income sign. A press counts as a tap when the pointer went down on
// the sign and came up without a drag and while the camera is not being dragged (`isCameraTouch`,
// the camera's isTouch); a drag that starts on the sign pans the camera instead. Owned by the
// scene's mill objects; the sign node belongs to the scene.
class CashCollectOnObject {
public:
    CashCollectOnObject(Node* sign, CashCollectFrom from, CashCollectWorldButtonManager* manager);

    Node* node;
    CashCollectFrom cashCollectFrom;
    CashCollectWorldButtonManager* cashCollectWorldButtonManager;
    std::function<bool()> isCameraTouch;
    bool isPointerDown = false;

    void OnPointerDown() { isPointerDown = true; }
    void OnDrag() { isPointerDown = false; }
    // Logs "Cash Collect" and collects when the press was a tap.
    void OnPointerUp();
};

}  // namespace lw
