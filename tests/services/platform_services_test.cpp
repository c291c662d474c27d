/*
 * Checks reminder notifications, social sharing and the start-up gate against recording fakes. The
 * fakes are passed in through constructors and keep call counts or copies of what they were given,
 * which the tests read after driving the real classes. The start-up tests mostly run through one
 * harness that advances the runtime and then the behaviours, with the gate's predicate deciding
 * when the loader may request the game scene. A gate also registers itself in a static instance,
 * so the order in which gates are created matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/BehaviourSet.h"
#include "core/InitManager.h"
#include "core/PrefKeys.h"
#include "core/SceneLoader.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Runtime.h"
#include "platform/services/FakeAppFacts.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/RecordingShare.h"
#include "platform/store/DataManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "services/AnalyticsStartupGate.h"
#include "services/IGeneralPopup.h"
#include "services/LocalNotificationScript.h"
#include "services/NativeSharing.h"
#include "services/SocialSharing.h"

namespace lw {
namespace {

TEST(LocalNotificationScript, CancelsAndClearsAtStartAndOnReturnAndInTheBackgroundWhenOff) {
    MemoryPreferenceStore store;
    DataManager data(store);
    RecordingNotifications service;
    LocalNotificationScript script(service, data);
    script.Start();
    EXPECT_EQ(service.cancelAllCalls, 1);
    EXPECT_EQ(service.clearDeliveredCalls, 1);

    // The last column is how many cancel and clear calls one pause change should cause. Going to
    // the background clears only for a stored non-zero value, so 2 acts like 1, and a missing key
    // acts like 0. Coming back clears in both listed cases, whatever is stored.
    const struct {
        bool stored;  // "Notification" present
        int value;
        bool paused;
        int cleared;
    } cases[] = {{false, 0, true, 0}, {true, 0, true, 0},  {true, 1, true, 1},
                 {true, 2, true, 1},  {true, 0, false, 1}, {true, 1, false, 1}};
    for (const auto& k : cases) {
        // Deleting the key tests the default for a missing entry, and it also removes what an
        // earlier row stored.
        if (k.stored)
            data.SetInt(keys::kNotification, k.value);
        else
            data.DeleteKey(keys::kNotification);
        // The counters keep growing from Start and earlier rows, so only the difference belongs to
        // this row.
        const int cancels = service.cancelAllCalls, clears = service.clearDeliveredCalls;
        script.OnApplicationPause(k.paused);
        EXPECT_EQ(service.cancelAllCalls - cancels, k.cleared) << k.value << " " << k.paused;
        EXPECT_EQ(service.clearDeliveredCalls - clears, k.cleared) << k.value << " " << k.paused;
    }
    // The key is still 1 from the last row, and in that state no reminder may be scheduled.
    script.ScheduleReminders();
    EXPECT_TRUE(service.scheduled.empty());
}

struct RecordingPopup : IGeneralPopup {
    void DisplayPopup(std::string_view title, std::string_view content, bool isSingleButton) override {
        // The arguments are views that may not outlive the call, so the text is copied into
        // strings.
        shown.push_back({std::string(title), std::string(content), isSingleButton});
    }
    struct Shown {
        std::string title, content;
        bool single;
    };
    std::vector<Shown> shown;
};

TEST(SocialSharing, SharesTheInvitationOrAsksForANetwork) {
    FakeAppFacts app;
    RecordingShare share;
    NativeSharing native(share);
    RecordingPopup popup;
    SocialSharing sharing(app, native, &popup, "https://store/link");
    // Created before the first Share call so that its log lines are captured.
    LogCapture log;

    sharing.Share();
    ASSERT_EQ(share.requests.size(), 1u);
    EXPECT_EQ(share.requests[0], (ShareRequest{"Grow cotton, spin it and weave it into cloth for your "
                                               "customers. Play Loomworks\nhttps://store/link",
                                               "An invitation to Loomworks", "Share on"}));
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_TRUE(log.Contains("Share Message"));
    EXPECT_TRUE(
        log.Contains("Sharing => Grow cotton, spin it and weave it into cloth for your customers. Play "
                     "Loomworks\nhttps://store/link, "
                     "An invitation to Loomworks , Share on"));

    // The same objects are used again: the request count staying at 1 shows that nothing was
    // shared offline, and the pop-up appears instead.
    app.networkReachable = false;
    sharing.Share();
    EXPECT_EQ(share.requests.size(), 1u);
    ASSERT_EQ(popup.shown.size(), 1u);
    EXPECT_EQ(popup.shown[0].title, "Loomworks");
    EXPECT_EQ(popup.shown[0].content, "\nPlease connect to internet\n");
    EXPECT_TRUE(popup.shown[0].single);
}

// The loading scene's start-up: a gate and the loader that waits for it.
struct FakeLoader : ISceneLoader {
    // Only the requested index is recorded. The caller gets a fresh, non-null operation, and no
    // scene is loaded.
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int sceneIndex) override {
        loads.push_back(sceneIndex);
        return std::make_shared<SceneLoadOperation>();
    }
    std::vector<int> loads;
};

// Member order matters, since destruction runs in reverse: the subscription and the behaviour set
// go before the gate and loader they refer to, and those go before the runtime and fakes they were
// built on. The subscription's lambda captures this, so the object must not be moved.
struct Loading {
    Runtime rt;
    FakeLoader loader;
    RecordingAnalytics analytics;
    std::unique_ptr<AnalyticsStartupGate> gate;
    std::unique_ptr<InitManager> init;
    BehaviourSet behaviours;
    int raised = 0;
    Subscription onReady;

    Loading() {
        gate = std::make_unique<AnalyticsStartupGate>(analytics);
        init = std::make_unique<InitManager>(rt, loader, "1.0");
        init->readyToLoad = gate->ReadyPredicate();
        onReady = gate->onGameReadyToInit.Subscribe([this] { ++raised; });
        behaviours.Add(gate.get());
        behaviours.Add(init.get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            rt.Tick(1.0f / 60.0f);
            behaviours.Tick();
        }
    }
};

TEST(StartupGate, TheLoaderWaitsForTheAnalyticsServiceThenLoadsTheGameOnce) {
    Loading l;
    // Initialisation stays pending until CompleteInit is called. Thirty frames of waiting must
    // produce one init call, not one per frame, and no scene load.
    l.analytics.deferInit = true;
    l.Frames(30);
    EXPECT_EQ(l.analytics.initCalls, 1);
    EXPECT_TRUE(l.loader.loads.empty());
    EXPECT_EQ(l.raised, 0);

    ASSERT_TRUE(l.analytics.CompleteInit());
    EXPECT_EQ(l.analytics.activations, 1);
    EXPECT_EQ(l.raised, 0);  // queued: raised on the gate's next update
    l.Frames(1);
    EXPECT_EQ(l.raised, 1);
    // Further frames must neither raise the event again nor request scene 1 a second time.
    l.Frames(10);
    EXPECT_EQ(l.raised, 1);
    EXPECT_EQ(l.loader.loads, std::vector<int>{1});
}

TEST(StartupGate, AFailedOrRepeatedInitialisationStillLetsTheGameStart) {
    // A failed initialisation is tried once and activates nothing. An already initialised service
    // is not initialised again but is activated once. Both rows must still raise the event once
    // and load scene 1 once.
    const struct {
        bool initialised;
        bool succeeds;
        int inits;
        int activations;
        const char* line;
    } cases[] = {{false, false, 1, 0, "Failed to Initialize"},
                 {true, true, 0, 1, "Already initialized, signal an app activation App Event"}};
    for (const auto& k : cases) {
        // A new log and harness for each row keep the first row's messages and gate from affecting
        // the second.
        LogCapture log;
        Loading l;
        l.analytics.appEventsInitialized = k.initialised;
        l.analytics.initSucceeds = k.succeeds;
        l.Frames(5);
        EXPECT_EQ(l.analytics.initCalls, k.inits) << k.line;
        EXPECT_EQ(l.analytics.activations, k.activations) << k.line;
        EXPECT_TRUE(log.Contains(k.line)) << k.line;
        EXPECT_EQ(l.raised, 1) << k.line;
        EXPECT_EQ(l.loader.loads, std::vector<int>{1}) << k.line;
    }
}

TEST(StartupGate, ASecondGateIsInertAndThePlainGateNeedsNoService) {
    LogCapture log;
    // Has to be constructed before the second gate: the first one takes Instance, and the later
    // one is marked as the duplicate.
    StartupGate first;
    RecordingAnalytics analytics;
    AnalyticsStartupGate second(analytics);
    EXPECT_EQ(StartupGate::Instance, &first);
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_TRUE(log.Contains("Duplicate instance AnalyticsStartupGate"));
    int raised = 0;
    Subscription s1 = first.onGameReadyToInit.Subscribe([&] { ++raised; });
    // Adding 100 makes an event from the duplicate visible: the expected total of 1 is possible
    // only if the first gate raised once and the second not at all.
    Subscription s2 = second.onGameReadyToInit.Subscribe([&] { raised += 100; });
    auto ready = first.ReadyPredicate();
    // The casts give both list elements the same pointer type, which the braced list needs. Start
    // alone does not open the gate, as the next check shows; that takes an update.
    for (Behaviour* b : {static_cast<Behaviour*>(&first), static_cast<Behaviour*>(&second)}) b->Start();
    EXPECT_FALSE(ready());
    for (int i = 0; i < 3; ++i) {
        first.Update();
        second.Update();
    }
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(ready());
    EXPECT_EQ(analytics.initCalls, 0);
    // The duplicate's own predicate stays false even after its updates, so a loader wired to it
    // would keep waiting.
    EXPECT_FALSE(second.ReadyPredicate()());
}

}  // namespace
}  // namespace lw
