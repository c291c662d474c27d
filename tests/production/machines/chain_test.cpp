#include <gtest/gtest.h>

#include "production/machines/MillFixture.h"

namespace lw::test {
namespace {

// Bundles in the first bobbin machine end up as white cloth in the warehouse, through the bobbin
// forklift, the bobbin store, a loom worker, loom 1 and the cloth worker, each paying its machine.
TEST(MillChain, BundlesBecomeClothInTheWarehouse) {
    MillFixture f;
    f.BootMill();
    f.BuyLoom(1);
    for (int i = 0; i < 3; ++i) f.Bobbin().SetInputStorage();
    const float took = f.RunUntil([&] { return f.Warehouse().currentStorage == 3; }, 600.0f);
    ASSERT_GT(took, 0.0f);
    EXPECT_EQ(f.Bobbin().currentStorage + f.Forklift().currentStorage + f.Loom(1).inputStorageCount, 0);
    EXPECT_EQ(f.Record("bobbin_1").storeIncome, IdleCurrency(13.4) * 3);
    const MachineDataTest& loom = f.Record("loom_1");
    EXPECT_EQ(loom.storeIncome, loom.income * loom.processing / 60 * 3);
    EXPECT_EQ(f.Data().whiteClothStorage, 3);
    EXPECT_EQ(f.order.clothStored, 3);
}

}  // namespace
}  // namespace lw::test
