#pragma once
#include <string>

#include "core/StationTable.h"

namespace lw {

class DataManager;
class GameManager;
class IAnalyticsService;

// Design events that count the player's actions. An event id is "prestige_" and the current
// prestige index, then ":" and each part up to the last non-empty one (an empty part before a
// non-empty one stays, as an empty part). The constant texts below are the parts the game uses.
// The single instance is held in `Instance`; the static forms do nothing while there is none.
class AnalyticsEvents {
public:
    AnalyticsEvents(IAnalyticsService& service, GameManager& gameManager, DataManager& data);
    ~AnalyticsEvents();
    AnalyticsEvents(const AnalyticsEvents&) = delete;
    AnalyticsEvents& operator=(const AnalyticsEvents&) = delete;

    static AnalyticsEvents* Instance;

    static constexpr const char* collector = "collector";
    static constexpr const char* seeder = "seeder";
    static constexpr const char* hire = "hire";
    static constexpr const char* train = "train";
    static constexpr const char* forklift = "forklift";
    static constexpr const char* forklift_farm = "farm";
    static constexpr const char* forklift_factory = "factory";
    static constexpr const char* forklift_bobbin_storage = "bobbin_storage";
    static constexpr const char* forklift_loom_storage_worker = "loom_storage_worker";
    static constexpr const char* forklift_white_cloth_worker = "white_cloth_worker";
    static constexpr const char* forklift_packaging_worker = "packaging_worker";
    static constexpr const char* forklift_purchase_more = "purchase_more";
    static constexpr const char* forklift_upgrade = "upgrade";
    static constexpr const char* machine = "machine";
    static constexpr const char* machine_bobbin_1 = StationTable::Key(StationId::bobbin_1);
    static constexpr const char* machine_loom_1 = StationTable::Key(StationId::loom_1);
    static constexpr const char* machine_loom_2 = StationTable::Key(StationId::loom_2);
    static constexpr const char* machine_loom_3 = StationTable::Key(StationId::loom_3);
    static constexpr const char* machine_unlock = "unlock";
    static constexpr const char* ftue = "ftue";
    static constexpr const char* machine_upgrade = "upgrade";
    static constexpr const char* machine_optimize = "optimize";
    static constexpr const char* machine_collect_currency = "collect_currency";
    static constexpr const char* forklift_awake = "forklift_awake";
    static constexpr const char* new_order = "new_order";
    static constexpr const char* order_accept = "accept";
    static constexpr const char* order_reject = "reject";
    static constexpr const char* order_rv_value_multiplier = "rv_value_multiplier";
    static constexpr const char* order_cancel = "cancel";
    static constexpr const char* order_claim = "claim";
    static constexpr const char* vip = "vip";
    static constexpr const char* vip_accept = "accept";
    static constexpr const char* vip_reject = "reject";
    static constexpr const char* manager = "manager";
    static constexpr const char* manager_unlock_upgrade = "unlock_upgrade";
    static constexpr const char* rv_watched = "rv_watched";
    static constexpr const char* statistics_button_clicked = "statistics_button_clicked";
    static constexpr const char* mission = "mission";
    static constexpr const char* mission_claimed = "claimed";

    // The id an event with these parts gets at prestige index `prestigeIndex`.
    static std::string EventId(int prestigeIndex, const std::string& para1, const std::string& para2,
                               const std::string& para3, const std::string& para4);

    // Logs and sends one design event. `eventName` is not used.
    static void SendDesignEvent(const std::string& eventName, const std::string& para1 = "",
                                const std::string& para2 = "", const std::string& para3 = "",
                                const std::string& para4 = "");
    // A rewarded video paid out: rvWatchCount += 1, then "rv_watched" with the new count.
    static void RVWatch();
    // A tutorial milestone: "ftue", "tutorial_" + index.
    static void SendTutorialEvent(int index);

    // When the analytics object starts: the first-open event (no parts) once per installation.
    void Start();

private:
    void Send(const std::string& para1, const std::string& para2, const std::string& para3,
              const std::string& para4);

    IAnalyticsService& service_;
    GameManager& manager_;
    DataManager& data_;
};

}  // namespace lw
