#pragma once
#include <functional>

namespace lw {

class Node;

// The farm as a tap target: the tutorial hand that points at it, and the farm panel a tap opens.
// Owned by the scene's production objects; the hand node belongs to the scene.
class FarmScript {
public:
    Node* arrow = nullptr;  // the tutorial hand over the farm
    // Opens the farm panel (set by the screens).
    std::function<void()> openFarmPanel;

    void StartAnimating();
    void HideArrow();
    // A tap on the farm: hides the hand and opens the farm panel.
    void OnTap();
};

}  // namespace lw
