#pragma once
// What the purchase screens (vehicles, machine, machine shop, farm) ask of the tutorial. The
// tutorial's index itself lives in the saved tutorial progress (GameDatabase::tutorialProgress),
// which the screens read directly; everything the tutorial shows or decides goes through this
// interface. Every method has a do-nothing default, so the screens run without a tutorial; the
// tutorial installs itself in ScreenObjects::tutorial.

namespace lw {

class Widget;

class IScreenTutorial {
public:
    virtual ~IScreenTutorial() = default;

    // The pulse of the HUD button the tutorial points at, stopped while a screen is open.
    virtual void StopHudButtonAnimation() {}
    virtual void ResumeHudButtonAnimation() {}
    // A screen closed: the tutorial looks for a step that is due.
    virtual void CheckPendingSteps() {}
    // Moves to the next index and shows that step.
    virtual void NextStep() {}
    // The pointing hand on a control, and hiding it.
    virtual void ShowHand(Widget* /*target*/) {}
    virtual void HideHand() {}
    // Every tutorial dialog off the screen.
    virtual void HideAllDialogs() {}
    // The tutorial's colliders in the world (off while a screen covers the world).
    virtual void EnableWorldColliders(bool /*enabled*/) {}

    // The first farm-trolley purchase step is done.
    virtual void CompleteFarmTrollyStep() {}
    // The collector-hire step (its flag is set while the farm screen leads to the hire button).
    virtual bool IsCollectorTutorial() const { return false; }
    virtual void SetCollectorTutorial(bool /*on*/) {}
    // The seeding step.
    virtual bool IsSeedingTutorial() const { return false; }
    virtual void SetSeedingTutorial(bool /*on*/) {}
    virtual void CompleteSeedingTutorial() {}
    // The loom-purchase step (from the machine shop or the machine screen).
    virtual bool IsLoomPurchaseTutorial() const { return false; }
    virtual void ShowLoomPurchaseStep() {}
    virtual void CompleteLoomPurchaseStep() {}
};

// The tutorial as the screens reach it: the installed one, or one that does nothing.
class ScreenTutorialHook {
public:
    IScreenTutorial* tutorial = nullptr;
    IScreenTutorial& Get() const { return tutorial ? *tutorial : none_; }

private:
    static inline IScreenTutorial none_;
};

}  // namespace lw
