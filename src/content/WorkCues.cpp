/*
 * Animates work bars, machine joints, coins, bubbles and walking figures from one clock reading
 * per update. Machines are polled through the callbacks given to AddMachine, so nothing has to
 * announce a change. The registered nodes are not owned and are used unchecked, so they must
 * outlive the updates. Figures go to Walk, which keeps a record for each between updates.
 */
#include "content/WorkCues.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ModelLibrary.h"
#include "platform/base/Clock.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

constexpr float kSpindleTurnsPerSecond = 1.5f;
constexpr float kCoinTurnsPerSecond = 0.4f;
constexpr float kSwingDegrees = 32.0f;
constexpr float kStrideLength = 1.1f;  // world units of walking per swing of the legs

}  // namespace

void WorkCues::AddMachine(Scene& world, const ModelLibrary& models, Node* base, Vec3 barOffset,
                          std::function<bool()> working, std::function<float()> progress,
                          std::function<Node*()> shownModel) {
    Machine m;
    m.bar = models.Build(world, base, "work_bar", "WorkBar", barOffset);
    m.bar->SetActive(false);
    m.barFill = m.bar->FindChild("Fill");
    m.working = std::move(working);
    m.progress = std::move(progress);
    m.shownModel = std::move(shownModel);
    machines_.push_back(std::move(m));
}

void WorkCues::Update() {
    const float t = static_cast<float>(clock_.Time());
    for (Machine& m : machines_) {
        const bool working = m.working();
        // Progress is asked for just while a cycle runs; an idle machine counts as 0, and stray
        // values are held within 0..1.
        const float progress = std::clamp(working ? m.progress() : 0.0f, 0.0f, 1.0f);
        m.bar->SetActive(working);
        // The floor of 0.02 keeps the fill from being scaled to nothing at the start of a cycle.
        if (m.barFill) m.barFill->SetLocalScale({std::max(0.02f, progress), 1.0f, 1.0f});
        Node* model = m.shownModel();
        if (!model) continue;
        // Spindles must be numbered from 0 without a gap, as the first missing number ends the
        // search. Idle spindles keep their last angle.
        for (std::size_t i = 0;; ++i) {
            Node* spindle = model->FindChild("Spindle" + std::to_string(i));
            if (!spindle) break;
            if (working)
                spindle->SetLocalEulerAngles(
                    {0.0f, std::fmod(t * 360.0f * kSpindleTurnsPerSecond, 360.0f), 0.0f});
        }
        // The resting height is stored when a heddle is first seen, before this code has moved it.
        // Each offset is added to that height and not to the current one, so the motion cannot
        // drift and an idle heddle returns to rest.
        if (Node* heddle = model->FindChild("Heddle")) {
            auto rest =
                std::find_if(rests_.begin(), rests_.end(), [&](const auto& r) { return r.first == heddle; });
            if (rest == rests_.end()) rest = rests_.insert(rests_.end(), {heddle, heddle->LocalPosition().y});
            Vec3 at = heddle->LocalPosition();
            at.y = rest->second + (working ? 0.12f * std::sin(t * 9.0f) : 0.0f);
            heddle->SetLocalPosition(at);
        }
        if (Node* roll = model->FindChild("ClothRoll")) {
            // Girth runs from 0.7 to 1.4, so half a cycle gives 1.05; the roll's length along x
            // stays the same.
            const float girth = 0.7f + 0.7f * progress;
            roll->SetLocalScale({1.0f, girth, girth});
        }
    }
    // The angle comes from the clock alone, so a coin shown again is at once in step with the
    // others: one turn every 2.5 seconds.
    for (Node* coin : spinners_)
        if (coin->IsActive())
            coin->SetLocalEulerAngles({0.0f, std::fmod(t * 360.0f * kCoinTurnsPerSecond, 360.0f), 0.0f});
    for (Bobber& b : bobbers_) {
        // Rest is taken at the first update, not at registration, so a bubble may still be placed
        // in between. Later moves by other code are overwritten while it is shown.
        if (!b.known) {
            b.rest = b.node->LocalPosition();
            b.known = true;
        }
        if (b.node->IsActive())
            b.node->SetLocalPosition(b.rest + Vec3(0.0f, 0.15f * std::sin(t * 3.0f), 0.0f));
    }
    for (Node* crowd : crowds_)
        for (const auto& child : crowd->Children())
            if (child->IsActive() && !child->IsDestroyed() && child->FindChild("LegL")) Walk(*child);
    // Forget figures that are gone (their nodes may be reused by new ones).
    walkers_.erase(std::remove_if(walkers_.begin(), walkers_.end(),
                                  [this](const Walker& w) {
                                      // Compares addresses only: the figure may already be freed,
                                      // so it must not be dereferenced here.
                                      for (Node* crowd : crowds_)
                                          for (const auto& child : crowd->Children())
                                              if (child.get() == w.figure) return false;
                                      return true;
                                  }),
                   walkers_.end());
}

void WorkCues::Walk(Node& figure) {
    auto it =
        std::find_if(walkers_.begin(), walkers_.end(), [&](const Walker& w) { return w.figure == &figure; });
    const Vec3 at = figure.Position();
    // A new figure has no earlier position to measure from, so its limbs first move on a later
    // update.
    if (it == walkers_.end()) {
        walkers_.push_back({&figure, at, 0.0f});
        return;
    }
    const float moved = std::hypot(at.x - it->last.x, at.z - it->last.z);
    it->last = at;
    // Walking swings; standing still eases the limbs back to rest.
    it->phase = moved > 1e-4f ? it->phase + moved / kStrideLength * 6.2831853f : 0.0f;
    // The swing follows distance, not time: 0.275 units walked is a quarter of a stride, a phase
    // of 90 degrees and a full 32 degree swing.
    const float swing = moved > 1e-4f ? kSwingDegrees * std::sin(it->phase) : 0.0f;
    // Equal signs pair each leg with the opposite arm, as in a natural walk.
    const struct {
        const char* joint;
        float sign;
    } limbs[] = {{"LegL", 1.0f}, {"LegR", -1.0f}, {"ArmL", -1.0f}, {"ArmR", 1.0f}};
    for (const auto& limb : limbs)
        if (Node* j = figure.FindChild(limb.joint)) j->SetLocalEulerAngles({limb.sign * swing, 0.0f, 0.0f});
}

}  // namespace lw
