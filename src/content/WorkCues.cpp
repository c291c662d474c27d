/*
 * Per-frame motion for machines, coins, bobbing nodes and walking figures, all driven from Update.
 * Machines supply callbacks for their state and shown model, while figures are found among the
 * children of the crowds. Turning and bobbing are computed from the clock's time, so they do not
 * drift with frame rate; leg swing instead follows the distance each figure has moved since the
 * previous call.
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

// Update calls working and shownModel without testing them for emptiness, and progress only while
// working returns true, so whatever they capture must outlive the updates. The bar starts hidden
// until Update finds the machine working.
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

// Looks the model's moving parts up by name once and then reuses them by the model's address. The
// heddle's rest height is read at that first lookup, before Update displaces it; reading it later
// would take a displaced height as rest.
WorkCues::ModelParts& WorkCues::PartsOf(Node& model) {
    for (ModelParts& parts : models_)
        if (parts.model == &model) return parts;
    ModelParts parts{&model, {}, model.FindChild("Heddle"), 0.0f, model.FindChild("ClothRoll")};
    // Spindles must be numbered from 0 without gaps: with Spindle0, Spindle1 and Spindle3, only
    // the first two turn.
    for (std::size_t i = 0;; ++i) {
        Node* spindle = model.FindChild("Spindle" + std::to_string(i));
        if (!spindle) break;
        parts.spindles.push_back(spindle);
    }
    if (parts.heddle) parts.heddleRest = parts.heddle->LocalPosition().y;
    return models_.emplace_back(std::move(parts));
}

void WorkCues::Update() {
    const float t = static_cast<float>(clock_.Time());
    // The angle is wrapped to one turn: at t = 1 it is 540 degrees, which becomes 180.
    const Quat spindleTurn =
        EulerToQuat({0.0f, std::fmod(t * 360.0f * kSpindleTurnsPerSecond, 360.0f), 0.0f});
    for (Machine& m : machines_) {
        const bool working = m.working();
        const float progress = std::clamp(working ? m.progress() : 0.0f, 0.0f, 1.0f);
        m.bar->SetActive(working);
        // The floor of 0.02 keeps a sliver of fill at zero progress and avoids a zero scale.
        if (m.barFill) m.barFill->SetLocalScale({std::max(0.02f, progress), 1.0f, 1.0f});
        Node* model = m.shownModel();
        if (!model) continue;
        const ModelParts& parts = PartsOf(*model);
        // Idle spindles keep their last angle, whereas the heddle below returns to its rest
        // height.
        if (working)
            for (Node* spindle : parts.spindles) spindle->SetLocalRotation(spindleTurn);
        if (parts.heddle) {
            Vec3 at = parts.heddle->LocalPosition();
            at.y = parts.heddleRest + (working ? 0.12f * std::sin(t * 9.0f) : 0.0f);
            parts.heddle->SetLocalPosition(at);
        }
        if (parts.roll) {
            // Progress 0 gives 0.7, 0.5 gives 1.05 and 1 gives 1.4; an idle machine counts as 0,
            // so its roll is thin.
            const float girth = 0.7f + 0.7f * progress;
            parts.roll->SetLocalScale({1.0f, girth, girth});
        }
    }
    const Quat coinTurn = EulerToQuat({0.0f, std::fmod(t * 360.0f * kCoinTurnsPerSecond, 360.0f), 0.0f});
    for (Node* coin : spinners_)
        if (coin->IsActive()) coin->SetLocalRotation(coinTurn);
    for (Bobber& b : bobbers_) {
        // Rest is taken at the first update, and later offsets are added to it rather than to the
        // current position, so they never accumulate.
        if (!b.known) {
            b.rest = b.node->LocalPosition();
            b.known = true;
        }
        if (b.node->IsActive())
            b.node->SetLocalPosition(b.rest + Vec3(0.0f, 0.15f * std::sin(t * 3.0f), 0.0f));
    }
    for (Node* crowd : crowds_) {
        // One world matrix a crowd: its figures' places are its own transform of their local ones.
        const glm::mat4 toWorld = crowd->WorldMatrix();
        for (const auto& child : crowd->Children())
            if (child->IsActive() && !child->IsDestroyed())
                Walk(*child, Vec3(toWorld * Vec4(child->LocalPosition(), 1.0f)));
    }
    // Forget figures that are gone (their nodes may be reused by new ones).
    walkers_.erase(std::remove_if(walkers_.begin(), walkers_.end(),
                                  [this](const Walker& w) {
                                      // Inactive figures still listed under a crowd keep their
                                      // entry.
                                      for (Node* crowd : crowds_)
                                          for (const auto& child : crowd->Children())
                                              if (child.get() == w.figure) return false;
                                      return true;
                                  }),
                   walkers_.end());
}

// Takes a world position, so a figure carried by its moving crowd also swings its limbs. Height is
// ignored.
void WorkCues::Walk(Node& figure, Vec3 at) {
    auto it =
        std::find_if(walkers_.begin(), walkers_.end(), [&](const Walker& w) { return w.figure == &figure; });
    if (it == walkers_.end()) {
        // Only figures with legs walk; a node without them is looked at again next frame, as it
        // may get its joints later.
        if (!figure.FindChild("LegL")) return;
        // The first sighting only records the position, as there is no earlier one to measure
        // from. Resting starts false so that the first still frame writes the rest pose once.
        walkers_.push_back({&figure,
                            at,
                            0.0f,
                            {figure.FindChild("LegL"), figure.FindChild("LegR"), figure.FindChild("ArmL"),
                             figure.FindChild("ArmR")},
                            false});
        return;
    }
    const float moved = std::hypot(at.x - it->last.x, at.z - it->last.z);
    // Moving 0.11 units adds a tenth of a cycle, about 0.63 radians; from rest that swings the
    // limbs about 18.8 degrees.
    it->last = at;
    // Walking swings; standing still eases the limbs back to rest.
    it->phase = moved > 1e-4f ? it->phase + moved / kStrideLength * 6.2831853f : 0.0f;
    const float swing = moved > 1e-4f ? kSwingDegrees * std::sin(it->phase) : 0.0f;
    if (moved <= 1e-4f && it->resting) return;  // still standing: its limbs are at rest already
    it->resting = moved <= 1e-4f;
    const Quat forward = EulerToQuat({swing, 0.0f, 0.0f});
    const Quat back = EulerToQuat({-swing, 0.0f, 0.0f});
    // Each arm swings with the opposite leg.
    const std::array<Quat, 4> turns{forward, back, back, forward};  // LegL, LegR, ArmL, ArmR
    for (std::size_t i = 0; i < it->limbs.size(); ++i)
        if (it->limbs[i]) it->limbs[i]->SetLocalRotation(turns[i]);
}

}  // namespace lw
