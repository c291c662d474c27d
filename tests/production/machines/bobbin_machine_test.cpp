#include <gtest/gtest.h>

#include "content/MillCashTapTarget.h"
#include "production/CashCollectOnObject.h"
#include "production/machines/MillFixture.h"

namespace lw::test {
namespace {

class BobbinMachineTest : public ::testing::Test, public MillFixture {
protected:
    void SetUp() override { BootMill(); }
};

// One bundle: the operator's clip takes it in at 0.5 s and starts the work at 1.3 s; the work clip
// runs `processing` (20) seconds; the output operator starts 2 s later and puts the bobbin down at
// 1.3 s into its clip.
TEST_F(BobbinMachineTest, CycleTakesProcessingSecondsAndPaysIncomeTimesProcessingOverSixty) {
    BobbinMachineManager& m = Bobbin();
    // The bobbin forklift is kept away so the output can be watched.
    FillBobbinStore(Forklift().capacity);
    ASSERT_EQ(Record("bobbin_1").income, IdleCurrency(40.2));
    ASSERT_EQ(Record("bobbin_1").processing, IdleCurrency(20));
    const double money = Money();

    m.SetInputStorage();
    EXPECT_TRUE(m.isMachineWorking);
    Seconds(1.0f);
    EXPECT_EQ(m.inputStorageCount, 0);
    EXPECT_EQ(Data().bobbineMachineInputStorageCount, 0);

    Seconds(20.0f);  // 21.0 s
    EXPECT_EQ(Record("bobbin_1").storeIncome, IdleCurrency(0, 0));
    Seconds(0.5f);  // 21.5 s: the work clip has ended
    EXPECT_FALSE(m.isMachineWorking);
    EXPECT_EQ(Record("bobbin_1").storeIncome, IdleCurrency(13.4));
    EXPECT_TRUE(m.income.cashCanvasObj->IsActive());
    EXPECT_EQ(m.BobbinsInFlight(), 1);

    Seconds(2.8f);  // 24.3 s
    EXPECT_EQ(m.currentStorage, 0);
    Seconds(0.5f);  // 24.8 s
    EXPECT_EQ(m.currentStorage, 1);
    EXPECT_EQ(m.OutputSlots().Count(), 1);
    EXPECT_EQ(Data().bobbineMachineOutputStorageCount, 1);
    EXPECT_EQ(Money(), money) << "store income reaches the money only when collected";
}

TEST_F(BobbinMachineTest, WorkClipIsScaledToProcessingForEachLevelModel) {
    struct Case {
        int level;
        float clip;
    };
    for (const Case c : {Case{1, 6.633f}, Case{2, 8.708f}, Case{3, 4.833f}}) {
        Data().bobbineMachineIndex = c.level;
        Bobbin().UpdateMachine();
        EXPECT_EQ(Bobbin().ShownLevel(), c.level);
        Bobbin().SetBobbinMachineAnimation();
        EXPECT_NEAR(Bobbin().ModelAnimator(c.level).Speed(), c.clip / 20.0f, 1e-5f) << "level " << c.level;
        EXPECT_TRUE(Bobbin().ModelAnimator(c.level).IsInState("Work"));
    }
    Data().bobbineMachineIndex = 7;  // not a level: the models stay as they are
    Bobbin().UpdateMachine();
    EXPECT_EQ(Bobbin().ShownLevel(), 3);
}

TEST_F(BobbinMachineTest, OutputNeverFillsPastItsLastSlot) {
    BobbinMachineManager& m = Bobbin();
    FillBobbinStore(Forklift().capacity);  // the forklift has nowhere to take bobbins
    Data().bobbineMachineOutputStorageCount = m.bobbineCapacity - 1;
    Data().bobbineMachineInputStorageCount = 1;
    m.SetFromSave(Data());
    ASSERT_TRUE(m.isMachineWorking);
    // A bundle arriving while the finished bobbin is still in the operator's hands starts nothing:
    // that bobbin takes the last slot.
    ASSERT_GT(RunUntil([&] { return m.BobbinsInFlight() == 1; }, 60.0f), 0.0f);
    EXPECT_FALSE(m.isMachineWorking);
    m.SetInputStorage();
    EXPECT_FALSE(m.isMachineWorking);
    Seconds(60.0f);
    EXPECT_EQ(m.currentStorage, m.bobbineCapacity);
    EXPECT_EQ(m.OutputSlots().Count(), m.bobbineCapacity);
    EXPECT_EQ(m.inputStorageCount, 1);

    // Taking one bobbin lets exactly one more cycle run.
    m.RemoveStorage();
    EXPECT_TRUE(m.isMachineWorking);
    Seconds(30.0f);
    EXPECT_EQ(m.currentStorage, m.bobbineCapacity);
    EXPECT_EQ(m.inputStorageCount, 0);
}

TEST_F(BobbinMachineTest, TapOnSignCollectsExactlyTheStoreIncome) {
    BobbinMachineManager& m = Bobbin();
    CashCollectOnObject& sign = *Mill().cashCollectOnObjects.front();
    ASSERT_EQ(sign.cashCollectFrom, CashCollectFrom::bobbin_1);

    // Nothing stored: the tap opens the machine's panel and pays nothing.
    const IdleCurrency start = View().income();
    sign.OnPointerDown();
    sign.OnPointerUp();
    EXPECT_EQ(screens.panelsOpened, std::vector<std::string>{"bobbin_1"});
    EXPECT_EQ(View().income(), start);

    m.UpdateIncome();
    m.UpdateIncome();
    const IdleCurrency stored = Record("bobbin_1").storeIncome;
    EXPECT_EQ(stored, IdleCurrency(26.8));
    const IdleCurrency before = View().income();

    // A drag that starts on the sign pans the camera instead.
    sign.OnPointerDown();
    sign.OnDrag();
    sign.OnPointerUp();
    EXPECT_EQ(Record("bobbin_1").storeIncome, stored);

    log.Clear();
    sign.OnPointerDown();
    sign.OnPointerUp();
    EXPECT_EQ(View().income(), before + stored);
    EXPECT_EQ(Data().userMoney, before + stored);
    EXPECT_EQ(Record("bobbin_1").storeIncome, IdleCurrency(0, 0));
    EXPECT_FALSE(m.income.cashCanvasObj->IsActive());
    EXPECT_EQ(Data().bobbin_1_cashCollectCount, 1);
    EXPECT_TRUE(log.Contains("Cash Collect"));
    EXPECT_EQ(screens.panelsOpened.size(), 1u);
}

// The world-tap side of a sign: press and release collect, a drag does not, a tap by code does.
TEST_F(BobbinMachineTest, SignTapTargetTellsTapsFromDrags) {
    CashCollectOnObject& sign = *Mill().cashCollectOnObjects.front();
    MillCashTapTarget target(sign, nullptr, nullptr);
    const PointerEvent e;
    struct Case {
        bool drag;
        bool byCode;
        bool collects;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, true}}) {
        Bobbin().UpdateIncome();
        const IdleCurrency before = View().income();
        if (!c.byCode) target.OnPointerDown(e);
        if (c.drag) {
            target.OnBeginDrag(e);
            target.OnDrag(e);
            target.OnEndDrag(e);
        }
        target.OnPointerUp(c.byCode ? nullptr : &e);
        EXPECT_EQ(View().income() > before, c.collects) << c.drag << c.byCode;
        Record("bobbin_1").storeIncome = IdleCurrency(0, 0);
    }
}

TEST_F(BobbinMachineTest, HandlerChoosesMachinesByTheirCounts) {
    BobbinMachineHandler& h = *Mill().bobbinMachineHandler;
    BobbinMachineManager* m1 = &Bobbin(1);
    BobbinMachineManager* m2 = &Bobbin(2);
    struct Feed {
        bool unlocked;
        int in1, in2;
        BobbinMachineManager* expected;
    };
    for (const Feed f : {Feed{false, 3, 0, m1}, Feed{true, 0, 0, m1}, Feed{true, 2, 0, m2},
                         Feed{true, 2, 2, m2}, Feed{true, 1, 2, m1}}) {
        Data().bobbineMachineUnlock_2 = f.unlocked;
        m1->inputStorageCount = f.in1;
        m2->inputStorageCount = f.in2;
        EXPECT_EQ(h.GetIdleMachine(), f.expected) << f.unlocked << " " << f.in1 << " " << f.in2;
        EXPECT_EQ(h.bobbinMachineManager, f.expected);
    }
    struct Empty {
        int out1, out2;
        BobbinMachineManager* expected;
    };
    for (const Empty e : {Empty{0, 0, nullptr}, Empty{3, 1, m1}, Empty{2, 2, m2}, Empty{0, 1, m2}}) {
        m1->currentStorage = e.out1;
        m2->currentStorage = e.out2;
        EXPECT_EQ(h.GetMachineIndexMaxOutPut(), e.expected) << e.out1 << " " << e.out2;
    }
}

TEST_F(BobbinMachineTest, FirstCycleAdvancesTheTutorialAtIndexTen) {
    Db().tutorialProgress.tutorialIndex = 10;
    Bobbin().SetInputStorage();
    Seconds(2.0f);
    EXPECT_EQ(tutorial.farmPanelSteps, 1);
}

}  // namespace
}  // namespace lw::test
