/*
 * Runs white cloth from the loom outputs to the warehouse, then on to packaging and the truck,
 * stepping game time until a state is reached and then comparing counts, states and driven paths.
 * Both fixtures boot the mill. The first marks two looms as bought and parks the cloth worker,
 * while the second stocks the warehouse with five pieces and starts the packaging worker's sleep
 * countdown. Warehouse stock is set by writing the saved count first and then loading it from that
 * data. The order object shared with the fixture shows how many pieces were stored or are still
 * wanted.
 */
#include <gtest/gtest.h>

#include "production/machines/MillFixture.h"

namespace lw::test {
namespace {

// Each test starts with the worker parked at its rest point, so the first path recorded is a drive
// from there.
class ClothWorkerTest : public ::testing::Test, public MillFixture {
protected:
    void SetUp() override {
        BootMill();
        BuyLoomsQuietly();
        // At start with no cloth anywhere the worker drives from the warehouse to its rest point.
        RunUntil([&] { return ClothWorker().workerAt == WorkerAt::AtDestination; }, 30.0f);
    }
    // Sets the saved flags alone and does not go through BuyLoom, which other tests use for a full
    // purchase.
    void BuyLoomsQuietly() { Data().loomMachineUnlock_1 = Data().loomMachineUnlock_2 = true; }
    // Cloth at a loom's output, announced as a finished cycle announces it.
    void Output(int loom, int n) {
        Loom(loom).SetFromSaveData(0, n, 1);
        // The zero leaves the count at n, so Output(2, 3) followed by one pickup ends with 2
        // pieces in loom 2.
        Loom(loom).SetCurrentStorage(0);
    }
    // Records every leg the worker starts.
    std::vector<const SplinePath*> Legs(float seconds, const std::function<bool()>& done) {
        std::vector<const SplinePath*> legs;
        RunUntil(
            [&] {
                const SplinePath* p = ClothWorker().Rig().Follower().Path();
                // A path is added when it differs from the last one, so a drive lasting many
                // frames gives one entry. Frames without a path are skipped.
                if (p && (legs.empty() || legs.back() != p)) legs.push_back(p);
                // Asked after the path is recorded, so the path of the final frame is in the list
                // too.
                return done();
            },
            seconds);
        return legs;
    }
};

// Loom 2 must win with 3 pieces against 1, although loom 1 announced its cloth first. One piece
// fills the trolley, so the second leg leads straight to the warehouse and loom 2 keeps 3 - 1 = 2.
TEST_F(ClothWorkerTest, CapacityOneTakesOnePieceFromTheFullestLoom) {
    WhiteClothWorker& w = ClothWorker();
    ASSERT_EQ(w.trollyCapacity, 1);
    Output(1, 1);
    Output(2, 3);
    const auto legs = Legs(60.0f, [&] { return Warehouse().currentStorage == 1; });
    ASSERT_EQ(Warehouse().currentStorage, 1);
    // Stops the test before the two indexed reads below if fewer legs were recorded.
    ASSERT_GE(legs.size(), 2u);
    EXPECT_EQ(legs[0], w.destination_to_machine_2_path);
    EXPECT_EQ(legs[1], w.machine_2_to_storage_path);
    EXPECT_EQ(Loom(2).currentStorage, 2);
    EXPECT_EQ(Loom(1).currentStorage, 1);
    EXPECT_EQ(Data().whiteClothStorage, 1);
    EXPECT_EQ(order.clothStored, 1);
    // From the warehouse it goes straight back to the fullest loom.
    Frames(1);
    EXPECT_EQ(w.workerAt, WorkerAt::goingToMachine_2);
}

// Loom 1 is the fullest with 2 pieces, and taking them leaves one of the three places free. The
// worker therefore drives on to loom 2 for the last piece before it turns to the warehouse, and
// all three arrive together.
TEST_F(ClothWorkerTest, LoadsAtLoomOneThenDrivesToLoomTwoForTheRest) {
    WhiteClothWorker& w = ClothWorker();
    w.trollyCapacity = 3;
    Output(1, 2);
    Output(2, 1);
    const auto legs = Legs(90.0f, [&] { return Warehouse().currentStorage == 3; });
    ASSERT_EQ(Warehouse().currentStorage, 3);
    const std::vector<const SplinePath*> expected{w.destination_to_machine_1_path,
                                                  w.machine_1_to_machine_2_path, w.machine_2_to_storage_path};
    // Compares the first three legs and ignores a leg begun after the unloading.
    EXPECT_EQ(std::vector<const SplinePath*>(legs.begin(), legs.begin() + 3), expected);
    EXPECT_EQ(Loom(1).currentStorage + Loom(2).currentStorage, 0);
}

// With a capacity of 2 and a single piece on offer, the worker drives to loom 1 but loads nothing.
// The piece from loom 2 brings the total to 1 + 1 = 2, which is enough to set it going again.
TEST_F(ClothWorkerTest, WaitingAtALoomResumesWhenAnotherLoomFinishesCloth) {
    WhiteClothWorker& w = ClothWorker();
    w.trollyCapacity = 2;
    Output(1, 1);
    RunUntil([&] { return w.isTrollyReadyForLoad; }, 30.0f);
    Seconds(5.0f);
    EXPECT_EQ(w.workerAt, WorkerAt::AtMachine_1) << "too little cloth: it waits at the loom";
    EXPECT_EQ(w.currentStorage, 0);
    Loom(2).SetOutPutStorage();
    RunUntil([&] { return Warehouse().currentStorage == 2; }, 60.0f);
    EXPECT_EQ(Warehouse().currentStorage, 2);
}

// The worker may load and drive while the warehouse is full. It then stands at the warehouse with
// its piece until a place is freed.
TEST_F(ClothWorkerTest, FullWarehouseKeepsTheWorkerWaitingWithItsLoad) {
    WhiteClothWorker& w = ClothWorker();
    Data().whiteClothStorage = Warehouse().capacity;
    Warehouse().SetFromSave(Data());
    Output(1, 1);
    RunUntil([&] { return w.isWattingForSpaceAtStorage; }, 60.0f);
    ASSERT_TRUE(w.isWattingForSpaceAtStorage);
    EXPECT_EQ(w.currentStorage, 1);
    Seconds(10.0f);
    EXPECT_EQ(w.workerAt, WorkerAt::AtStorage);

    Warehouse().RemoveStorage();  // the packaging worker takes a piece
    // No frame runs after RemoveStorage, so the waiting flag has to be cleared within that call.
    // The unloading itself comes later, within the next 1.1 s, and fills the warehouse again.
    EXPECT_FALSE(w.isWattingForSpaceAtStorage);
    Seconds(1.1f);
    EXPECT_EQ(Warehouse().currentStorage, Warehouse().capacity);
    EXPECT_EQ(w.currentStorage, 0);
}

// With one place free and 3 pieces offered, one is stored and two are lost. The shown slots, the
// saved count and the order must all agree on the piece that fitted.
TEST_F(ClothWorkerTest, WarehouseStoresWhatFitsAndDropsTheRest) {
    Data().whiteClothStorage = Warehouse().capacity - 1;
    Warehouse().SetFromSave(Data());
    Warehouse().SetOnRack(3);
    EXPECT_EQ(Warehouse().currentStorage, Warehouse().capacity);
    EXPECT_EQ(Warehouse().Slots().Count(), Warehouse().capacity);
    EXPECT_EQ(Data().whiteClothStorage, Warehouse().capacity);
    EXPECT_EQ(order.clothStored, 1);
}

// --- packaging -------------------------------------------------------------------------------------

class PackagingTest : public ::testing::Test, public MillFixture {
protected:
    void SetUp() override {
        BootMill();
        // Plays the part of the order: a delivery lowers the remaining pieces, and the order is
        // complete at zero or below. The worker's choice between another trip and going home
        // depends on these values.
        delivered_ = ActionEvents::OnReachPackagingArea.Subscribe([this](int n) {
            deliveries.push_back(n);
            order.remaining -= n;
            order.completed = order.remaining <= 0;
        });
        sleeps_ = ActionEvents::OnWorkerSleep.Subscribe([this](Node* n) { sleepers.push_back(n); });
        Data().whiteClothStorage = 5;
        Warehouse().SetFromSave(Data());
        Data().isPackagingWorkerStartSleepCountDownFirstTime = true;
        // The countdown runs from here, so a test can measure the time to sleep from its own first
        // line.
        Packer().StartCountDown();
    }
    // Fills in the order before sending the worker off, so the trip is planned with the new
    // amount. On a sleeping worker the last call starts no trip.
    void Accept(int pieces) {
        order.remaining = pieces;
        order.completed = false;
        order.accepted = true;
        Packer().MoveDestinationToWhiteClothStorage(true);
    }
    std::vector<const SplinePath*> Legs(float seconds, const std::function<bool()>& done) {
        std::vector<const SplinePath*> legs;
        RunUntil(
            [&] {
                const SplinePath* p = Packer().Rig().Follower().Path();
                // Skips a stopped follower, so a path still set while the worker stands is not
                // listed as a drive.
                if (p && !Packer().Rig().Follower().IsStopped() && (legs.empty() || legs.back() != p))
                    legs.push_back(p);
                return done();
            },
            seconds);
        return legs;
    }
    bool AtRest() { return Packer().workerAt == PackagingWorker::WorkerAt::Destination; }

    std::vector<int> deliveries;
    std::vector<Node*> sleepers;
    // Kept as members so the handlers stay subscribed for the whole test. They are declared after
    // the vectors the handlers fill and are therefore destroyed before them.
    Subscription delivered_;
    Subscription sleeps_;
};

// The load is the smallest of capacity 3, order 2 and stock 5, so 2 pieces go in one trip and 3
// stay behind.
TEST_F(PackagingTest, OrderSmallerThanTheCapacityIsCarriedInOneTrip) {
    Data().packagingWorkerCapacity = 3;
    PackagingWorker& p = Packer();
    Accept(2);
    EXPECT_EQ(p.workerAt, PackagingWorker::WorkerAt::OnWay);
    // The worker is also at rest before the trip, so the delivery check keeps this from ending
    // early. Waiting for the rest point gets the way home into the list.
    const auto legs = Legs(60.0f, [&] { return !deliveries.empty() && AtRest(); });
    EXPECT_EQ(deliveries, std::vector<int>{2});
    EXPECT_EQ(legs,
              (std::vector<const SplinePath*>{p.destination_to_whiteClothStorage,
                                              p.whiteClothStorage_to_packaging, p.packaging_to_destination}));
    EXPECT_EQ(Warehouse().currentStorage, 3);
    EXPECT_EQ(Data().whiteClothStorage, 3);
    EXPECT_EQ(p.currentStorage, 0);
}

// The stops add 0.5 + 1 + 2 + 0.5 + 1 = 5 s to the driving time of the two legs, each found as
// path length divided by speed.
TEST_F(PackagingTest, LegsAndStopsAreTimedAsTheStepsSay) {
    PackagingWorker& p = Packer();
    Accept(1);
    const float toStore = p.destination_to_whiteClothStorage->Length() / p.Rig().Follower().Speed();
    // Leg, 0.5 s turn, 1 s, load, 2 s, leg, 0.5 s turn, 1 s, unload.
    const float toUnload = toStore + 0.5f + 1.0f + 2.0f +
                           p.whiteClothStorage_to_packaging->Length() / p.Rig().Follower().Speed() + 0.5f +
                           1.0f;
    const float took = RunUntil([&] { return !deliveries.empty(); }, 60.0f);
    // The tolerance leaves room for stops and arrivals that fall between frames.
    EXPECT_NEAR(took, toUnload, 0.15f);
}

// The first delivery leaves 1 of 2 pieces open, so the worker drives from packaging back to the
// warehouse and not home. Two trips take the stock from 5 to 3.
TEST_F(PackagingTest, CapacityOneCarriesALargerOrderOverSeveralTrips) {
    PackagingWorker& p = Packer();
    Accept(2);
    const auto legs = Legs(90.0f, [&] { return deliveries.size() == 2 && AtRest(); });
    EXPECT_EQ(deliveries, (std::vector<int>{1, 1}));
    EXPECT_NE(std::find(legs.begin(), legs.end(), p.packaging_to_whiteClothStorage), legs.end());
    EXPECT_EQ(Warehouse().currentStorage, 3);
}

// Capacity 4 and order 3 both exceed the stock of 1, so one piece is carried. The worker then goes
// home with two pieces of the order still open, because the warehouse is empty.
TEST_F(PackagingTest, NeverTakesMoreThanTheWarehouseHolds) {
    Data().packagingWorkerCapacity = 4;
    Data().whiteClothStorage = 1;
    Warehouse().SetFromSave(Data());
    Accept(3);
    RunUntil([&] { return !deliveries.empty() && AtRest(); }, 60.0f);
    EXPECT_EQ(deliveries, std::vector<int>{1});
    EXPECT_EQ(Warehouse().currentStorage, 0);
}

// The two waits add up to 90.2 s, which puts the 90 s limit between the checks before and after.
// Falling asleep also updates the saved flag, raises the sleep event with the worker's body and
// shows the particles.
TEST_F(PackagingTest, FallsAsleepAfterNinetySecondsAndWakesOnTap) {
    PackagingWorker& p = Packer();
    Seconds(89.8f);
    EXPECT_TRUE(p.isAwake());
    EXPECT_TRUE(sleepers.empty());
    Seconds(0.4f);
    EXPECT_FALSE(p.isAwake());
    EXPECT_FALSE(Data().isPackagingWorkerAwake);
    EXPECT_EQ(sleepers, std::vector<Node*>{p.Body()});
    EXPECT_TRUE(p.sleepParticles->IsActive());

    Accept(1);
    Seconds(5.0f);
    EXPECT_TRUE(AtRest()) << "a sleeping worker starts no trip";
    EXPECT_FALSE(p.CheckIsAwake());

    // True means the tap woke the worker. The call also raises the saved wake count and looks for
    // an accepted order, so the trip refused during sleep starts now.
    EXPECT_TRUE(p.WakeOnTap());
    EXPECT_TRUE(p.isAwake());
    EXPECT_EQ(Data().packagingWorkerAwakeCount, 1);
    EXPECT_EQ(p.workerAt, PackagingWorker::WorkerAt::OnWay)
        << "woken with an accepted order, it fetches cloth";
    EXPECT_FALSE(p.WakeOnTap()) << "a tap on an awake worker opens the vehicle screen";
}

// The countdown can end in the middle of a trip. The worker then counts as asleep at once but
// finishes the trip, and the sleep event waits until it is back at rest.
TEST_F(PackagingTest, CountdownEndingOnATripSleepsOnlyAtTheRestPoint) {
    PackagingWorker& p = Packer();
    // Has to be set before StartCountDown, which restarts the countdown begun in SetUp with the
    // shorter time.
    p.awakeTime = 3;
    p.StartCountDown();
    Accept(3);
    Seconds(4.0f);
    EXPECT_FALSE(p.isAwake());
    EXPECT_TRUE(sleepers.empty());
    RunUntil([&] { return AtRest(); }, 60.0f);
    EXPECT_EQ(deliveries, std::vector<int>{1}) << "asleep, it does not go back for more";
    EXPECT_EQ(sleepers, std::vector<Node*>{p.Body()});
}

// Half a second into the drive nothing is loaded yet. Cancelling switches the path within the
// call, and the stock stays at 5 with no delivery raised.
TEST_F(PackagingTest, CancellingOnTheWayToTheWarehouseSendsItHomeFromThere) {
    PackagingWorker& p = Packer();
    Accept(1);
    Seconds(0.5f);
    p.OrderCancelMove();
    EXPECT_EQ(p.Rig().Follower().Path(), p.whiteClothStorgae_to_destination);
    RunUntil([&] { return AtRest(); }, 30.0f);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(Warehouse().currentStorage, 5);
}

// The truck drives in forwards on one path and then changes by itself to the reverse path. Its end
// mode there is Back, and it comes to rest near the first control point of that path.
TEST_F(PackagingTest, TruckComesInReversesShowsOnePackagePerUnloadingAndLeaves) {
    PackagingTruckHandler& t = Truck();
    t.ComeingToPackaging();
    EXPECT_EQ(t.ShownPackages(), 0);
    EXPECT_EQ(t.Rig().Follower().Path(), t.comeingToPackaging_path);
    RunUntil([&] { return t.Rig().Follower().Path() == t.revercePath; }, 60.0f);
    EXPECT_EQ(t.Rig().Follower().EndMode(), PathEndMode::Back);
    RunUntil([&] { return t.Rig().Follower().IsStopped(); }, 60.0f);
    EXPECT_LT(glm::distance(t.Rig().Body()->Position(), t.revercePath->ControlPoints().front()), 0.3f)
        << "backed to the dock at the reverse path's start";

    for (int i = 1; i <= 3; ++i) {
        t.SetLoom();
        EXPECT_EQ(t.ShownPackages(), i);
    }
    // Starts the departure without adding or hiding a package, so the three shown at the dock stay
    // on the truck.
    t.SetLoomAndGoForDelivery();
    EXPECT_EQ(t.Rig().Follower().Path(), t.goingForDelivery_path);
    EXPECT_EQ(t.Rig().Follower().EndMode(), PathEndMode::Stop);
    EXPECT_EQ(t.ShownPackages(), 3);
}

}  // namespace
}  // namespace lw::test
