#pragma once
// Enumerations of the missions. Values are stored as integers in the saved mission list, so they
// never change.

namespace lw {

// What a mission asks for. HireWorker missions receive no progress from any station.
enum class MissionType { UpgradeLevel = 0, UnlockMachine = 1, HireWorker = 2, CompleteOrder = 3 };

// Which level of a machine an UpgradeLevel mission counts.
enum class MachineUpgradeType { none = 0, income = 1, machine = 2 };

// What a mission pays: money (cash) or gems (dimond).
enum class RewardType { cash = 0, dimond = 1 };

}  // namespace lw
