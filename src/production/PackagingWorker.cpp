/*
 * Runs a worker that carries cloth from the warehouse to the packaging area, leg by leg, and naps
 * when its countdown runs out. StartLeg sets it off, OnPathComplete chooses the next step from the
 * path just ended, and LoadTrolly and UnLoadTrolly each wait, move the cloth and start the
 * following leg. Trips and sleep meet in workerAt and isAwake_: the countdown may clear isAwake_
 * on the road, but the worker finishes its trip and goes to sleep at its rest place.
 */
#include "production/PackagingWorker.h"

#include <algorithm>

#include "core/ActionEvents.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "production/AwakeWorker.h"
#include "production/MillHooks.h"
#include "production/WhiteClothStorage.h"
#include "services/AnalyticsEvents.h"

namespace lw {

PackagingWorker::PackagingWorker(GameManager& manager, const MillHooks& hooks, Node* body, Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks),
      rig_(manager.GetRuntime(), PathFollowerKind::PackagingWorker, body, this, std::move(animator)) {}

// Pending tasks and the countdown hold a pointer to this worker, so they are stopped here. The
// arrow's endless tweens belong to the node instead and need their own Kill.
PackagingWorker::~PackagingWorker() {
    Runtime& rt = runtime_;
    rt.scheduler.CancelOwner(this);
    rt.routines.StopOwner(this);
    if (arrowObj) rt.tweens.Kill(arrowObj);
}

TrollyManagerGrant PackagingWorker::ManagerGrant() const {
    return manager_.hooks.Managers().TrollyGrant(ManagerSubType::PackagingTrolly);
}

void PackagingWorker::Update() {
    const TrollyManagerGrant grant = ManagerGrant();
    // An automated line never sleeps: asleep when its manager arrives (or restored asleep), the
    // worker gets back to work at once. Before its first countdown it is not asleep but unused.
    if (grant.automate && !isAwake_ &&
        manager_.Database().gameData.isPackagingWorkerStartSleepCountDownFirstTime)
        AwakePlayer();
    // The multiplier stretches the rig's time step: at 2, a frame of 0.02 s counts as 0.04 s. The
    // countdown reads the plain clock, so a faster worker does not tire sooner.
    rig_.Update(manager_.GetRuntime().clock.DeltaTime() * grant.speedMultiplier);
}

void PackagingWorker::SetClothHolder(std::vector<Node*> pieces) {
    clothHolder = std::move(pieces);
    capacity = static_cast<int>(clothHolder.size());
}

// Keeps the member and the GameData flag equal; SetFromSave reads the flag back.
void PackagingWorker::SetAwake(bool awake) {
    isAwake_ = awake;
    manager_.Database().gameData.isPackagingWorkerAwake = awake;
}

bool PackagingWorker::WarehouseHasCloth() const {
    return whiteClothStorage && whiteClothStorage->currentStorage > 0;
}

void PackagingWorker::ShowLoad() {
    // With 2 on board and 5 pieces, pieces 0 and 1 show and the rest hide. A load above the number
    // of pieces shows them all.
    for (std::size_t i = 0; i < clothHolder.size(); ++i)
        if (Node* piece = clothHolder[i]) piece->SetActive(static_cast<int>(i) < currentStorage);
}

// --- sleep ---------------------------------------------------------------------------------------

void PackagingWorker::SetSleeping() {
    if (isAwake_) {
        if (sleepingCanvas) sleepingCanvas->SetActive(true);
        if (sleepParticles) sleepParticles->SetActive(false);
    } else {
        if (sleepParticles) sleepParticles->SetActive(true);
    }
    if (driverImage)
        if (SpriteVisual* sprite = driverImage->Sprite())
            sprite->sprite = isAwake_ ? driverAwakeSprite : driverSleepSprite;
    if (isAwake_) return;
    IMillTutorial& tutorial = hooks_.Tutorial();
    const TutorialStatus status = tutorial.PackagingTutorialStatus();
    if (status == TutorialStatus::Completed) return;
    // The screen opens just on the step out of notReadyForStart with no panel open, so a nap that
    // finds a later status does not bring it up again. Behind an open panel only the status
    // changes.
    if (tutorial.IsAnyPanelOpen()) {
        tutorial.SetPackagingTutorialStatus(TutorialStatus::awaitForStart);
    } else if (status == TutorialStatus::notReadyForStart) {
        tutorial.SetPackagingTutorialStatus(TutorialStatus::awaitForStart);
        tutorial.ShowWhiteClothTutorialScreen();
    }
}

void PackagingWorker::StartCountDown() {
    // Two countdowns at once would let the older one put a freshly woken worker to sleep early.
    if (countDown_) manager_.GetRuntime().routines.Stop(countDown_);
    countDown_ = manager_.GetRuntime().routines.Start(this, CountDown());
}

bool PackagingWorker::IsCountingDown() const {
    return countDown_ && manager_.GetRuntime().routines.IsRunning(countDown_);
}

Routine PackagingWorker::CountDown() {
    SetAwake(true);
    // The first nap comes soon (the tutorial shows it); once the player has woken the line, the
    // next naps come after the longer stretch.
    const float total = static_cast<float>(
        manager_.Database().gameData.packagingWorkerAwakeCount > 0 ? awakeTimeAfterFirstNap : awakeTime);
    float t = total;
    const auto show = [this](float fill) {
        countDownFill = fill;
        if (countDownImage) countDownImage->SetLocalScale({fill, 1.0f, 1.0f});
    };
    show(1.0f);
    while (t > 0.0f) {
        co_await NextFrame{};
        // Automated by its manager: the countdown stays full.
        t = ManagerGrant().automate ? total : t - manager_.GetRuntime().clock.DeltaTime();
        // With a total of 120 and 30 left the fill is 0.25. The last frame can take t below zero,
        // hence the clamp.
        show(total > 0.0f ? std::max(t, 0.0f) / total : 0.0f);
    }
    show(0.0f);
    SetAwake(false);
    // Away from its rest place the worker only loses the awake flag here; OnPathComplete raises
    // the event and calls SetSleeping when it gets back.
    if (workerAt == WorkerAt::Destination) {
        ActionEvents::WorkerSleep(Body());
        SetSleeping();
    }
}

void PackagingWorker::SetFromSave() {
    Log::Info("Get Data From DataBase");
    isAwake_ = manager_.Database().gameData.isPackagingWorkerAwake;
    if (!isAwake_) {
        SetSleeping();
        manager_.GetRuntime().scheduler.After(this, kRestoredSleepDelay,
                                              [this] { ActionEvents::WorkerSleep(Body()); });
    } else {
        if (awakeWorker) awakeWorker->HideWakeButtonIfNoneSleeping();
        // The countdown begins at its full length again, however much was left before the load.
        StartCountDown();
    }
}

// On the road a worker counts as awake even after its countdown has ended, so WakeOnTap turns the
// tap down until it is back at rest.
bool PackagingWorker::CheckIsAwake() const { return workerAt != WorkerAt::Destination || isAwake_; }

// SetAwake goes first because SetSleeping picks the sprite and particles from isAwake_. The trip
// at the end covers an order that came in while the worker slept.
void PackagingWorker::AwakePlayer() {
    SetAwake(true);
    SetSleeping();
    StartCountDown();
    if (awakeWorker) awakeWorker->RemoveFromList(Body());
    if (hasCustomerOrder && hooks_.Order().IsOrderAccepted() && WarehouseHasCloth() &&
        workerAt == WorkerAt::Destination)
        Move_Destination_WhiteClothStorage();
}

bool PackagingWorker::WakeOnTap() {
    GameData& data = manager_.Database().gameData;
    if (!data.isPackagingWorkerStartSleepCountDownFirstTime || CheckIsAwake()) return false;
    AwakePlayer();
    // Counts wakes by tap; the automatic wake in Update calls AwakePlayer directly and leaves this
    // number alone.
    data.packagingWorkerAwakeCount += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::forklift_awake,
                                     AnalyticsEvents::forklift_packaging_worker,
                                     std::to_string(data.packagingWorkerAwakeCount));
    return true;
}

// --- trips ---------------------------------------------------------------------------------------

void PackagingWorker::StartLeg(SplinePath* path) {
    // Leaving Destination keeps a new order from starting a second trip and the countdown from
    // showing sleep on the road.
    workerAt = WorkerAt::OnWay;
    rig_.StartLeg(path);
}

void PackagingWorker::MoveDestinationToWhiteClothStorage(bool withOrder) {
    // Remembered even when the worker cannot leave now, so that AwakePlayer can start the trip on
    // waking.
    if (withOrder) hasCustomerOrder = true;
    // A worker already on a trip goes on with it; it comes back for the rest.
    if (isAwake_ && WarehouseHasCloth() && workerAt == WorkerAt::Destination)
        Move_Destination_WhiteClothStorage();
}

void PackagingWorker::OrderCancelMove() {
    // A stopped follower gives no leg, and then nothing changes. Legs that already lead to the
    // rest place match neither branch below and run on.
    const SplinePath* leg = rig_.Follower().IsStopped() ? nullptr : rig_.Follower().Path();
    if (!leg) return;
    if (leg == destination_to_whiteClothStorage || leg == whiteClothStorage_to_packaging)
        Move_WhiteClothStorage_Destination();
    else if (leg == packaging_to_whiteClothStorage)
        Move_Packaging_Destination();
}

void PackagingWorker::OnPathComplete() {
    rig_.Arrive();
    const SplinePath* ended = rig_.Follower().Path();
    if (!ended) return;
    if (ended == destination_to_whiteClothStorage || ended == packaging_to_whiteClothStorage) {
        workerAt = WorkerAt::StorageArea;
        rig_.Turn(kStorageYaw, kTurnSeconds, [this] { LoadTrolly(); });
    } else if (ended == whiteClothStorage_to_packaging) {
        workerAt = WorkerAt::Packaging;
        rig_.Turn(kPackagingYaw, kTurnSeconds, [this] { UnLoadTrolly(); });
    } else if (ended == packaging_to_destination || ended == whiteClothStorgae_to_destination) {
        workerAt = WorkerAt::Destination;
        rig_.Turn(kRestYaw, kTurnSeconds);
        // The countdown may have ended during the trip; its sleep event was held back until this
        // arrival.
        if (!isAwake_) ActionEvents::WorkerSleep(Body());
        SetSleeping();
    }
}

void PackagingWorker::LoadTrolly() {
    Scheduler& scheduler = manager_.GetRuntime().scheduler;
    scheduler.After(this, kLoadDelay, [this] {
        // Stock, capacity and order are read after the delay, so the load fits what is there at
        // that moment. A null storage counts as 0, which also keeps the loop below from touching
        // it.
        const int available = whiteClothStorage ? whiteClothStorage->currentStorage : 0;
        // Never more than the warehouse holds.
        const int load = manager_.Database().gameData.packagingWorkerCapacity + ManagerGrant().capacity;
        // The smallest limit wins: room for 15, 8 still ordered and 6 in stock load 6. A negative
        // remainder becomes 0, and the worker then drives on without adding cloth.
        currentCapacity = std::max(0, std::min({load, hooks_.Order().RemainingProduct(), available}));
        for (int i = 0; i < currentCapacity; ++i) {
            whiteClothStorage->RemoveStorage();
            currentStorage += 1;
        }
        ShowLoad();
        manager_.GetRuntime().scheduler.After(this, kLeaveDelay,
                                              [this] { Move_WhiteClothStorage_Packaging(); });
    });
}

void PackagingWorker::UnLoadTrolly() {
    manager_.GetRuntime().scheduler.After(this, kLoadDelay, [this] {
        // The event has to go out before the reset below, or it would report 0 pieces.
        ActionEvents::ReachPackagingArea(currentStorage);
        currentCapacity = 0;
        currentStorage = 0;
        ShowLoad();
        // Decided before the leave delay and captured by value: cloth stored or a nap begun during
        // that delay does not change the leg chosen.
        const bool back = !hooks_.Order().IsOrderCompleted() && isAwake_ && WarehouseHasCloth();
        manager_.GetRuntime().scheduler.After(this, kLeaveDelay, [this, back] {
            if (back)
                Move_Packaging_WhiteClothStorage();
            else
                Move_Packaging_Destination();
        });
    });
}

// --- tutorial arrow --------------------------------------------------------------------------------

void PackagingWorker::StartAnimating() {
    if (!arrowObj) return;
    arrowObj->SetActive(true);
    TweenService& tweens = manager_.GetRuntime().tweens;
    // Each loop adds another 360 degrees to where the last one ended, so the arrow keeps turning
    // one way, once in 3 seconds, while the second tween moves it up and down.
    DORotate(tweens, arrowObj, Vec3(0.0f, 360.0f, 0.0f), 3.0f, RotateMode::FastBeyond360)
        .SetRelative(true)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    DOLocalMoveY(tweens, arrowObj, 4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void PackagingWorker::HideArrow() {
    if (!arrowObj) return;
    arrowObj->SetActive(false);
    // The loops never end by themselves, so hiding alone would leave them running, and the next
    // StartAnimating would add a second pair.
    manager_.GetRuntime().tweens.Kill(arrowObj);
}

}  // namespace lw
