/*
 * Maps levels 1..3 to array slots 0..2 and reads from the nodes' own active flags which model is
 * on show. No shown level is stored, so switching a node elsewhere also changes what WorkProgress
 * and Update act on.
 */
#include "production/MachineLevelModels.h"

#include "platform/scene/Node.h"

namespace lw {

void MachineLevelModels::Set(int level, Node* model, Animator animator, std::string workState) {
    if (!Valid(level)) return;
    models_[Slot(level)] = model;
    animators_[Slot(level)] = std::move(animator);
    workStates_[Slot(level)] = std::move(workState);
}

Node* MachineLevelModels::Model(int level) const { return Valid(level) ? models_[Slot(level)] : nullptr; }

const std::string& MachineLevelModels::WorkState(int level) const {
    // A reference needs a real string behind it, so slot 0 answers for a bad level.
    return workStates_[Valid(level) ? Slot(level) : 0];
}

int MachineLevelModels::ShownLevel() const {
    for (int level = 1; level <= kLevels; ++level)
        if (Node* model = Model(level); model && model->IsActive()) return level;
    return 0;
}

void MachineLevelModels::ShowOnly(int level) {
    // Without this check, level 4 would match no model and hide all three.
    if (!Valid(level)) return;
    for (int l = 1; l <= kLevels; ++l)
        if (Node* model = Model(l)) model->SetActive(l == level);
}

void MachineLevelModels::HideAll() {
    for (Node* model : models_)
        if (model) model->SetActive(false);
}

float MachineLevelModels::WorkProgress() const {
    const int level = ShownLevel();
    // ModelAnimator does not check its level, and level 0 would index outside the array.
    if (level < 1) return 0.0f;
    const Animator& a = ModelAnimator(level);
    return a.IsInState(WorkState(level)) ? a.NormalizedTime() : 0.0f;
}

void MachineLevelModels::Update(float dt) {
    for (int level = 1; level <= kLevels; ++level)
        if (Node* model = Model(level); model && model->IsActive()) ModelAnimator(level).Update(dt);
}

}  // namespace lw
