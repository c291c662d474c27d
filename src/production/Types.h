#pragma once
// Enumerations of the production chain. Values are consecutive from 0 and never change: saved
// records and screens compare them as integers.

#include <string>

namespace lw {

// Collectors and sowers.
enum class WorkerState { Standing = 0, Working = 1, gogingHome = 2 };

// Where a loom worker or the white cloth worker is, or which way it is going.
enum class WorkerAt {
    AtDestination = 0,
    AtStorage = 1,
    AtMachine_1 = 2,
    AtMachine_2 = 3,
    goingToStorage = 4,
    goingToMachine_1 = 5,
    goingToMachine_2 = 6,
    goingToDestination = 7,
    goingTomachine_3 = 8,
    AtMachine_3 = 9,
};

// Declared for the machine output carriers; no station of the chain uses it.
enum class MachineOutPutWorker { bobbinOutPutWorker = 0, loomMachineOutPutWorker = 1 };

// Where a farm trolley is (CottonFarmTrolleyWorker::TrollyPlace).
enum class TrollyPlace {
    AtDestination = 0,
    AtFarm = 1,
    AtStorage = 2,
    OnWay = 3,  // declared, not used
    OnWayDestinationToFarm = 4,
    OnWayFarmToStorage = 5,
    OnWayStorageToFarm = 6,
    OnWayStorageToDestination = 7,
};

// What a store-income sign collects from when tapped (CashCollectOnObject::cashCollectFrom).
enum class CashCollectFrom { none = 0, bobbin_1 = 1, bobbin_2 = 2, loom_1 = 3, loom_2 = 4, loom_3 = 5 };

// Scene settings of a collector or sower, given to every one hired.
struct FarmWorkerSettings {
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string actionAnimationName;  // picking or planting
    float movementSpeed = 5.0f;
    float processingTime = 7.0f;  // sowers only
};

}  // namespace lw
