/*
 * A link in a chain of money cues: calls go on to the next hook unchanged, and ShowPrestigeIcon
 * first sets the manager's icon. A null next ends the chain.
 */
#include "economy/PrestigeIconCue.h"

#include "economy/PrestigeManager.h"

namespace lw {

PrestigeIconCue::PrestigeIconCue(PrestigeManager& prestige, IMoneyCues* nextCues)
    : next(nextCues), prestige_(prestige) {}

void PrestigeIconCue::ActivateLoomTopBarEntry() {
    if (next) next->ActivateLoomTopBarEntry();
}

void PrestigeIconCue::ShowLoomArrow(int loomNumber, bool shown) {
    if (next) next->ShowLoomArrow(loomNumber, shown);
}

void PrestigeIconCue::ShowLoom3BasePlate() {
    if (next) next->ShowLoom3BasePlate();
}

// With no next hook the machine screen counts as closed.
bool PrestigeIconCue::IsMachineScreenOpen() const { return next && next->IsMachineScreenOpen(); }

void PrestigeIconCue::RefreshMachineScreenButtons(const IdleCurrency& money) {
    if (next) next->RefreshMachineScreenButtons(money);
}

void PrestigeIconCue::ShowPrestigeIcon(bool shown) {
    prestige_.EnableNotificationIcon(shown);
    if (next) next->ShowPrestigeIcon(shown);
}

}  // namespace lw
