/*
 * Leads start-up and pause changes to one clean-up step, and consults the stored preference only
 * when the app is pausing.
 */
#include "services/LocalNotificationScript.h"

#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/services/INotificationService.h"
#include "platform/store/DataManager.h"

namespace lw {

LocalNotificationScript::LocalNotificationScript(INotificationService& service, DataManager& data)
    : service_(service), data_(data) {}

void LocalNotificationScript::Start() { CancelAndClear(); }

void LocalNotificationScript::OnApplicationPause(bool paused) {
    Log::Info("Notification Script Pause Status: {}", paused ? "True" : "False");
    // A missing key reads 0, so pausing then leaves notifications alone; a stored 1 clears them.
    if (!paused || data_.GetInt(keys::kNotification, 0) != 0) CancelAndClear();
}

void LocalNotificationScript::CancelAndClear() {
    service_.CancelAll();
    service_.ClearDelivered();
}

}  // namespace lw
