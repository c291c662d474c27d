/*
 * Translates requests from the money setter, the mill and the manager panel into calls on the
 * machine view, the world button manager and the loom objects. Looms are reached either by a
 * number counted from 1 or by an id that starts with "loom_", and every lookup tolerates a missing
 * mill. Requests that have no target here go to optional callbacks or to the replaced cue.
 */
#include "screens/MachineScreenLinks.h"

#include "core/MachineDataTest.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/MachineView.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

// Index of the looms in both the top bar and the view's machine lists; other machines are filed
// under 0.
constexpr int kLoomKind = 1;

// Numbers count from 1 while the vector counts from 0: loom 3 is looms[2]. Number 0, or 4 in a
// mill of three, gives null.
LoomMachine* Loom(MillObjects* mill, int loomNumber) {
    if (!mill || loomNumber < 1 || loomNumber > static_cast<int>(mill->looms.size())) return nullptr;
    return mill->looms[static_cast<std::size_t>(loomNumber - 1)].get();
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "loom_2" passes and "old_loom_2" does not.
bool IsLoomId(const std::string& id) { return id.rfind("loom_", 0) == 0; }

}  // namespace

MachineScreenLinks::MachineScreenLinks(MachineView& view, WorldButtonManager& worldButtonManager,
                                       IMoneyCues* replacedCues)
    : replaced(replacedCues), view_(view), worldButtonManager_(worldButtonManager) {}

// The loom and machine-screen cues are handled here and still passed down the chain, so a cue
// installed earlier (none in the game scene) keeps hearing them.
void MachineScreenLinks::ActivateLoomTopBarEntry() {
    view_.SetActiveImage(kLoomKind);
    if (replaced) replaced->ActivateLoomTopBarEntry();
}

void MachineScreenLinks::ShowLoomArrow(int loomNumber, bool shown) {
    if (LoomMachine* loom = Loom(mill, loomNumber); loom && loom->arrow3D) loom->arrow3D->SetActive(shown);
    if (replaced) replaced->ShowLoomArrow(loomNumber, shown);
}

void MachineScreenLinks::ShowLoom3BasePlate() {
    if (LoomMachine* loom = Loom(mill, 3)) loom->ActiveBasePlan();
    if (replaced) replaced->ShowLoom3BasePlate();
}

bool MachineScreenLinks::IsMachineScreenOpen() const {
    return view_.IsOpen() || (replaced && replaced->IsMachineScreenOpen());
}

void MachineScreenLinks::RefreshMachineScreenButtons(const IdleCurrency&) {
    worldButtonManager_.UpdateButtonView();
}

void MachineScreenLinks::ShowPrestigeIcon(bool shown) {
    if (replaced) replaced->ShowPrestigeIcon(shown);
}

void MachineScreenLinks::OpenMachinePanel(const std::string& machineId) { view_.OpenOnMachine(machineId); }

// Other machines need no change here; only a loom makes its top-bar entry active.
void MachineScreenLinks::ShowMachineBought(const std::string& machineId) {
    if (IsLoomId(machineId)) view_.SetActiveImage(kLoomKind);
}

void MachineScreenLinks::ShowMissionButton() {
    if (showMissionButton)
        showMissionButton();
    else
        Log::Info("Machine screen: the mission list button is not in the scene");
}

// The loom's world object is its base, the parent of its base plate.
void MachineScreenLinks::AddToMachineList(const std::string& machineId) {
    // Only a loom found in the mill with a base plate gets a world object here. Without one,
    // selecting the entry leaves the camera where it is. The view ignores an id that it already
    // lists, so repeated calls add nothing.
    MachineView::MachineEntry entry;
    entry.stringId = machineId;
    entry.machines = IsLoomId(machineId) ? Machines::Loom : Machines::Boobin;
    if (mill)
        for (auto& l : mill->looms)
            if (l && l->machineId() == machineId && l->basePlace) entry.object = l->basePlace->Parent();
    entry.validation = view_.ValidationFor ? view_.ValidationFor(machineId) : nullptr;
    view_.AddToMachineList(entry.machines == Machines::Loom ? kLoomKind : 0, entry);
}

void MachineScreenLinks::ShowNotice(const std::string& text) {
    if (showNotice) showNotice(text);
}

bool MachineScreenLinks::IsMachineViewOpen() const { return view_.IsOpen(); }

// Back from the manager panel: the manager's picture as it is now.
void MachineScreenLinks::RefreshMachineViewManager(MachineWorkerManager& manager) {
    // With no current machine the manager button is treated as locked. The null last argument also
    // clears the view's trolly manager.
    const MachineDataTest* m = worldButtonManager_.currentCleaningMachine;
    view_.SetManagerData(m && m->isUnLock, &manager, nullptr);
}

}  // namespace lw
