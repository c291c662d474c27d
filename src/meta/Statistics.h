#pragma once
#include <string>
#include <vector>

#include "currency/IdleCurrency.h"
#include "meta/MissionLinks.h"
#include "meta/StatisticsViews.h"
#include "platform/base/Event.h"
#include "platform/ui/Types.h"

namespace lw {

class Button;
class GameManager;
class ScrollView;
class Widget;

// The statistics panel: a read-only overview of the factory's income per minute and processing
// times, worked out again each time it opens: the farm, the two bobbin machines and three
// production lines headed by the three looms, each followed by a dyeing and a
// printing slot that are not available yet. Missing machine records show as empty slots.
//
// Icons are named by resource paths; IconForPath() maps them to the drawable icons. Owned by the
// scene (a MissionObjects widget of the UI tree); the widgets belong to the UI tree.
class Statistics {
public:
    static constexpr const char* kBobbinFullIcon =
        "MachineSprites/Machines_Icon_stat/Icon assets_full/1_bobbin";
    static constexpr const char* kLoomFullIcon = "MachineSprites/Machines_Icon_stat/Icon assets_full/3_loom";
    static constexpr const char* kBobbinSilhouette =
        "MachineSprites/Machines_Icon_stat/Icon assets - Silhoute/1_bobbin";
    static constexpr const char* kLoomSilhouette =
        "MachineSprites/Machines_Icon_stat/Icon assets - Silhoute/3_loom";
    static constexpr const char* kDyeingSilhouette =
        "MachineSprites/Machines_Icon_stat/Icon assets - Silhoute/5_dyeing";
    static constexpr const char* kPrintingSilhouette =
        "MachineSprites/Machines_Icon_stat/Icon assets - Silhoute/7_printing";

    explicit Statistics(GameManager& manager);

    Widget* statisticsObj = nullptr;
    ScrollView* scrollView = nullptr;
    Button* openButton = nullptr;
    Button* closeButton = nullptr;
    IdleCurrency totalIncome;

    StatisticsFarmSection farm;
    StatisticsBobbinSection bobbin;
    StatisticsLine line_1;
    StatisticsLine line_2;
    StatisticsLine line_3;
    Color activeTitleBgColor{0.3f, 0.7f, 0.35f, 1.0f};
    Color inActiveTitleBgColor{0.55f, 0.55f, 0.6f, 1.0f};

    IStatisticsLinks* links = nullptr;
    IStatisticsLinks& Links() const { return links ? *links : nullLinks; }

    void Bind();
    // The HUD button: click, haptic, stButtonClickCount + 1 and its event; after the pulse, Init().
    void OnClickOpenStatistics();
    // Fills and shows the panel (the world tap on the statistics board calls it directly).
    void Init();
    void OnClickClose();
    void Hide();

    // The drawable icon for a resource path; empty (with an error line) for an unknown path.
    static std::string IconForPath(const std::string& resourcePath);
    // A float as the shortest decimal text ("7", "2.5").
    static std::string Number(float value);

private:
    void FillFarm();
    void FillBobbins();
    void FillLine(StatisticsLine& line, const char* loomId);
    void ShowSlot(StatisticsMachineSlot& slot, bool shown);
    void SetSlot(StatisticsMachineSlot& slot, const char* iconPath, const std::string& title, bool active,
                 const std::string& income, const std::string& process);

    GameManager& manager_;
    std::vector<Subscription> subscriptions_;
    static inline IStatisticsLinks nullLinks;
};

}  // namespace lw
