#pragma once
// The small interfaces through which the manager panels reach the tutorial and the screens of
// other folders. Every method has a do-nothing default, so the managers run (and their tests
// play) without those objects; the scene builder installs the real ones.

namespace lw {

class MachineWorkerManager;

// The manager tutorial's part in the manager panels, and the HUD attention animation it runs.
class IManagerTutorial {
public:
    virtual ~IManagerTutorial() = default;
    virtual bool IsManagerTutorialStarted() const { return false; }
    // The manager tutorial's current step (0-based).
    virtual int ManagerTutorialIndex() const { return 0; }
    // Advances the manager tutorial by one step.
    virtual void UpdateManagerTutorialIndex() {}
    virtual void HideManagerAreaArrow() {}
    virtual void StopCameraFollow() {}
    // A screen closed: the first side tutorial waiting to start starts.
    virtual void CheckAnyTutorialLeft() {}
    virtual void StopHudButtonAnimation() {}
    virtual void ResumeHudButtonAnimation() {}
};

// The machine screen's manager section.
class IManagerScreens {
public:
    virtual ~IManagerScreens() = default;
    virtual bool IsMachineViewOpen() const { return false; }
    virtual void RefreshMachineViewManager(MachineWorkerManager& /*manager*/) {}
};

// The links of the manager panels; unset entries use the do-nothing defaults.
struct ManagerLinks {
    IManagerTutorial* tutorial = nullptr;
    IManagerScreens* screens = nullptr;

    IManagerTutorial& Tutorial() const { return tutorial ? *tutorial : nullTutorial; }
    IManagerScreens& Screens() const { return screens ? *screens : nullScreens; }

private:
    static inline IManagerTutorial nullTutorial;
    static inline IManagerScreens nullScreens;
};

}  // namespace lw
