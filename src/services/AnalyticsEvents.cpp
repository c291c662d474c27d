/*
 * Builds colon-separated event ids and passes them to the log and the analytics service. The
 * static calls find the live object through `Instance` and end in Send, which reads the prestige
 * index at that moment.
 */
#include "services/AnalyticsEvents.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/services/IAnalyticsService.h"
#include "platform/store/DataManager.h"

namespace lw {

AnalyticsEvents* AnalyticsEvents::Instance = nullptr;

AnalyticsEvents::AnalyticsEvents(IAnalyticsService& service, GameManager& gameManager, DataManager& data)
    : service_(service), manager_(gameManager), data_(data) {
    // The newest object takes over. The destructor clears the pointer only if it is still its own,
    // so an older object destroyed later does not disconnect the newer one.
    Instance = this;
}

AnalyticsEvents::~AnalyticsEvents() {
    if (Instance == this) Instance = nullptr;
}

std::string AnalyticsEvents::EventId(int prestigeIndex, const std::string& para1, const std::string& para2,
                                     const std::string& para3, const std::string& para4) {
    const std::string* parts[] = {&para1, &para2, &para3, &para4};
    int used = 0;
    // Scans from the back for the last non-empty part. At prestige 2 the parts "a", "", "b", ""
    // give used = 3 and "prestige_2:a::b"; four empty parts give just "prestige_2".
    for (int i = 4; i > 0; --i) {
        if (!parts[i - 1]->empty()) {
            used = i;
            break;
        }
    }
    std::string id = "prestige_" + std::to_string(prestigeIndex);
    for (int i = 0; i < used; ++i) id += ":" + *parts[i];
    return id;
}

void AnalyticsEvents::Send(const std::string& para1, const std::string& para2, const std::string& para3,
                           const std::string& para4) {
    // Without a database the event is still sent, with prestige index 0.
    const int index = manager_.gameDatabase ? manager_.gameDatabase->prestigeData.index : 0;
    const std::string id = EventId(index, para1, para2, para3, para4);
    Log::Info(id);
    service_.DesignEvent(id);
}

void AnalyticsEvents::SendDesignEvent(const std::string& /*eventName*/, const std::string& para1,
                                      const std::string& para2, const std::string& para3,
                                      const std::string& para4) {
    if (Instance) Instance->Send(para1, para2, para3, para4);
}

void AnalyticsEvents::RVWatch() {
    // Returns before counting, so without an instance the stored count stays unchanged.
    if (!Instance) return;
    GameData& data = Instance->manager_.Database().gameData;
    data.rvWatchCount += 1;
    SendDesignEvent("", rv_watched, std::to_string(data.rvWatchCount));
}

void AnalyticsEvents::SendTutorialEvent(int index) {
    SendDesignEvent("", ftue, "tutorial_" + std::to_string(index));
}

void AnalyticsEvents::Start() {
    if (data_.GetInt(keys::kFirstOpen, 0) != 0) return;
    Send("", "", "", "");
    // Flushed at once, so the next start reads 1 and returns at the top.
    data_.SetInt(keys::kFirstOpen, 1);
    data_.Flush();
}

}  // namespace lw
