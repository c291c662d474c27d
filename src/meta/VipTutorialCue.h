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
    // The investor stands at the office, his offer not yet answered: what the tutorial explains is
    // there to be seen (true without a visitor, so that a tutorial without one never waits).
    virtual bool IsVipAtOffice() const { return true; }
    // A visit is under way: the car is on its way in or the investor has not yet been answered.
    virtual bool IsVisitUnderway() const { return false; }
    // The visitor's own countdown runs from now on (a completed VIP tutorial). One visit at a time: a
    // visit still waiting for its answer starts the countdown itself when it is answered.
    virtual void StartVipCountdown() {}
};

}  // namespace lw
