#pragma once
#include <array>
#include <string>

#include "platform/scene/Animator.h"

namespace lw {

class Node;

// The three level models of a bobbin machine or a loom: for each level 1..3 the node shown, its
// animation player and the work state that player runs. Any level outside 1..3 reads as none and
// changes nothing. Owned by its machine; the nodes belong to the scene.
class MachineLevelModels {
public:
    static constexpr int kLevels = 3;

    void Set(int level, Node* model, Animator animator, std::string workState);
    // Null for a level without a model or outside 1..3.
    Node* Model(int level) const;
    // The animation player of level 1..3 (the caller checks the level).
    Animator& ModelAnimator(int level) { return animators_[Slot(level)]; }
    const Animator& ModelAnimator(int level) const { return animators_[Slot(level)]; }
    // "Work" until a scene sets another; a level outside 1..3 gives the first level's.
    const std::string& WorkState(int level) const;
    // 1..3 for the first model shown, 0 when none is shown.
    int ShownLevel() const;
    Node* ShownModel() const { return Model(ShownLevel()); }
    // Shows only the model of `level` (1..3); any other value changes nothing.
    void ShowOnly(int level);
    void HideAll();
    // How far the shown model is through its work clip (0..1); 0 when none is shown or it is idle.
    float WorkProgress() const;
    // Advances the shown models' players.
    void Update(float dt);

private:
    static std::size_t Slot(int level) { return static_cast<std::size_t>(level - 1); }
    static bool Valid(int level) { return level >= 1 && level <= kLevels; }

    std::array<Node*, kLevels> models_{};
    std::array<Animator, kLevels> animators_;
    std::array<std::string, kLevels> workStates_{"Work", "Work", "Work"};
};

}  // namespace lw
