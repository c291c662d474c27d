#pragma once
// The widgets of the statistics panel's sections, set by the scene builder. Not owned: the UI tree
// owns every widget.
#include <array>

namespace lw {

class Image;
class Text;

// One machine slot: its icon, title on a coloured background, income and process-time texts.
struct StatisticsMachineSlot {
    Image* icon = nullptr;
    Image* titleBg = nullptr;
    Text* title = nullptr;
    Text* incomeText = nullptr;
    Text* processText = nullptr;
};

// The farm section's figures.
struct StatisticsFarmSection {
    Text* factoryIncomeText = nullptr;
    Text* seedingTimeText = nullptr;
    Text* seedersText = nullptr;
    Text* gainPerLogText = nullptr;
    Text* unlockedTreesText = nullptr;
    Text* totalPlantsText = nullptr;
    Text* pluckingTimeText = nullptr;
    Text* cottonPluckersText = nullptr;
};

// The two bobbin machines and their sums.
struct StatisticsBobbinSection {
    std::array<StatisticsMachineSlot, 2> slots;
    Text* totalIncomeText = nullptr;
    Text* avgProcessTimeText = nullptr;
};

// One production line: a loom and the two machines after it (dyeing, printing).
struct StatisticsLine {
    int activeMachineCount = 0;
    std::array<StatisticsMachineSlot, 3> slots;
    Text* avgProcessTimeText = nullptr;
    Text* lineTotalIncomeText = nullptr;
};

}  // namespace lw
