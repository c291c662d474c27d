#pragma once
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "platform/base/Math.h"

namespace lw {

class Clock;
class ModelLibrary;
class Node;
class Scene;

// How the world shows its work, read from the stations' state and never changing it: a work bar
// fills over each machine while a cycle runs; the shown level model's moving joints run with it
// (bobbin spindles turn, a loom's heddle rises and falls and its cloth roll grows through the
// cycle); the waiting-money coins spin and the sleeping bubbles bob; the small people under the
// watched nodes swing their arms and legs while they walk. A model's parts and a figure's joints
// are found once, and a turn many nodes share is worked out once a frame. Owned by the mill's
// objects; a behaviour of the game scene.
class WorkCues : public Behaviour {
public:
    // One machine: its base node (the bar stands over it), whether a cycle runs and how far (0..1),
    // and the level model shown now (null when none).
    struct Machine {
        Node* bar = nullptr;
        Node* barFill = nullptr;
        std::function<bool()> working;
        std::function<float()> progress;
        std::function<Node*()> shownModel;
    };

    explicit WorkCues(const Clock& clock) : clock_(clock) {}

    // Puts a hidden work bar over `base` at `barOffset` and follows the machine.
    void AddMachine(Scene& world, const ModelLibrary& models, Node* base, Vec3 barOffset,
                    std::function<bool()> working, std::function<float()> progress,
                    std::function<Node*()> shownModel);
    // A cue that turns (coins) or bobs (bubbles) while it is shown.
    void AddSpinner(Node* node) { spinners_.push_back(node); }
    void AddBobber(Node* node) { bobbers_.push_back({node, Vec3(0.0f), false}); }
    // The figures among `parent`'s children (those with LegL, LegR, ArmL, ArmR joints) walk.
    void WatchFigures(Node* parent) { crowds_.push_back(parent); }

    void Update() override;

private:
    struct Bobber {
        Node* node;
        Vec3 rest;
        bool known;
    };
    // A walking figure and its four joints, found once (LegL, LegR, ArmL, ArmR; null when absent).
    struct Walker {
        const Node* figure;
        Vec3 last;
        float phase;
        std::array<Node*, 4> limbs;
        bool resting;  // its limbs were put back at rest and it has not moved since
    };
    // A level model's moving parts, found the first time the model is shown.
    struct ModelParts {
        const Node* model;
        std::vector<Node*> spindles;
        Node* heddle;
        float heddleRest;  // its height at rest
        Node* roll;
    };
    void Walk(Node& figure, Vec3 at);
    ModelParts& PartsOf(Node& model);

    const Clock& clock_;
    std::vector<Machine> machines_;
    std::vector<Node*> spinners_;
    std::vector<Bobber> bobbers_;
    std::vector<Node*> crowds_;
    std::vector<Walker> walkers_;
    std::vector<ModelParts> models_;
};

}  // namespace lw
