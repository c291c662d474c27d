#pragma once
// Enumerations shared by the saved records and every station. Values are stored as integers in
// saved JSON, so they never change.

namespace lw {

// State of one farm plot.
enum class CottonPlantState {
    ReadyForSeeding = 0,
    Seeding = 1,
    Growing = 2,
    ReadyForCollect = 3,
    Collected = 4
};

// What a tap target in the world stands for.
enum class Machines {
    Boobin = 0,
    Loom = 1,
    Coloring = 2,
    Printing = 3,
    Embroidery = 4,
    CottonBundleWorker = 5,
    FectoryCottonBundleStorageWorker = 6,
    Farm = 7,
    PackagingWorker = 8,
    None = 9,
    ManagerArea = 10,
    ForkLiftBobbineStorageWorker = 11,
    ForkLiftLoomWorker = 12,
    ForkLiftWhiteClothWorker = 13,
    VIPInvestor = 14,
    StatisitcsArea = 15,
};

// The manager kind that serves a machine or a trolley line.
enum class ManagerSubType {
    none = 0,
    bobbin_1 = 1,
    bobbin_2 = 2,
    FarmTrolly = 3,
    PackagingTrolly = 4,
    loom_1 = 5,
    loom_2 = 6,
    loom_3 = 7,
};

// Progress of one side tutorial.
enum class TutorialStatus { notReadyForStart = 0, awaitForStart = 1, Started = 2, Completed = 3 };

// The one-shot effects the game manager creates at a holder point.
enum class ParticleTypes {
    ButtonClickCashEffect = 0,
    DustEffectBox = 1,
    CashCollectEffect = 2,
    DimondCollectEffect = 3,
    WorkerRewardEffect = 4,
    MachineUpgradeEffect = 5,
    MachineEvolveEffect = 6,
};

}  // namespace lw
