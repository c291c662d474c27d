/*
 * Follows the factory cotton storage worker as it carries bundles from the storage to the bobbin
 * machine, and checks how much it loads and when it goes home. The storage count and the shown
 * bundles are set separately and have to be given the same number. The worker then runs unaided,
 * and its trolley count and current path tell what it did.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "platform/scene/Node.h"
#include "production/BobbinMachinePlaceholder.h"

namespace lw {
namespace {

using test::FactoryFixture;

struct LoadCase {
    const char* name;
    int trollyCapacity;
    int bundles;
    // Loads per delivery, "|" where the worker went back to its rest point.
    std::string expected;
};

// The test library finds this by argument lookup, so it must stay in the namespace of LoadCase. It
// prints the case name in place of raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class StorageWorkerLoads : public ::testing::TestWithParam<LoadCase> {};

// The loads the factory cotton storage worker carries, trip by trip, until the storage is empty.
TEST_P(StorageWorkerLoads, CarriesWhatItMayAtMostTwiceATrip) {
    const LoadCase& c = GetParam();
    FactoryFixture f;
    f.BootFactory();
    CottonStorageWorker& w = f.StorageWorker();
    BobbinMachinePlaceholder& machine = *f.P().bobbinMachine;
    w.trollyCapacity = c.trollyCapacity;
    f.Trollies().SetCurrentStorage(c.bundles);
    f.Trollies().fectoryCottonBundleStorage.SetCount(c.bundles);

    std::string seen;
    int carried = 0;
    const SplinePath* leg = nullptr;
    for (int frame = 0; frame < 60 * 240; ++frame) {
        f.Frames(1);
        // Writes a load once, when the trolley count changes to a value above zero. Unloading to 0
        // writes nothing but lets an equal load be seen again: 2, 0, 2 gives "22".
        if (w.trollyCottonBundleCount != carried) {
            if (w.trollyCottonBundleCount > 0) seen += std::to_string(w.trollyCottonBundleCount);
            carried = w.trollyCottonBundleCount;
        }
        if (w.Follower().Path() != leg) {
            leg = w.Follower().Path();
            // Written once as the worker turns home, which marks the end of a trip.
            if (leg == w.machine_to_destination_path) seen += "|";
        }
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(machine.InputCount(), c.bundles);
    EXPECT_EQ(f.Trollies().currentStorage, 0);
    EXPECT_EQ(f.Data().cottonFectoryStorage, 0);
}

// A load is at most 3 bundles and a trip at most two loads. Capacity 2 with 5 bundles gives 2 and
// 2, then home, then the last 1. Capacity 5 is held to 3, so the second load takes the remaining
// 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageWorkerLoads,
    ::testing::Values(LoadCase{"CapacityOne", 1, 5, "11|11|1|"}, LoadCase{"CapacityTwo", 2, 5, "22|1|"},
                      LoadCase{"NeverMoreThanThree", 5, 5, "32|"}, LoadCase{"LastBundleAlone", 3, 4, "31|"}),
    [](const ::testing::TestParamInfo<LoadCase>& p) { return std::string(p.param.name); });

TEST(StorageWorker, WaitsAtHomeWhileTheMachineInputIsFullAndTakesNoMoreThanFits) {
    FactoryFixture f;
    f.BootFactory();
    CottonStorageWorker& w = f.StorageWorker();
    BobbinMachinePlaceholder& machine = *f.P().bobbinMachine;
    w.trollyCapacity = 3;
    // Leaves two places free, fewer than the trolley capacity of 3, so the machine's space decides
    // the load and 6 - 2 = 4 bundles remain.
    machine.input.SetCount(machine.input.Capacity() - 2);
    f.Trollies().SetCurrentStorage(6);
    f.Trollies().fectoryCottonBundleStorage.SetCount(6);
    f.Seconds(120.0f);
    // Two places were free: one load of two, then home, and no further trip.
    EXPECT_EQ(machine.InputCount(), machine.input.Capacity());
    EXPECT_EQ(f.Trollies().currentStorage, 4);
    EXPECT_FALSE(w.isMove);
    // The follower keeps its last path after stopping, which shows that no new trip was begun.
    EXPECT_EQ(w.Follower().Path(), w.machine_to_destination_path);
}

}  // namespace
}  // namespace lw
