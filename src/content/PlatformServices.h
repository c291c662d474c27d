#pragma once

namespace lw {

class IAdService;
class IAnalyticsService;
class IAppFacts;
class IAudioService;
class IHapticService;
class INotificationService;
class IShareService;

// The outside services a game scene is given: recording fakes in tests and headless runs,
// desktop stand-ins in the app. Not owned.
struct PlatformServices {
    IAdService& ads;
    IAnalyticsService& analytics;
    IHapticService& haptics;
    INotificationService& notifications;
    IShareService& share;
    IAudioService& audio;
    IAppFacts& app;
};

}  // namespace lw
