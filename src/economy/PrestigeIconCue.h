#pragma once
#include "core/Hooks.h"

namespace lw {

class PrestigeManager;

// Puts the money setter's prestige cue on the prestige manager's notification icon and passes
// every cue on to the money-cue hook that was installed before it (the loom cues of the screens
// and stations), if any. Owned by the scene's EconomyObjects; neither target is owned.
class PrestigeIconCue : public IMoneyCues {
public:
    PrestigeIconCue(PrestigeManager& prestige, IMoneyCues* next);

    void ActivateLoomTopBarEntry() override;
    void ShowLoomArrow(int loomNumber, bool shown) override;
    void ShowLoom3BasePlate() override;
    bool IsMachineScreenOpen() const override;
    void RefreshMachineScreenButtons(const IdleCurrency& money) override;
    void ShowPrestigeIcon(bool shown) override;

    IMoneyCues* next;

private:
    PrestigeManager& prestige_;
};

}  // namespace lw
