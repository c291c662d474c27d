/*
 * Sows one plot per round as a chain of callbacks: the walking tween ends in the arrival step, a
 * delayed call ends in the sowing step, and a scheduled call hands control back to the owner for
 * the next plot. Each step looks the plot up again through the current index, so index and
 * growCottons must stay as they are until the round ends.
 */
#include "production/SeedingWorker.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "currency/CurrencyConvertor.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/ui/Text.h"
#include "production/GrowCotton.h"
#include "production/SeederManager.h"
#include "production/WorkerMotion.h"

namespace lw {

SeedingWorker::SeedingWorker(GameManager& manager, SeederManager& owner, Node* body, Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      owner_(owner),
      body_(body),
      animator_(std::move(animator)) {
    if (!instance) instance = this;
}

SeedingWorker::~SeedingWorker() {
    // The pending callbacks capture this, so they are cancelled before the members go. The walk is
    // keyed by the body and needs its own kill.
    runtime_.scheduler.CancelOwner(this);
    runtime_.tweens.Kill(this);
    if (body_) runtime_.tweens.Kill(body_);
    if (instance == this) instance = nullptr;
}

GrowCotton* SeedingWorker::Plot() const {
    return index >= 0 && index < static_cast<int>(growCottons.size())
               ? growCottons[static_cast<std::size_t>(index)]
               : nullptr;
}

void SeedingWorker::Play(const std::string& state) {
    if (animator_.HasState(state)) animator_.Play(state);
}

void SeedingWorker::Update(float dt) { animator_.Update(dt); }

void SeedingWorker::MovePlayer() {
    GrowCotton* plot = Plot();
    if (!plot || plot->cottonPlantState != CottonPlantState::ReadyForSeeding) {
        isStart = false;
        return;
    }
    workerState = WorkerState::Working;
    TweenService& tweens = runtime_.tweens;
    Play(walkAnimationName);
    if (!body_) {
        OnArrived();
        return;
    }
    tweens.Kill(body_);
    const Vec3 target = plot->Position();
    WorkerMotion::FaceTowards(*body_, target);
    DOMove(tweens, body_, target + Vec3(kSowOffsetX, 0.0f, 0.0f), MOVEMENT_SPEED)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { OnArrived(); });
}

void SeedingWorker::OnArrived() {
    GrowCotton* plot = Plot();
    if (!plot) return;
    if (body_) WorkerMotion::FaceTowards(*body_, plot->Position());
    Play(plantingAnimationName);
    // The plot is marked and saved only once the sower stands there; during the walk it still
    // reads ReadyForSeeding.
    plot->cottonPlantState = CottonPlantState::Seeding;
    plot->SaveData();
    runtime_.tweens.DelayedCall(this, processingTime, [this] { Sown(); });
}

void SeedingWorker::Sown() {
    GrowCotton* plot = Plot();
    if (!plot) return;
    plot->EnableCottonPlant();
    plot->StartGrow();
    workerState = WorkerState::Standing;
    // seederIncome acts as a rate per minute: a rate of 120 with 7 seconds of sowing pays 120 * 7
    // / 60 = 14.
    const IdleCurrency pay =
        manager_.Database().gameData.viruradOdiData.farmData.seeder.seederIncome * processingTime / 60.0f;
    manager_.Gameplay().AddIncome(pay);
    manager_.Gameplay().CountEarning(pay);
    manager_.ShowParticle(
        ParticleTypes::WorkerRewardEffect, plot->particleHolder, nullptr, [pay](Text* text) {
            if (text)
                text->text =
                    "+" + CurrencyConvertor::FormatNumberCurrency(static_cast<long double>(pay.RealValue()));
        });
    Play(idleAnimationName);
    // workerState is already Standing by now, so the owner finds this sower free when the call
    // runs.
    runtime_.scheduler.After(this, kNextPlotDelay, [this] { owner_.StartWorking(); });
}

}  // namespace lw
