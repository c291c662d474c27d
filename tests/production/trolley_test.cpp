/*
 * Drives the cotton trolleys through a headless game and checks their trips, their naps and the
 * list of sleepers behind the wake button. Trip tests call GetIdleTrolly and run frames until a
 * trolley reports a given place, following bundles from the farm's count to the load and on to the
 * factory storage. Nap tests let the countdown run out: a parked trolley then raises the sleep
 * event, AwakeWorker lists its node, and AwakePlayer or a tap on the world button undoes both. The
 * AwakeWorkerList tests cover that list directly, then the camera's way to a sleeper, once with a
 * recording stub and once with the real controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "content/ScreenBuilder.h"
#include "core/ActionEvents.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplinePath.h"
#include "platform/ui/Button.h"
#include "production/AwakeWorker.h"
#include "production/BobbinMachinePlaceholder.h"
#include "screens/CameraController.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

using test::FactoryFixture;
using Place = TrollyPlace;

// A new game whose farm holds `farmBundles` and grows nothing more (no collectors are hired).
class Trollies : public ::testing::Test {
protected:
    // BootFactory comes first because the later calls change the game it makes. The factory
    // storage is set twice, as a number and as the bundles on show, so that both agree from the
    // start.
    void Start(int farmBundles, int factoryBundles = 0) {
        f.BootFactory();
        f.Db().tutorialProgress.tutorialIndex = 30;
        f.SetFarmStorage(farmBundles);
        f.Trollies().SetCurrentStorage(factoryBundles);
        f.Trollies().fectoryCottonBundleStorage.SetCount(factoryBundles);
        // Keep the factory storage as it is: its worker stays home.
        f.StorageWorker().capacity = f.StorageWorker().bobbinMachineManager->InputCount();
    }
    // RunUntil gives a negative value when the time runs out, so false means the trolley did not
    // reach the place within `seconds`.
    bool RunUntilPlace(int trolley, Place place, float seconds = 60.0f) {
        return f.RunUntil([&] { return f.Trolley(trolley).GetTrollyPlace() == place; }, seconds) >= 0.0f;
    }
    FactoryFixture f;
};

// Traces three bundles with a capacity of two: the first trip takes 2 and leaves 1, the second
// takes the last one.
TEST_F(Trollies, TripLoadsWhatFitsAndUnloadsIntoTheFactoryStorage) {
    Start(3);
    f.BuyTrolley();
    CottonFarmTrolleyWorker& t = f.Trolley(0);
    EXPECT_EQ(t.trollyCapacity, 2);
    EXPECT_TRUE(t.Body()->IsActive());
    f.Trollies().GetIdleTrolly();
    EXPECT_EQ(t.GetTrollyPlace(), Place::OnWayDestinationToFarm);

    ASSERT_TRUE(RunUntilPlace(0, Place::AtFarm));
    f.Seconds(0.6f);
    EXPECT_EQ(t.trollyCottonBundleCount, 2);
    EXPECT_EQ(f.Crops().currentStorage, 1);
    EXPECT_EQ(f.Crops().cottonBundles.ShownCount(), 1);
    // Bundles on the road already count against the factory's room. Nothing has landed yet, but
    // the remaining storage is down by 2, so another trip cannot claim the same places.
    EXPECT_EQ(f.Trollies().cottonBundleOnWayCount, 2);
    EXPECT_EQ(f.Trollies().GetRemainingStorage(), f.Trollies().storageCapacity - 2);
    // The load is shown from index 0 upwards, so with two bundles index 1 is visible and index 2
    // is not.
    EXPECT_TRUE(t.trolleyCottonBundles[1]->IsActive());
    EXPECT_FALSE(t.trolleyCottonBundles[2]->IsActive());

    ASSERT_TRUE(RunUntilPlace(0, Place::AtStorage));
    // The leg ends one unit before the path's end.
    EXPECT_NEAR(t.Follower().DistanceTravelled(), t.farm_storage_path->Length() - 1.0f, 0.05f);
    f.Seconds(1.1f);
    EXPECT_EQ(f.Trollies().currentStorage, 2);
    EXPECT_EQ(f.Trollies().fectoryCottonBundleStorage.ShownCount(), 2);
    EXPECT_EQ(f.Data().cottonFectoryStorage, 2);
    EXPECT_EQ(f.Data().farmTrollyDeliveryTotal, 2);
    EXPECT_EQ(f.Trollies().cottonBundleOnWayCount, 0);
    EXPECT_EQ(t.trollyCottonBundleCount, 0);
    EXPECT_FALSE(t.trolleyCottonBundles[0]->IsActive());

    // One bundle left on the farm and nobody heading there: back to the farm 3 s later.
    f.Seconds(2.8f);
    // 3.9 s after arrival (1.1 + 2.8) it still waits; at 4.2 s it has left.
    EXPECT_EQ(t.GetTrollyPlace(), Place::AtStorage);
    f.Seconds(0.3f);
    EXPECT_EQ(t.GetTrollyPlace(), Place::OnWayStorageToFarm);
    ASSERT_TRUE(RunUntilPlace(0, Place::AtFarm));
    f.Seconds(0.6f);
    EXPECT_EQ(t.trollyCottonBundleCount, 1);
    EXPECT_EQ(f.Crops().currentStorage, 0);
}

// The storage holds 12, so starting with 12 leaves no room and the five bundles on the farm are
// not enough to start a trip.
TEST_F(Trollies, NoTripWithoutRoomAndAReturningTrolleyParksWhenTheStorageFills) {
    Start(5, 12);
    f.BuyTrolley();
    f.Trollies().GetIdleTrolly();
    f.Seconds(2.0f);
    EXPECT_EQ(f.Trolley(0).GetTrollyPlace(), Place::AtDestination);

    // Two places left: it fetches two and then parks, although the farm still has bundles.
    f.Trollies().RemoveStorage(2);
    // No frame runs and GetIdleTrolly is not called in between: RemoveStorage itself sends the
    // trolley once there is room.
    EXPECT_EQ(f.Trolley(0).GetTrollyPlace(), Place::OnWayDestinationToFarm);
    ASSERT_TRUE(RunUntilPlace(0, Place::AtStorage));
    ASSERT_TRUE(RunUntilPlace(0, Place::OnWayStorageToDestination, 5.0f));
    // 10 left after the removal plus 2 delivered makes 12 again, and the farm goes from 5 to 3.
    EXPECT_EQ(f.Trollies().currentStorage, 12);
    EXPECT_EQ(f.Crops().currentStorage, 3);
    ASSERT_TRUE(RunUntilPlace(0, Place::AtDestination));
}

TEST_F(Trollies, OnlyOneTrolleyHeadsForTheFarmAtATime) {
    Start(8);
    f.BuyTrolley();
    f.BuyTrolley();
    f.Trollies().GetIdleTrolly();
    EXPECT_EQ(f.Trolley(0).GetTrollyPlace(), Place::OnWayDestinationToFarm);
    EXPECT_EQ(f.Trolley(1).GetTrollyPlace(), Place::AtDestination);
    f.Trollies().GetIdleTrolly();  // a bundle landing changes nothing while the first is on its way
    EXPECT_EQ(f.Trolley(1).GetTrollyPlace(), Place::AtDestination);
    ASSERT_TRUE(RunUntilPlace(0, Place::OnWayFarmToStorage));
    // The first leaving the farm sends the second.
    EXPECT_EQ(f.Trolley(1).GetTrollyPlace(), Place::OnWayDestinationToFarm);
}

// After the first load 6 bundles remain and the storage has room, so another trip is due. The
// parked trolley gets it, and the one that has just unloaded goes to park instead of straight back
// to the farm.
TEST_F(Trollies, AReturningTrolleyYieldsToAParkedOne) {
    Start(8);
    f.BuyTrolley();
    f.Trollies().GetIdleTrolly();
    ASSERT_TRUE(RunUntilPlace(0, Place::OnWayFarmToStorage));
    f.BuyTrolley();  // bought meanwhile, parked
    ASSERT_TRUE(RunUntilPlace(0, Place::OnWayStorageToDestination));
    EXPECT_EQ(f.Trolley(1).GetTrollyPlace(), Place::OnWayDestinationToFarm);
}

// --- sleep ----------------------------------------------------------------------------------------

class SleepCounter {
public:
    SleepCounter()
        : token_(ActionEvents::OnWorkerSleep.Subscribe([this](Node* n) { sleepers.push_back(n); })) {}
    // Nodes in the order their sleep events came. Declared before token_, so the vector exists
    // before the callback can write to it and is destroyed after the token. The callback holds
    // `this`, so a counter must stay where it was made.
    std::vector<Node*> sleepers;

private:
    Subscription token_;
};

TEST_F(Trollies, ParkedTrolleySleepsAfter90SecondsAndATapWakesIt) {
    Start(0);
    SleepCounter events;
    f.BuyTrolley();
    CottonFarmTrolleyWorker& t = f.Trolley(0);
    AwakeWorker& awake = *f.P().awakeWorker;
    f.Seconds(89.8f);
    EXPECT_FALSE(t.isSleeping);
    // countDownFill is the share of time left, running down to 0: with 0.2 s of 90 left it is
    // about 0.002.
    EXPECT_NEAR(t.countDownFill, 0.2f / 90.0f, 0.01f);
    EXPECT_TRUE(events.sleepers.empty());
    f.Seconds(0.4f);
    EXPECT_TRUE(t.isSleeping);
    // The nap is kept in three places that must agree: the trolley's own flag, the game data and
    // the trolley manager.
    EXPECT_TRUE(f.Data().isFarmTrollySleep);
    EXPECT_TRUE(f.Trollies().isTrollySleeping);
    EXPECT_TRUE(t.sleepParticles->IsActive());
    EXPECT_EQ(t.driverImage->Sprite()->sprite, t.driverSleepSprite);
    ASSERT_EQ(events.sleepers.size(), 1u);
    EXPECT_EQ(events.sleepers[0], t.Body());
    ASSERT_EQ(awake.sleepingWorker.size(), 1u);
    EXPECT_TRUE(awake.notificationObj->IsActiveSelf());
    EXPECT_TRUE(awake.wakeButton->IsActiveSelf());
    EXPECT_TRUE(awake.IsWiggling());

    // Asleep, it starts no trip.
    f.SetFarmStorage(3);
    f.Trollies().GetIdleTrolly();
    EXPECT_EQ(t.GetTrollyPlace(), Place::AtDestination);

    f.Trollies().AwakePlayer();
    EXPECT_FALSE(t.isSleeping);
    EXPECT_FALSE(f.Data().isFarmTrollySleep);
    EXPECT_FALSE(t.sleepParticles->IsActive());
    EXPECT_TRUE(awake.sleepingWorker.empty());
    EXPECT_FALSE(awake.wakeButton->IsActiveSelf());
    EXPECT_FALSE(awake.IsWiggling());
    // Waking is enough to get work going again: the trip to the three waiting bundles starts
    // without another GetIdleTrolly, and a new countdown is already running.
    f.Seconds(0.3f);
    EXPECT_EQ(t.GetTrollyPlace(), Place::OnWayDestinationToFarm);
    EXPECT_TRUE(t.IsCountingDown());
}

TEST_F(Trollies, CountdownEndingOnTheRoadSleepsOnlyOnceParked) {
    Start(4, 10);
    SleepCounter events;
    // Set before the purchase, because the countdown runs from there.
    f.Trolley(0).awakeTime = 5;
    f.BuyTrolley();
    f.Trollies().GetIdleTrolly();
    f.Seconds(5.5f);
    CottonFarmTrolleyWorker& t = f.Trolley(0);
    // isSleeping turns true when the countdown ends, even on the road. The event, and with it the
    // entry in the wake list, waits until the trolley is parked, so the flag alone does not mean
    // that it has stopped.
    EXPECT_TRUE(t.isSleeping);
    EXPECT_NE(t.GetTrollyPlace(), Place::AtDestination);
    EXPECT_TRUE(events.sleepers.empty());
    ASSERT_TRUE(RunUntilPlace(0, Place::AtStorage));
    f.Seconds(1.1f);
    EXPECT_EQ(f.Trollies().currentStorage, 12);  // it still delivers its load
    ASSERT_TRUE(RunUntilPlace(0, Place::AtDestination));
    ASSERT_EQ(events.sleepers.size(), 1u);
    EXPECT_TRUE(t.sleepParticles->IsActive());
}

TEST_F(Trollies, AllTrolleysSleepAndWakeTogether) {
    Start(0);
    f.BuyTrolley();
    f.BuyTrolley();
    f.Seconds(90.2f);
    AwakeWorker& awake = *f.P().awakeWorker;
    EXPECT_TRUE(f.Trolley(0).isSleeping);
    EXPECT_TRUE(f.Trolley(1).isSleeping);
    // The list keeps one entry per name, so two entries also show that the trolley bodies have
    // different names.
    EXPECT_EQ(awake.sleepingWorker.size(), 2u);
    f.Trollies().AwakePlayer();
    EXPECT_FALSE(f.Trolley(0).isSleeping);
    EXPECT_FALSE(f.Trolley(1).isSleeping);
    EXPECT_TRUE(awake.sleepingWorker.empty());
}

TEST(AwakeWorkerList, SleepersAreKeptByNameAndTheWiggleFollowsTheList) {
    FactoryFixture f;
    f.BootFactory();
    // 19 is the wake-button step: the button shows here and stays hidden at 18, tried at the end.
    f.Db().tutorialProgress.tutorialIndex = 19;
    AwakeWorker& awake = *f.P().awakeWorker;
    Scene& world = *f.Game().world;
    Node* a = world.CreateNode("Sleeper");
    Node* twin = world.CreateNode("Sleeper");
    Node* b = world.CreateNode("Other");

    ActionEvents::WorkerSleep(a);
    ActionEvents::WorkerSleep(twin);
    EXPECT_EQ(awake.sleepingWorker.size(), 1u);
    ActionEvents::WorkerSleep(b);
    EXPECT_EQ(awake.sleepingWorker.size(), 2u);
    EXPECT_TRUE(awake.IsWiggling());

    awake.RemoveFromList(twin);  // same name: removes a's entry
    ASSERT_EQ(awake.sleepingWorker.size(), 1u);
    EXPECT_EQ(awake.sleepingWorker[0], b);
    EXPECT_TRUE(awake.wakeButton->IsActiveSelf());

    awake.RemoveFromList(b);
    EXPECT_FALSE(awake.wakeButton->IsActiveSelf());
    EXPECT_FALSE(awake.notificationObj->IsActiveSelf());
    EXPECT_FALSE(awake.IsWiggling());
    // Emptying the list must also reset this flag; the next sleeper then checks that the wiggle
    // starts a second time.
    EXPECT_FALSE(awake.isInvokeStart);

    ActionEvents::WorkerSleep(a);
    EXPECT_TRUE(awake.IsWiggling());
    // Before the wake-button step of the tutorial the button stays hidden.
    awake.RemoveFromList(a);
    f.Db().tutorialProgress.tutorialIndex = 18;
    ActionEvents::WorkerSleep(a);
    EXPECT_FALSE(awake.wakeButton->IsActiveSelf());
    // The tutorial step holds back the button but not the notification.
    EXPECT_TRUE(awake.notificationObj->IsActiveSelf());
}

TEST(AwakeWorkerList, WakeButtonBringsTheCameraToTheFirstSleeper) {
    struct Camera : ICameraFocus {
        std::vector<Node*> calls;
        void ContinueFocus(Node* target) override { calls.push_back(target); }
    } camera;
    // Made after `camera`, so the game that keeps a pointer to the stub in its hooks is destroyed
    // first.
    FactoryFixture f;
    f.BootFactory();
    f.P().hooks.camera = &camera;
    f.Db().tutorialProgress.tutorialIndex = 30;
    f.BuyTrolley();
    f.Seconds(90.2f);
    CottonFarmTrolleyWorker& t = f.Trolley(0);
    // Switched off here so that the later check proves GoToWorker turns it back on; the sleeper
    // needs it to take the player's tap.
    t.trollyCollider->collider->enabled = false;
    f.P().awakeWorker->GoToWorker();
    f.Seconds(0.2f);
    ASSERT_EQ(camera.calls.size(), 1u);
    EXPECT_EQ(camera.calls[0], t.Body());
    EXPECT_TRUE(t.trollyCollider->collider->enabled);
    f.Seconds(1.5f);
    ASSERT_EQ(camera.calls.size(), 2u);
    // The null target ends the follow. It comes between 0.2 s and 1.7 s after GoToWorker, and just
    // once.
    EXPECT_EQ(camera.calls[1], nullptr);
}

// The wake button takes the camera to the sleeper; the player's tap that wakes it brings the
// camera back to the view the player had, at the player's zoom. Once woken, the line works the
// longer stretch before its next nap.
TEST(AwakeWorkerList, TheCameraGoesBackAfterAWakeAndTheNextNapComesLater) {
    FactoryFixture f;
    f.BootFactory();
    ScreenObjects& screens = *FindScreenObjects(f.Game());
    CameraController& camera = *screens.cameraController;
    f.Db().tutorialProgress.tutorialIndex = 30;
    f.BuyTrolley();
    CottonFarmTrolleyWorker& t = f.Trolley(0);
    f.Seconds(90.2f);
    ASSERT_TRUE(t.isSleeping);
    camera.range = {-60.0f, 12.0f};
    camera.zoomValue = 31.0f;
    f.Seconds(1.0f);
    // Read back after a second instead of using the numbers set above, since the controller may
    // have limited them.
    const Vec2 view = camera.range;
    const float zoom = camera.zoomValue;

    f.P().awakeWorker->GoToWorker();
    // Long enough for the follow to have ended, so the next check also shows that its end alone
    // does not bring the player's view back.
    f.Seconds(2.0f);
    EXPECT_GT(glm::distance(camera.range, view), 1.0f) << "the camera went to the sleeper";
    screens.worldButtonManager->ButtonClicked("", Machines::CottonBundleWorker, nullptr);
    ASSERT_FALSE(t.isSleeping);
    f.Seconds(1.0f);
    EXPECT_LT(glm::distance(camera.range, view), 1e-3f);
    EXPECT_FLOAT_EQ(camera.zoomValue, zoom);

    // One second has passed since the wake, so this stops about 9 s before the longer interval
    // ends. The 12 s that follow go about 3 s past it.
    f.Seconds(f.Trolley(0).awakeTimeAfterFirstNap - 10.0f);
    EXPECT_FALSE(t.isSleeping) << "no nap after the first interval once woken";
    f.Seconds(12.0f);
    EXPECT_TRUE(t.isSleeping);
}

}  // namespace
}  // namespace lw
