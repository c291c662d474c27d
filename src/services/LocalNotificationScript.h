#pragma once
#include "core/Behaviour.h"
#include "core/Hooks.h"

namespace lw {

class DataManager;
class INotificationService;

// Housekeeping of local notifications: when it starts, and whenever the app comes back to the
// foreground, it cancels every pending notification and clears the delivered ones; going to the
// background it does the same unless "Notification" is 0. Each change is logged as
// "Notification Script Pause Status: True" (background) or "... False" (foreground).
//
// It is also the game manager's notification hook: ScheduleNotification(), the reminder hook the
// game manager calls when the app goes to the background with "Notification" at 0, schedules
// nothing. Owned by the scene and registered as a behaviour; the service is not owned.
class LocalNotificationScript : public Behaviour, public INotificationHook {
public:
    LocalNotificationScript(INotificationService& service, DataManager& data);

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // The reminder-scheduling hook: schedules nothing.
    void ScheduleNotification() {}

    // INotificationHook. The cancel on going to the background is this script's own pause step,
    // so the game manager's cancel request adds nothing to it.
    void ScheduleReminders() override { ScheduleNotification(); }
    void CancelPending() override {}

private:
    void CancelAndClear();

    INotificationService& service_;
    DataManager& data_;
};

}  // namespace lw
