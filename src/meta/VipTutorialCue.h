#pragma once
// What the VIP-ticket tutorial asks of the VIP visitor (the investor and the car that brings him).
// The visitor's handler implements it; every method has a do-nothing default, so the tutorial runs
// in a scene without a visitor.

namespace lw {

class Node;

class IVipTutorialCue {
public:
    virtual ~IVipTutorialCue() = default;
    // The tutorial's first step: the car drives in and the investor is shown (now, whatever his
    // countdown says).
    virtual void ShowVipForTutorial() {}
    // The world object a hand should point at to open the investor's offer; null when none is shown.
    virtual Node* VipTapTarget() const { return nullptr; }
    // A completed VIP tutorial at start-up: the visitor's own countdown runs from now on.
    virtual void StartVipCountdown() {}
};

}  // namespace lw
