/*
 * Turns each event into a JSON object on its own line and flushes it at once. The file is opened
 * in the constructor and stays open; if that failed, Append returns early.
 */
#include "app/JsonlAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace lw {

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, std::function<double()> now)
    : path_(std::move(file)), now_(std::move(now)) {
    // Append mode keeps the lines of earlier runs.
    out_.open(path_, std::ios::binary | std::ios::app);
    if (!out_) Log::Error("Analytics: cannot open {}; events are not kept", path_.string());
}

void JsonlAnalytics::Append(const std::string& type, const std::string* id) {
    if (!out_) return;
    // The ordered variant writes keys in insertion order: type, id, time.
    nlohmann::ordered_json line;
    line["type"] = type;
    if (id) line["id"] = *id;
    line["time"] = now_ ? now_() : 0.0;
    out_ << line.dump() << '\n';
    out_.flush();  // a crash or kill keeps every line written so far
}

void JsonlAnalytics::DesignEvent(const std::string& eventId) { Append("design", &eventId); }

void JsonlAnalytics::InitAppEvents(std::function<void(bool succeeded)> onDone) {
    initialized_ = true;
    if (onDone) onDone(true);
}

void JsonlAnalytics::ActivateApp() { Append("activate_app", nullptr); }

}  // namespace lw
