/*
 * Answers each notification call with one info log line; no list of reminders is kept, so the two
 * clearing calls have nothing to remove.
 */
#include "app/LogNotifications.h"

#include "platform/base/Log.h"

namespace lw {

void LogNotifications::CancelAll() { Log::Info("Notifications: cancel all pending"); }

void LogNotifications::ClearDelivered() { Log::Info("Notifications: clear delivered"); }

void LogNotifications::Schedule(const std::string& title, const std::string& text, double secondsFromNow) {
    Log::Info("Notifications: reminder '{}' ('{}') in {} s", title, text, secondsFromNow);
}

}  // namespace lw
