#include "content/WorldTapsBuilder.h"

#include <string>
#include <vector>

#include "content/EconomyBuilder.h"
#include "content/GameScene.h"
#include "content/MillBuilder.h"
#include "content/ScreenBuilder.h"
#include "core/StationTable.h"
#include "economy/EconomyObjects.h"
#include "economy/UpgradeRecordSet.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "production/BobbinMachineManager.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/ClickOnObject.h"
#include "screens/MachineView.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"
#include "screens/WorldTapInput.h"

namespace lw {
namespace {

constexpr Machines kLastKind = Machines::StatisitcsArea;

// The kind a node's kind text names; false for a text that names none, and for a manager figure
// (None), which needs its manager and is made with it.
bool KindOf(const std::string& text, Machines& kind) {
    if (text.empty()) return false;
    for (int i = 0; i <= static_cast<int>(kLastKind); ++i) {
        const auto k = static_cast<Machines>(i);
        if (k != Machines::None && text == WorldButtonManager::MachinesName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

bool IsAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

// The machine a bobbin-machine or loom tap area belongs to: its id and its world object.
struct Owner {
    std::string id;
    Node* object = nullptr;
};

Owner MachineOwner(const Node& node, Machines kind, MillObjects* mill) {
    if (mill && kind == Machines::Boobin) {
        for (auto& b : mill->bobbinMachines)
            if (b && IsAncestor(b->machineObject, &node)) return {b->machineId(), b->machineObject};
    }
    if (mill && kind == Machines::Loom) {
        for (auto& l : mill->looms) {
            Node* base = l && l->basePlace ? l->basePlace->Parent() : nullptr;
            if (base && IsAncestor(base, &node)) return {l->machineId(), base};
        }
    }
    // The factory's stand-in of the first bobbin machine (hidden once the mill is built).
    if (kind == Machines::Boobin) return {StationTable::Key(StationId::bobbin_1), nullptr};
    return {};
}

// Where a machine stands on the machine screen: its place in its kind's list, or the place it
// takes when it joins the list later (loom 3).
int PlaceInList(const MachineView* view, int kind, const std::string& id) {
    if (!view || kind < 0 || kind >= static_cast<int>(view->machineListsData.size())) return 0;
    const auto& list = view->machineListsData[static_cast<std::size_t>(kind)];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].stringId == id) return static_cast<int>(i);
    return static_cast<int>(list.size());
}

void Collect(Node& node, std::vector<Node*>& out) {
    Machines kind = Machines::None;
    if (KindOf(node.kind, kind)) out.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, out);
}

}  // namespace

void BuildWorldTaps(GameScene& scene) {
    ScreenObjects* screens = FindScreenObjects(scene);
    if (!screens || !screens->worldTapInput || !scene.world) return;
    MillObjects* mill = FindMillObjects(scene);
    EconomyObjects* economy = FindEconomyObjects(scene);
    UpgradeRecordSet* records = economy ? economy->upgradeRecords.get() : nullptr;
    const MachineView* view =
        screens->worldButtonManager ? screens->worldButtonManager->machineView : nullptr;

    std::vector<Node*> nodes;
    Collect(*scene.world->Root(), nodes);
    for (Node* node : nodes) {
        if (screens->worldTapInput->TargetOf(*node)) continue;
        Machines kind = Machines::None;
        KindOf(node->kind, kind);
        const bool machine = kind == Machines::Boobin || kind == Machines::Loom;
        const Owner owner = machine ? MachineOwner(*node, kind, mill) : Owner{};
        ClickOnObject& target = screens->AddTapTarget(*node, kind, owner.id);
        if (!machine) continue;
        target.baseValidation = records ? records->ForMachine(owner.id) : nullptr;
        target.mainIndex = kind == Machines::Loom ? 1 : 0;
        target.subIndex = PlaceInList(view, target.mainIndex, owner.id);
        target.lookAtObject = owner.object;
    }
}

}  // namespace lw
