/*
 * Checks what hiring and training the two kinds of farm worker do to prices, balance, events and
 * placement calls. Two tests go through the farm screen's object, which takes the price from the
 * balance and changes the live game data; the other calls the hiring rule directly on local
 * workers. Events and placement calls pile up during a test, so the later checks compare whole
 * sequences rather than single entries.
 */
#include "EconomyFixture.h"

namespace lw::test {
namespace {

using FarmWorkersTest = EconomyTest;

// Returns a reference into the live game data, so a value read after a hire is the one that hire
// left there.
CottonCollector& CollectorOf(GameFixture& f) { return f.Data().viruradOdiData.farmData.cottonCollector; }
Seeder& SeederOf(GameFixture& f) { return f.Data().viruradOdiData.farmData.seeder; }

// Hiring one at a time from the defaults: the price paid and the picking time of each hire.
TEST_F(FarmWorkersTest, HiringCollectorsOneAtATime) {
    struct Step {
        double price;
        float productivity;
    };
    const Step steps[] = {{10, 45.0f}, {40, 22.5f}, {100, 15.0f}, {5000, 11.25f}, {100000, 9.0f}};
    SetMoney(IdleCurrency(1, 9));
    int hired = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(hired + 1);
        const double before = Money();
        EXPECT_DOUBLE_EQ(CollectorOf(f).basePrice.RealValue(), s.price);
        // With the key removed first, the check at the end of the pass can only succeed if this
        // very hire wrote the record again.
        f.data.DeleteKey("gameData");
        objects->farmWorkers->HireCollector();
        ++hired;
        EXPECT_NEAR(before - Money(), s.price, 1e-6);
        EXPECT_EQ(CollectorOf(f).purchased, hired);
        EXPECT_FLOAT_EQ(CollectorOf(f).productivity, s.productivity);
        EXPECT_EQ(Events().back(), "prestige_0:collector:hire:" + std::to_string(hired));
        EXPECT_TRUE(f.data.HasKey("gameData"));  // the farm screen saves the game record
    }
    // Past the fourth hire the price grows fourfold.
    EXPECT_DOUBLE_EQ(CollectorOf(f).basePrice.RealValue(), 400000);
    EXPECT_EQ(recorder.Starting("place"), std::vector<std::string>(5, "placeCollector"));
}

TEST_F(FarmWorkersTest, HiringSeveralAtOnceAndTheDoneAction) {
    CottonCollector collector;
    collector.purchased = 3;
    collector.basePrice = IdleCurrency(777);
    int done = 0;
    // The price factor follows the count reached and applies once to the whole batch: going from 3
    // to 5 multiplies 777 by 4, while two single hires would multiply it by 20 and then by 4.
    // Picking time becomes 45 / 5 = 9.
    FarmWorkerPurchase::Hire(collector, 2, [&] { ++done; });
    EXPECT_EQ(collector.purchased, 5);
    EXPECT_DOUBLE_EQ(collector.basePrice.RealValue(), 777 * 4);
    EXPECT_FLOAT_EQ(collector.productivity, 9.0f);
    EXPECT_EQ(done, 1);

    struct Case {
        int count;
        double factor;
    };
    // Starting from no seeders, a batch of one takes the price from 10 to 10000, while a batch of
    // two or three takes it only to 100.
    for (const Case& c : {Case{1, 1000}, Case{2, 10}, Case{3, 10}}) {
        Seeder seeder;
        FarmWorkerPurchase::Hire(seeder, c.count, [&] { ++done; });
        EXPECT_EQ(seeder.purchased, c.count);
        EXPECT_DOUBLE_EQ(seeder.hirebasePrice.RealValue(), 10 * c.factor) << c.count;
    }
    EXPECT_EQ(done, 4);
}

TEST_F(FarmWorkersTest, TrainingAndSowerPurchasesPayAndReport) {
    SetMoney(IdleCurrency(100000));
    objects->farmWorkers->TrainCollector();
    EXPECT_DOUBLE_EQ(Money(), 100000 - 300);
    EXPECT_EQ(CollectorOf(f).currentLevel, 1);
    EXPECT_DOUBLE_EQ(CollectorOf(f).updateBasePrice.RealValue(), 900);
    EXPECT_NEAR(CollectorOf(f).cropWorkerIncome.RealValue(), 10.8, 1e-9);

    objects->farmWorkers->HireSeeder();
    EXPECT_NEAR(Money(), 100000 - 300 - 10, 1e-9);
    EXPECT_EQ(SeederOf(f).purchased, 1);
    EXPECT_DOUBLE_EQ(SeederOf(f).hirebasePrice.RealValue(), 10000);

    objects->farmWorkers->TrainSeeder();
    EXPECT_NEAR(Money(), 100000 - 300 - 10 - 450, 1e-9);
    EXPECT_EQ(SeederOf(f).upgradeCount, 1);
    EXPECT_NEAR(SeederOf(f).seederIncome.RealValue(), 18.9, 1e-9);
    EXPECT_DOUBLE_EQ(SeederOf(f).trainBasePrice.RealValue(), 1350);

    EXPECT_EQ(Events(), (std::vector<std::string>{"prestige_0:collector:train:1", "prestige_0:seeder:hire:1",
                                                  "prestige_0:seeder:train:1"}));
    // Training places nobody, so the single seeder hire accounts for the only placement call.
    EXPECT_EQ(recorder.Starting("place"), std::vector<std::string>{"placeSeeder"});
}

}  // namespace
}  // namespace lw::test
