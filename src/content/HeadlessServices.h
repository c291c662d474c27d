#pragma once
#include "content/PlatformServices.h"
#include "platform/services/FakeAppFacts.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingAudioService.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/RecordingShare.h"

namespace lw {

// Recording stand-ins for every outside service, for tests and headless runs. The audio service
// has the game's six sound sources.
struct HeadlessServices {
    RecordingAdService ads;
    RecordingAnalytics analytics;
    RecordingHaptics haptics;
    RecordingNotifications notifications;
    RecordingShare share;
    RecordingAudioService audio;
    FakeAppFacts app;

    HeadlessServices();
    PlatformServices View() { return {ads, analytics, haptics, notifications, share, audio, app}; }
};

}  // namespace lw
