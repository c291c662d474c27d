/*
 * Drives one trolley round its stops: each Move_ method starts a leg through StartLeg, and
 * OnPathComplete looks at which path ended and schedules the loading, unloading or parking that
 * leads to the next leg. Alongside this a countdown routine sets isSleeping, which blocks only the
 * departure from the rest point, so a trolley that falls asleep on the road still brings its load
 * in. The handler's counts of stored and travelling bundles decide whether another trip is
 * worthwhile, and they must be kept in step with every load and unload.
 */
#include "production/CottonFarmTrolleyWorker.h"

#include <algorithm>

#include "core/ActionEvents.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/scene/SpinTire.h"
#include "platform/scene/TireRotate.h"
#include "production/AwakeWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CropPlayerManager.h"
#include "production/ProductionHooks.h"

namespace lw {

CottonFarmTrolleyWorker::CottonFarmTrolleyWorker(GameManager& manager, const ProductionHooks& hooks,
                                                 Node* body, Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks),
      body_(body),
      animator_(std::move(animator)),
      follower_(PathFollowerKind::FarmTrolley, body, this) {}

// Delayed calls, the countdown routine and tweens all reach back into this object, so each service
// has to drop them first. The park turn is filed under body_, not this, and needs its own Kill.
CottonFarmTrolleyWorker::~CottonFarmTrolleyWorker() {
    Runtime& rt = runtime_;
    rt.scheduler.CancelOwner(this);
    rt.routines.StopOwner(this);
    rt.tweens.Kill(this);
    if (body_) rt.tweens.Kill(body_);
}

void CottonFarmTrolleyWorker::AddWheel(std::unique_ptr<TireRotate> wheel) {
    // The raw pointer is taken before the move empties `wheel`. wheels_ owns the wheel, while
    // tireRotates is the plain list handed to SpinTire.
    tireRotates.push_back(wheel.get());
    wheels_.push_back(std::move(wheel));
}

TrollyManagerGrant CottonFarmTrolleyWorker::ManagerGrant() const {
    return manager_.hooks.Managers().TrollyGrant(ManagerSubType::FarmTrolly);
}

void CottonFarmTrolleyWorker::Update() {
    const float dt = runtime_.clock.DeltaTime();
    const TrollyManagerGrant grant = ManagerGrant();
    // An automated line never sleeps: a trolley asleep when its manager arrives (or restored
    // asleep) gets back to work at once.
    if (grant.automate && isSleeping) {
        // AwakePlayer clears isSleeping, so this branch runs once per sleep and not on every
        // frame. It starts no leg itself, which is why the handler is asked for a dispatch
        // afterwards.
        AwakePlayer();
        if (handler) handler->GetIdleTrolly();
    }
    // The grant speeds up only the travel along the path; the animation keeps its normal pace.
    // Being read each frame, a changed grant takes effect at once.
    follower_.Update(dt * grant.speedMultiplier);
    animator_.Update(dt);
}

// --- sleep ----------------------------------------------------------------------------------------

void CottonFarmTrolleyWorker::SetFromSave(GameData& gameData) {
    follower_.SetSpeed(gameData.farmTrollyOrignalSpeed);
    trollyCapacity = gameData.farmTrollyCapacity;
    isSleeping = gameData.isFarmTrollySleep;
    if (body_) body_->SetActive(true);
    if (platform) platform->SetActive(true);
    // Only the sleeping flag is restored, not the time left: an awake trolley starts again with a
    // full countdown, a sleeping one has none running until it is woken.
    if (isSleeping) {
        runtime_.scheduler.After(this, kRestoredSleepDelay, [this] { ActionEvents::WorkerSleep(body_); });
        SetSleeping();
        StopCountDown();
    } else {
        if (awakeWorker) awakeWorker->HideWakeButtonIfNoneSleeping();
        StartCountDown();
    }
}

// Shows the current isSleeping on the particles, the driver and the handler's flag, but never
// changes it, so callers set isSleeping first.
void CottonFarmTrolleyWorker::SetSleeping() {
    if (handler) handler->isTrollySleeping = isSleeping;
    if (sleepParticles) sleepParticles->SetActive(isSleeping);
    if (driverImage)
        if (SpriteVisual* sprite = driverImage->Sprite())
            sprite->sprite = isSleeping ? driverSleepSprite : driverAwakeSprite;
}

void CottonFarmTrolleyWorker::StartCountDown() {
    // Stopping the old routine first keeps a single countdown per trolley; two would both write
    // the fill and could put it to sleep early.
    StopCountDown();
    countDown_ = runtime_.routines.Start(this, CountDown());
}

void CottonFarmTrolleyWorker::StopCountDown() {
    if (countDown_) runtime_.routines.Stop(countDown_);
    countDown_ = 0;
}

bool CottonFarmTrolleyWorker::IsCountingDown() const {
    return countDown_ && runtime_.routines.IsRunning(countDown_);
}

// Runs for one stretch of wakefulness and ends by setting the sleeping flag, here and in the saved
// data. The length is picked once at the start, so a later change to the awake count affects only
// the next countdown.
Routine CottonFarmTrolleyWorker::CountDown() {
    GameData& data = manager_.Database().gameData;
    isSleeping = false;
    data.isFarmTrollySleep = false;
    // The first nap comes soon (the tutorial shows it); once the player has woken the line, the
    // next naps come after the longer stretch.
    const float total =
        static_cast<float>(data.farmForkliftAwakeCount > 0 ? awakeTimeAfterFirstNap : awakeTime);
    float t = total;
    const auto show = [this](float fill) {
        countDownFill = fill;
        if (countDownImage) countDownImage->SetLocalScale({fill, 1.0f, 1.0f});
    };
    show(1.0f);
    while (t > 0.0f) {
        co_await NextFrame{};
        // Automated by its manager: the countdown stays full.
        t = ManagerGrant().automate ? total : t - runtime_.clock.DeltaTime();
        // The fill is the share of time left: 30 s into a 90 s stretch it is 60 / 90, about 0.67.
        // The clamp stops the last frame's overshoot from giving a negative scale, and a zero
        // length gives 0 instead of a division by zero.
        show(total > 0.0f ? std::max(t, 0.0f) / total : 0.0f);
    }
    show(0.0f);
    isSleeping = true;
    data.isFarmTrollySleep = true;
    // Away from the rest point only the flag is set. The trolley finishes its round, and
    // OnPathComplete announces and shows the sleep when it parks.
    if (trollyPlace == TrollyPlace::AtDestination) {
        ActionEvents::WorkerSleep(body_);
        SetSleeping();
    }
}

void CottonFarmTrolleyWorker::AwakePlayer() {
    isSleeping = false;
    manager_.Database().gameData.isFarmTrollySleep = false;
    SetSleeping();
    StartCountDown();
    if (awakeWorker) awakeWorker->RemoveFromList(body_);
}

void CottonFarmTrolleyWorker::MoveOnClick() {
    AwakePlayer();
    if (manager_.Database().tutorialProgress.IsAt(MainTutorialStep::WakeTrolley)) {
        HideArrow();
        hooks_.Tutorial().EndTrollyWakeStep();
        hooks_.Tutorial().AdvanceTutorial();
    }
}

// --- legs -----------------------------------------------------------------------------------------

void CottonFarmTrolleyWorker::StartLeg(SplinePath* path, TrollyPlace place) {
    trollyPlace = place;
    follower_.StartLeg(path);
    if (animator_.HasState(trolleyAnimationName)) animator_.Play(trolleyAnimationName);
    SpinTire::StartRotate(tireRotates);
}

void CottonFarmTrolleyWorker::Move_Destination_Farm() {
    // The one leg that checks for sleep. The others have no such check, because a trolley already
    // under way must be able to finish.
    if (isSleeping || !handler || !handler->IsFactoryStorageAvailable()) return;
    StartLeg(destination_farm_path, TrollyPlace::OnWayDestinationToFarm);
}

void CottonFarmTrolleyWorker::Move_Farm_Storage() {
    StartLeg(farm_storage_path, TrollyPlace::OnWayFarmToStorage);
}

void CottonFarmTrolleyWorker::Move_Storage_Farm() {
    StartLeg(storage_farm_path, TrollyPlace::OnWayStorageToFarm);
}

void CottonFarmTrolleyWorker::Move_Storage_Destination() {
    StartLeg(storage_destination_path, TrollyPlace::OnWayStorageToDestination);
}

void CottonFarmTrolleyWorker::OnPathComplete() {
    if (animator_.HasState(idleAnimationName)) animator_.Play(idleAnimationName);
    SpinTire::StopRotate(tireRotates);
    Scheduler& scheduler = runtime_.scheduler;
    const SplinePath* ended = follower_.Path();
    if (ended == destination_farm_path || ended == storage_farm_path) {
        trollyPlace = TrollyPlace::AtFarm;
        // Both delays count from the arrival, so the bundles are loaded at 0.5 s and the trolley
        // leaves at 1.5 s, whether or not it got a load.
        scheduler.After(this, kLoadDelay, [this] { SetCottonBundles(); });
        scheduler.After(this, kLeaveFarmDelay, [this] {
            // The leg starts first, so trollyPlace already says the trolley has left the farm when
            // the handler looks for another one to send.
            Move_Farm_Storage();
            if (handler) handler->GetIdleTrolly();
        });
    } else if (ended == farm_storage_path) {
        trollyPlace = TrollyPlace::AtStorage;
        // The wait before leaving counts from the unloading.
        scheduler.After(this, kUnloadDelay, [this] {
            SetCottonBundleToFectoryStorage();
            // A sleepy trolley leaves 1 + 2 = 3 s after arriving, straight to its rest point; an
            // awake one decides 1 + 3 = 4 s after arriving.
            if (isSleeping)
                runtime_.scheduler.After(this, kSleepyLeaveDelay, [this] { Move_Storage_Destination(); });
            else
                runtime_.scheduler.After(this, kDecideDelay, [this] { DecideAfterUnload(); });
        });
    } else if (ended == storage_destination_path) {
        trollyPlace = TrollyPlace::AtDestination;
        if (body_) DORotate(runtime_.tweens, body_, Vec3(0.0f, kParkYaw, 0.0f), kParkTurnSeconds);
        if (isSleeping) {
            if (!awakeWorker) Log::Info("Awale worker is null");
            ActionEvents::WorkerSleep(body_);
        }
        // Called for an awake trolley too, so the particles and driver image match the flag at
        // each parking.
        SetSleeping();
        if (manager_.Database().tutorialProgress.IsAt(MainTutorialStep::TrolleyRests))
            hooks_.Tutorial().AdvanceTutorial();
    }
}

// Chooses between another round and parking. With room in the factory storage, an idle trolley is
// sent in place of this one; with none idle, this one returns directly to the farm if the handler
// allows the move and bundles are available. In all other cases it parks, for example with
// capacity 12, 8 stored and 4 on the way, where the remaining room is 0.
void CottonFarmTrolleyWorker::DecideAfterUnload() {
    if (!handler) {
        Move_Storage_Destination();
        return;
    }
    const bool room = handler->GetRemainingStorage() != 0;
    if (room && handler->IsAnyTrollyIdle()) {
        Move_Storage_Destination();
        handler->GetIdleTrolly();
    } else if (room && handler->CheckForMove() && handler->GetCottonBundleAvailed()) {
        Move_Storage_Farm();
    } else {
        Move_Storage_Destination();
    }
}

// --- loads ----------------------------------------------------------------------------------------

void CottonFarmTrolleyWorker::SetCottonBundles() {
    if (!handler) return;
    // Counted now: a count taken at dispatch may include bundles another trolley has taken since,
    // and a trolley must never carry bundles the farm storage did not hold.
    handler->GetCottonBundleAvailed();
    const int capacity = trollyCapacity + ManagerGrant().capacity;
    // The tightest of three limits wins: a capacity of 3 plus a grant of 2 makes 5, but with room
    // for 4 and 6 bundles at the farm, 4 are loaded. The outer max turns a negative remainder into
    // an empty load.
    const int n =
        std::max(0, std::min({capacity, handler->GetRemainingStorage(), handler->cottonBundlesCount}));
    if (n > 0) {
        // Books the room in the factory storage while the load travels, so other trolleys do not
        // count on it. The same number has to be given back at unloading.
        handler->OnWayCottonBundleCount(n);
        trollyCottonBundleCount = n;
        // RemoveStorage takes one bundle per call, and each call may send a collector to refill
        // the freed place.
        for (int i = 0; i < n; ++i)
            if (cropPlayerManager) cropPlayerManager->RemoveStorage();
    }
    TrolleyCottonBundleActive(true, n);
}

void CottonFarmTrolleyWorker::SetCottonBundleToFectoryStorage() {
    // The negative value turns bundles on the way into stored ones. Clearing the count afterwards
    // means a repeated call unloads nothing more.
    if (handler) handler->OnWayCottonBundleCount(-trollyCottonBundleCount);
    trollyCottonBundleCount = 0;
    TrolleyCottonBundleActive(false, 0);
}

void CottonFarmTrolleyWorker::TrolleyCottonBundleActive(bool isActive, int count) {
    // Places below `count` are shown and the rest hidden, so a count of 2 lights places 0 and 1. A
    // load larger than the number of places simply shows them all.
    for (std::size_t i = 0; i < trolleyCottonBundles.size(); ++i)
        if (Node* bundle = trolleyCottonBundles[i])
            bundle->SetActive(isActive && static_cast<int>(i) < count);
}

void CottonFarmTrolleyWorker::ShowParticleEffect() {
    manager_.ShowParticle(ParticleTypes::MachineUpgradeEffect, particleHolder, nullptr);
}

// Only shows the arrow; MoveOnClick hides it once the wake step of the tutorial is done.
void CottonFarmTrolleyWorker::StartAnimating() {
    if (arrowObj) arrowObj->SetActive(true);
}

void CottonFarmTrolleyWorker::HideArrow() {
    if (arrowObj) arrowObj->SetActive(false);
}

}  // namespace lw
