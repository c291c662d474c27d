/*
 * Runs one collector's job as a chain of tween callbacks: MovePlayer walks the body to the plot,
 * OnArrived starts the picking, PickBud restarts itself until the bucket is full, and EmptyBucket
 * delivers the bundle and the pay. The storage update at the end may hand this same collector its
 * next job at once; otherwise the scheduled WalkHome follows. CropPlayerManager reads workerState
 * to decide who is free, so the state has to be right before the owner is called.
 */
#include "production/CollectCotton.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/ui/Text.h"
#include "production/CropPlayerManager.h"
#include "production/GrowCotton.h"
#include "production/WorkerMotion.h"
#include "services/HapticTouchManager.h"

namespace lw {

CollectCotton::CollectCotton(GameManager& manager, CropPlayerManager& owner, Node* body, Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      owner_(owner),
      body_(body),
      animator_(std::move(animator)) {}

CollectCotton::~CollectCotton() {
    // The callbacks capture this, so they must be gone before the members are. Tweens are filed
    // under two keys: the picking and bucket timers under this, the walks under body_.
    runtime_.scheduler.CancelOwner(this);
    runtime_.tweens.Kill(this);
    if (body_) runtime_.tweens.Kill(body_);
}

GrowCotton* CollectCotton::Plot() const {
    return index >= 0 && index < static_cast<int>(cottonCrops.size())
               ? cottonCrops[static_cast<std::size_t>(index)]
               : nullptr;
}

void CollectCotton::Play(const std::string& state) {
    if (animator_.HasState(state)) animator_.Play(state);
}

void CollectCotton::Update(float dt) { animator_.Update(dt); }

bool CollectCotton::IsWalkHomePending() const { return runtime_.scheduler.IsPending(walkHome_); }

void CollectCotton::MovePlayer() {
    GrowCotton* plot = Plot();
    if (!plot || plot->cottonPlantState != CottonPlantState::ReadyForCollect) return;
    TweenService& tweens = runtime_.tweens;
    workerState = WorkerState::Working;
    // Without this cancel, the walk home scheduled after the last bundle would fire in the middle
    // of the new job.
    runtime_.scheduler.Cancel(walkHome_);
    plot->isReserv = true;
    // Touches at most the first two plant models, fewer if the plot has fewer, and skips null
    // entries.
    for (int stage = 0; stage < 2 && stage < static_cast<int>(plot->cottonPlants.size()); ++stage)
        if (Node* model = plot->cottonPlants[static_cast<std::size_t>(stage)]) model->SetActive(false);
    Play(walkAnimationName);
    bucketFill = 0.0f;
    if (!body_) return;
    tweens.Kill(body_);
    const Vec3 target = plot->Position();
    WorkerMotion::FaceTowards(*body_, target);
    DOMove(tweens, body_, {target.x + kPickOffsetX, kGroundY, target.z}, MOVEMENT_SPEED)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { OnArrived(); });
}

void CollectCotton::OnArrived() {
    if (GrowCotton* plot = Plot()) WorkerMotion::FaceTowards(*body_, plot->Position());
    cottonIndex = 0;
    PickBud();
}

void CollectCotton::PickBud() {
    if (pickingParticle) pickingParticle->SetActive(true);
    Play(pluckAnimationName);
    // The tween is only a timer: its setter does nothing and the work sits in OnComplete.
    // COTTON_PLUCK_TIME is read again for each bud, so a new value applies from the next bud, even
    // halfway through a plant.
    runtime_.tweens.Value<float>(this, 0.0f, 1.0f, owner_.COTTON_PLUCK_TIME, [](float) {})
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            GrowCotton* plot = Plot();
            if (plot && cottonIndex < static_cast<int>(plot->cottonBuds.size()))
                if (Node* bud = plot->cottonBuds[static_cast<std::size_t>(cottonIndex)])
                    bud->SetActive(false);
            ++cottonIndex;
            // With kBuds at 5, the second bud gives 2 / 5 * 100 = 40. The cast keeps the division
            // from truncating to 0.
            bucketFill = static_cast<float>(cottonIndex) / GrowCotton::kBuds * 100.0f;
            if (cottonIndex < GrowCotton::kBuds) {
                HapticTouchManager::LightHapticTouch();
                PickBud();
                return;
            }
            if (pickingParticle) pickingParticle->SetActive(false);
            // The reward text and the payment show one amount: the pay as the bundle is finished.
            const IdleCurrency pay = owner_.BundlePay();
            if (plot) {
                plot->DisableCottonPlant();
                manager_.ShowParticle(ParticleTypes::WorkerRewardEffect, plot->particleHolder, nullptr,
                                      [pay](Text* text) {
                                          if (text) text->text = "+" + pay.ToStringInCurrency();
                                      });
            }
            EmptyBucket(pay);
        });
}

void CollectCotton::EmptyBucket(IdleCurrency pay) {
    Play(idleAnimationName);
    runtime_.tweens.Value<float>(this, 100.0f, 0.0f, kEmptySeconds, [this](float v) { bucketFill = v; })
        .SetEase(Ease::Linear)
        .OnComplete([this, pay] {
            // The order matters here. setCurrentStorage(+1) calls StartWorking, which may call
            // MovePlayer on this very collector, so it must already be Standing, its walk home
            // already scheduled so that MovePlayer can cancel it, and its bucket already reset.
            workerState = WorkerState::Standing;
            walkHome_ = runtime_.scheduler.After(this, kWalkHomeDelay, [this] { WalkHome(); });
            bucketFill = 0.0f;
            owner_.cottonBundles.Add();
            owner_.setCurrentStorage(+1);
            manager_.Gameplay().AddIncome(pay);
        });
}

void CollectCotton::WalkHome() {
    // StartWorking takes only Standing collectors, so this state keeps new jobs away until the
    // walk has ended.
    workerState = WorkerState::gogingHome;
    if (!body_) return;
    TweenService& tweens = runtime_.tweens;
    WorkerMotion::FaceTowards(*body_, lookAtPoint);
    Play(walkAnimationName);
    // standingPoint is a local position, hence the local move; the turn above uses lookAtPoint
    // because FaceTowards is given world positions.
    DOLocalMove(tweens, body_, standingPoint, MOVEMENT_SPEED)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] {
            Play(idleAnimationName);
            body_->SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
            workerState = WorkerState::Standing;
        });
}

}  // namespace lw
