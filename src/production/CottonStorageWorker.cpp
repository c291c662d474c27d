/*
 * Moves cotton from the factory storage to the bobbin machines. Update polls the storage and
 * starts a trip when bundles wait and isMove is clear; from then on arrivals and timers carry it
 * along: load, drive to the chosen machine, unload, then fetch more or go to rest. isMove stays
 * set for the whole trip and is cleared only after the rest, which keeps Update from starting a
 * second one. Taking bundles goes through the trolley handler, so the freed room can bring the
 * next farm trolley.
 */
#include "production/CottonStorageWorker.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/scene/SpinTire.h"
#include "platform/scene/TireRotate.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/ProductionHooks.h"

namespace lw {

CottonStorageWorker::CottonStorageWorker(GameManager& manager, const ProductionHooks& hooks, Node* body,
                                         Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks),
      body_(body),
      animator_(std::move(animator)),
      follower_(PathFollowerKind::CottonStorageWorker, body, this) {}

// Pending steps capture this, and the turns are tweens on the body node, so both must end with the
// worker.
CottonStorageWorker::~CottonStorageWorker() {
    Runtime& rt = runtime_;
    rt.scheduler.CancelOwner(this);
    rt.tweens.Kill(this);
    if (body_) rt.tweens.Kill(body_);
}

void CottonStorageWorker::AddWheel(std::unique_ptr<TireRotate> wheel) {
    tireRotates.push_back(wheel.get());
    wheels_.push_back(std::move(wheel));
}

void CottonStorageWorker::Restore(const GameData& gameData) {
    trollyCapacity = gameData.trollyCapacityFectory;
    follower_.SetSpeed(gameData.originalSpeed);
}

// No machine chosen yet counts as an empty input, so the first trip is not held back.
int CottonStorageWorker::MachineInputCount() const {
    return bobbinMachineManager ? bobbinMachineManager->InputCount() : 0;
}

int CottonStorageWorker::GetRemainingStorage() const { return capacity - MachineInputCount(); }

void CottonStorageWorker::Update() {
    const float dt = runtime_.clock.DeltaTime();
    cottonBundlesCount = cottonFarmTrollyWorkerHandler
                             ? cottonFarmTrollyWorkerHandler->fectoryCottonBundleStorage.ShownCount()
                             : 0;
    if (cottonBundlesCount > 0 && !isMove) {
        // Set before the call because Move_Destination_Storage clears it again when the machine is
        // full. The attempt is then repeated on the next frame.
        isMove = true;
        Move_Destination_Storage();
    }
    follower_.Update(dt);
    animator_.Update(dt);
}

void CottonStorageWorker::StartLeg(SplinePath* path) {
    follower_.StartLeg(path);
    if (animator_.HasState(walkAnimationName)) animator_.Play(walkAnimationName);
    SpinTire::StartRotate(tireRotates);
}

// Keeps the previous machine when none is offered, so a trip under way does not lose its target.
void CottonStorageWorker::ChooseMachine() {
    if (IBobbinMachineInput* chosen = hooks_.BobbinMachines().GetIdleMachine()) bobbinMachineManager = chosen;
}

// The fullness test uses the machine of the previous trip; the choice for this trip follows only
// once the worker is leaving.
void CottonStorageWorker::Move_Destination_Storage() {
    if (MachineInputCount() != capacity) {
        StartLeg(destionation_to_storage_path);
        ChooseMachine();
    } else {
        isMove = false;
    }
}

// The machine supplies its own path for a leg name, so the same steps serve either machine. The
// machine is read when the leg starts, not when the timer was set.
void CottonStorageWorker::GetPath(const std::string& name) {
    StartLeg(bobbinMachineManager ? bobbinMachineManager->GetPath(name) : nullptr);
}

// Chooses again after the drive to the storage, since the inputs may have changed meanwhile, and
// departs one second later.
void CottonStorageWorker::LeaveForMachine() {
    ChooseMachine();
    runtime_.scheduler.After(this, kStepDelay, [this] { GetPath("Move_Storage_Machine"); });
}

// Uses the storage count from the latest Update and the room at the currently chosen machine.
void CottonStorageWorker::SetCottonBundles() {
    const int room = GetRemainingStorage();
    const int c = cottonBundlesCount;
    // At most what waits, what fits and what it may carry, three at most; one when any waits.
    const int k = c <= 0 ? 0 : std::max(1, std::min({c, room, trollyCapacity, kMaxLoad}));
    trollyCottonBundleCount = k;
    for (std::size_t i = 0; i < trolleyCottonBundles.size(); ++i)
        if (Node* bundle = trolleyCottonBundles[i]) bundle->SetActive(static_cast<int>(i) < k);
    // Takes the bundles out of the storage, which also makes the handler look for an idle farm
    // trolley.
    if (k > 0 && cottonFarmTrollyWorkerHandler) cottonFarmTrollyWorkerHandler->RemoveStorage(k);
}

// Empties the trolley into the machine one bundle at a time, then picks the next leg. A visit
// counts as a delivery even when nothing was on board.
void CottonStorageWorker::Unload() {
    for (Node* bundle : trolleyCottonBundles)
        if (bundle) bundle->SetActive(false);
    for (int i = 0; i < trollyCottonBundleCount; ++i)
        if (bobbinMachineManager) bobbinMachineManager->SetInputStorage();
    trollyCottonBundleCount = 0;
    count += 1;
    manager_.Gameplay().AddIncome(IdleCurrency(0, 0));

    std::string next = "Move_Machine_Storage";
    // The second delivery ends the trip and resets the count. Going to rest early, in the branch
    // below, leaves the count as it is.
    if (count >= kDeliveriesPerTrip) {
        count = 0;
        next = "Move_Machine_Destination";
    } else if (cottonBundlesCount <= 0 || MachineInputCount() >= capacity) {
        next = "Move_Machine_Destination";
    }
    // next is captured by value because the local string is gone when the timer fires.
    runtime_.scheduler.After(this, kStepDelay, [this, next] { GetPath(next); });
}

void CottonStorageWorker::OnPathComplete() {
    if (animator_.HasState(idleAnimationName)) animator_.Play(idleAnimationName);
    SpinTire::StopRotate(tireRotates);
    Runtime& rt = runtime_;
    const SplinePath* ended = follower_.Path();
    // Path fields that are not set are null too, so a null path would match one of them below.
    if (!ended) return;
    if (ended == destionation_to_storage_path) {
        if (body_) DORotate(rt.tweens, body_, Vec3(0.0f, kYaw, 0.0f), kTurnSeconds);
        rt.scheduler.After(this, kStepDelay, [this] { SetCottonBundles(); });
        // Fires at the same delay as the loading, but LeaveForMachine waits another second before
        // driving, so the load is aboard by then. Departure comes 2 s after arrival.
        rt.scheduler.After(this, kStepDelay, [this] { LeaveForMachine(); });
    } else if (ended == storage_to_machine_path || ended == storage_to_machine2_path) {
        rt.scheduler.After(this, kStepDelay, [this] { Unload(); });
    } else if (ended == machine_to_storage_path || ended == machine2_to_storage_path) {
        if (body_)
            DORotate(rt.tweens, body_, Vec3(0.0f, kYaw, 0.0f), kTurnSeconds).OnComplete([this] {
                SetCottonBundles();
            });
        else
            SetCottonBundles();
        rt.scheduler.After(this, kStepDelay, [this] { LeaveForMachine(); });
    } else if (ended == machine_to_destination_path || ended == machine2_to_destination_path) {
        if (body_) DORotate(rt.tweens, body_, Vec3(0.0f, kYaw, 0.0f), kParkTurnSeconds);
        // Clearing the flag is what lets Update start the next trip, so the 2 s are a minimum rest
        // even if cotton is waiting.
        rt.scheduler.After(this, kRestDelay, [this] { isMove = false; });
    }
}

}  // namespace lw
