#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/services/IAnalyticsService.h"

namespace lw {

// The desktop stand-in for the analytics service: every design event and app activation is
// appended as one JSON line to a file (analytics.jsonl in the data folder):
//   {"type":"design","id":"prestige_0:new_order:accept:3","time":1766400000.5}
//   {"type":"activate_app","time":…}
// `now` gives the time stamp in seconds (the app passes the wall clock; tests a fixed one). The
// app-events part initialises at once and successfully. A file that cannot be opened logs one
// error and events are dropped. Owned by the app.
class JsonlAnalytics : public IAnalyticsService {
public:
    JsonlAnalytics(std::filesystem::path file, std::function<double()> now);

    void DesignEvent(const std::string& eventId) override;
    bool IsAppEventsInitialized() override { return initialized_; }
    void InitAppEvents(std::function<void(bool succeeded)> onDone) override;
    void ActivateApp() override;

    const std::filesystem::path& File() const { return path_; }

private:
    void Append(const std::string& type, const std::string* id);

    std::filesystem::path path_;
    std::function<double()> now_;
    std::ofstream out_;
    bool initialized_ = false;
};

}  // namespace lw
