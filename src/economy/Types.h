#pragma once
// Values shared by the economy rules and the screens that show them: what a machine upgrade
// leaves in the machine screen's two blocks, and the rows of the prestige panel.
#include <string>

namespace lw {

// Every 25 levels a machine reaches a new income target and a new optimisation limit.
inline constexpr int kLevelBlock = 25;
// The optimisation levels at which a machine's model changes to stage 2 and stage 3.
inline constexpr int kStageTwoLevel = 26;
inline constexpr int kStageThreeLevel = 51;

inline constexpr const char* kUpgradeButtonTitle = "UPGRADE";
inline constexpr const char* kEvolveButtonTitle = "EVOLVE";
inline constexpr const char* kReachedMaxLevel = "Reached Max Level";

// The machine screen's income block after an income upgrade (or a selection).
struct IncomeBlock {
    std::string title;          // the machine name in capitals followed by " MACHINE"
    std::string incomeTitle;    // "Upgrade " followed by the machine kind's name
    std::string buttonTitle;    // "UPGRADE"
    std::string buttonCost;     // the next income price in the currency text form
    std::string income;         // the income per minute in the currency text form
    std::string incomeCounter;  // the upgrade record's levelNumberBobbinIncome (empty without one)
    int currentLevel = 1;
    float progress = 0.0f;  // (level mod 25) / 25
    int targetLevel = kLevelBlock;
    bool isUnlock = false;
};

// The machine screen's optimisation block after an optimisation step.
struct OptimizeBlock {
    std::string title;
    std::string machineTitle;       // "Optimize " followed by the machine kind's name
    std::string buttonTitle;        // "UPGRADE" or "EVOLVE"
    std::string buttonCost;         // the next optimisation price in the currency text form
    std::string processTime;        // processing in the currency text form
    std::string level;              // levelNumberOptimize in the currency text form
    int evolveLevel = kLevelBlock;  // nextMaxLevelOptimization
    std::string note;               // "Reached Max Level" or empty
    bool evolveColour = false;      // the button takes the evolve colour instead of the normal one
    bool isUnlock = false;
};

// A row of the prestige panel: a passed level or the current one.
struct CurrentPrestigeData {
    std::string millName;
    std::string income;  // "Income x{multiplier}"
};

// The next-level row, which also shows the money needed to move on.
struct NextPrestigeData {
    std::string millName;
    std::string income;
    std::string price;  // the current level's threshold in the short form
};

}  // namespace lw
