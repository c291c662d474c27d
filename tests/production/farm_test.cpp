/*
 * Runs the cotton farm in simulated time and checks the round a plot goes through: ripe, picked by
 * a collector into the farm storage, sown by a seeder, grown through three stages, ripe again.
 * Each test boots its own FactoryFixture, writes plot states or the storage count directly, and
 * then hires workers. That order matters because a worker takes up a job during the hire call
 * itself. Time then advances by Seconds, Frames or RunUntil, and the checks compare plots, money,
 * reward texts and the saved data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "FactoryFixture.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

using test::FactoryFixture;

// The text of the last reward effect shown at a plot.
std::string RewardText(GrowCotton& plot) {
    // The last child is read as the newest effect. A missing holder, an empty one or an effect
    // without a "Text" descendant gives an empty string, so callers can poll this on every frame.
    Widget* holder = plot.particleHolder;
    if (!holder || holder->ChildCount() == 0) return {};
    Text* text = holder->Child(holder->ChildCount() - 1)->FindDescendantAs<Text>("Text");
    return text ? text->text : std::string();
}

float StageScale(GrowCotton& plot, int stage) {
    return plot.cottonPlants[static_cast<std::size_t>(stage)]->LocalScale().x;
}

TEST(Farm, NewGameStartsRipeAndNothingIsPickedWithoutCollectors) {
    FactoryFixture f;
    f.BootFactory();
    f.Seconds(60.0f);
    for (auto& plot : f.P().plots) {
        EXPECT_EQ(plot->cottonPlantState, CottonPlantState::ReadyForCollect);
        EXPECT_FLOAT_EQ(StageScale(*plot, 2), 1.0f);
        EXPECT_FLOAT_EQ(StageScale(*plot, 0), 0.0f);
    }
    EXPECT_EQ(f.Crops().currentStorage, 0);
    EXPECT_EQ(f.Money(), 0.0);
}

TEST(Farm, PlantGrowsThroughThreeStagesIn75Seconds) {
    FactoryFixture f;
    f.BootFactory();
    GrowCotton& plot = f.Plot(0);
    int ripeCalls = 0;
    plot.StartGrow([&] { ++ripeCalls; });
    EXPECT_EQ(plot.cottonPlantState, CottonPlantState::Growing);
    // Sowing records the plot in the save data. Ripening later must update that same entry, so the
    // size is checked to be 1 again at the end.
    EXPECT_EQ(f.Data().cottonPlantDatas.size(), 1u);

    // (seconds since sowing, expected scales of stage 0, 1, 2): each stage takes a third.
    struct Check {
        float at;
        float s0, s1, s2;
    };
    // A third of 75 s is 25 s, so each check falls halfway through a stage. At 37.5 s stage 0 is
    // full and stage 1 is at 12.5 / 25 = 0.5; at 62.5 s stage 0 has gone back to zero.
    const Check checks[] = {{12.5f, 0.5f, 0.0f, 0.0f}, {37.5f, 1.0f, 0.5f, 0.0f}, {62.5f, 0.0f, 1.0f, 0.5f}};
    float now = 0.0f;
    for (const Check& c : checks) {
        // The table holds absolute times, so only the difference is played: 12.5 s, then 25 s
        // twice.
        f.Seconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(StageScale(plot, 0), c.s0, 0.03f) << "at " << c.at;
        EXPECT_NEAR(StageScale(plot, 1), c.s1, 0.03f) << "at " << c.at;
        EXPECT_NEAR(StageScale(plot, 2), c.s2, 0.03f) << "at " << c.at;
    }
    // Runs from 62.5 s to 74.5 s, and the next step goes to 75.5 s, so the two checks enclose the
    // moment of ripening.
    f.Seconds(74.5f - now);
    EXPECT_EQ(plot.cottonPlantState, CottonPlantState::Growing);
    EXPECT_EQ(ripeCalls, 0);
    f.Seconds(1.0f);
    EXPECT_EQ(plot.cottonPlantState, CottonPlantState::ReadyForCollect);
    EXPECT_EQ(ripeCalls, 1);
    EXPECT_FLOAT_EQ(StageScale(plot, 1), 0.0f);
    EXPECT_FLOAT_EQ(StageScale(plot, 2), 1.0f);
    ASSERT_EQ(f.Data().cottonPlantDatas.size(), 1u);
    EXPECT_EQ(f.Data().cottonPlantDatas[0].cottonPlantState, CottonPlantState::ReadyForCollect);
}

struct PickCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters and digits.
    const char* name;
    int prestigeIndex;
    // Bundles already stored before the pick; together with the prestige index it decides whether
    // the boost applies.
    int farmStorage;
    float pluckTime;  // per bud
    double pay;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PickCase. Failures then print the case name instead of raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class CollectorPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(CollectorPick, PaysAndTakesWhatProductivityGives) {
    const PickCase& c = GetParam();
    FactoryFixture f;
    f.BootFactory();
    f.Db().prestigeData.index = c.prestigeIndex;
    f.SetFarmStorage(c.farmStorage);
    f.KeepRipe(1);
    f.HireCollector();
    ASSERT_EQ(f.Working(), 1);
    EXPECT_FLOAT_EQ(f.Crops().COTTON_PLUCK_TIME, c.pluckTime);

    CollectCotton& collector = *f.Crops().listOfCropPlayer[0];
    const Vec3 plot = f.Plot(0).Position();
    const Vec3 stand{plot.x + CollectCotton::kPickOffsetX, CollectCotton::kGroundY, plot.z};
    // Measured before any time passes, because the collector's body moves as soon as frames run.
    const float walk = glm::length(stand - collector.Body()->Position()) / collector.MOVEMENT_SPEED;
    const double before = f.Money();
    std::string reward;
    // The slowest cases need 5 x 9 s of picking and 1 s of emptying, 46 s before the walk, which
    // fits in the limit of 120 s.
    const float took = f.RunUntil(
        [&] {
            // Keeps the first text seen, so later changes in the holder do not affect the
            // comparison.
            if (reward.empty()) reward = RewardText(f.Plot(0));
            return f.Crops().currentStorage == c.farmStorage + 1;
        },
        120.0f);
    ASSERT_GT(took, 0.0f);
    // Walk, five buds, one second to empty the bucket.
    EXPECT_NEAR(took, walk + 5.0f * c.pluckTime + CollectCotton::kEmptySeconds, 0.1f);
    EXPECT_NEAR(f.Money() - before, c.pay, 1e-9);
    EXPECT_EQ(reward, c.text);
    EXPECT_EQ(f.Plot(0).cottonPlantState, CottonPlantState::ReadyForSeeding);
    EXPECT_EQ(f.Crops().cottonBundles.ShownCount(), c.farmStorage + 1);
    EXPECT_EQ(f.Data().farmStorage, c.farmStorage + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectorPick,
    ::testing::Values(
        // 7.2 x 2 x 1 / 60: the first-picking boost while the farm storage holds at most 2.
        PickCase{"FirstGameBoost", 0, 0, 0.4f, 0.24, "+0.24"},
        PickCase{"FirstGameBoostAtTwo", 0, 2, 0.4f, 0.24, "+0.24"},
        // 7.2 x 45 x 1 / 60 = 5.4, 9 s per bud.
        PickCase{"FirstGameThreeStored", 0, 3, 9.0f, 5.4, "+5.4"},
        PickCase{"AfterPrestige", 1, 0, 9.0f, 5.4, "+5.4"}),
    [](const ::testing::TestParamInfo<PickCase>& p) { return std::string(p.param.name); });

TEST(Farm, NoMoreCollectorsAtWorkThanFreeStorageSlots) {
    FactoryFixture f;
    f.BootFactory();
    const int capacity = f.Crops().storageCapacity;
    f.SetFarmStorage(capacity - 2);
    for (int i = 0; i < 5; ++i) f.HireCollector();
    EXPECT_EQ(f.Working(), 2);
    int most = 0;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        // Each working collector will bring one bundle, so there must be a free slot for each of
        // them on every frame, not just at the end.
        ASSERT_LE(f.Working(), capacity - f.Crops().currentStorage) << "frame " << frame;
        most = std::max(most, f.Working());
        f.Frames(1);
    }
    EXPECT_EQ(most, 2);
    EXPECT_EQ(f.Crops().currentStorage, capacity);
    EXPECT_EQ(f.Working(), 0);
    const auto ripe = std::count_if(f.P().plots.begin(), f.P().plots.end(), [](const auto& p) {
        return p->cottonPlantState == CottonPlantState::ReadyForCollect;
    });
    // The two picked plots stay empty because no seeder was hired. The cast keeps the subtraction
    // and the comparison signed.
    EXPECT_EQ(ripe, static_cast<long>(f.P().plots.size()) - 2);

    // A trolley taking one bundle lets one collector start again.
    f.Crops().RemoveStorage();
    // No frame runs in between, so RemoveStorage itself must put a waiting collector back to work.
    EXPECT_EQ(f.Working(), 1);
}

TEST(Farm, SowerSowsAnEmptyPlotPaysPlainNumberAndMovesOn) {
    FactoryFixture f;
    f.BootFactory();
    f.Plot(3).cottonPlantState = CottonPlantState::ReadyForSeeding;
    f.Plot(5).cottonPlantState = CottonPlantState::ReadyForSeeding;
    f.HireSeeder();
    SeedingWorker& seeder = *f.P().seederManager->listOfSeedingWorker[0];
    EXPECT_EQ(seeder.index, 3);
    EXPECT_TRUE(f.Plot(3).isReservForSeeder);

    ASSERT_GT(f.RunUntil([&] { return f.Plot(3).cottonPlantState == CottonPlantState::Seeding; }, 20.0f),
              0.0f);
    EXPECT_EQ(f.Data().cottonPlantDatas.back().cottonPlantState, CottonPlantState::Seeding);
    // Taken once sowing has begun, so the difference below holds just the pay for finishing it.
    const double before = f.Money();
    std::string reward;
    const float sowing = f.RunUntil(
        [&] {
            // Overwritten on each poll, so it ends with the text shown at the moment the plot
            // turns to Growing.
            reward = RewardText(f.Plot(3));
            return f.Plot(3).cottonPlantState == CottonPlantState::Growing;
        },
        20.0f);
    EXPECT_NEAR(sowing, seeder.processingTime, 0.05f);
    // 12.6 x 7 / 60 = 1.47, shown in the plain number form.
    EXPECT_NEAR(f.Money() - before, 1.47, 1e-9);
    EXPECT_EQ(reward, "+1");
    EXPECT_FALSE(f.Plot(3).isReservForSeeder);

    // 0.2 s later it heads straight for the next empty plot.
    f.Seconds(0.3f);
    EXPECT_EQ(seeder.index, 5);
    EXPECT_EQ(seeder.workerState, WorkerState::Working);
}

TEST(Farm, PickedPlotIsSownAgainAndRipensForTheNextPick) {
    FactoryFixture f;
    f.BootFactory();
    // Three stored bundles rule out the boost, so each pick takes 5 x 9 = 45 s.
    f.SetFarmStorage(3);
    f.KeepRipe(1);
    for (std::size_t i = 1; i < f.P().plots.size(); ++i)
        f.P().plots[i]->cottonPlantState = CottonPlantState::Growing;
    f.HireCollector();
    f.HireSeeder();
    // Pick (45 s), sow (7 s), grow (75 s), pick again.
    const float took = f.RunUntil([&] { return f.Crops().currentStorage == 5; }, 200.0f);
    // Going from 3 to 5 bundles takes two picks of the same plot, so at least 172 s pass; walking
    // and emptying come on top.
    EXPECT_GT(took, 45.0f + 7.0f + 75.0f + 45.0f);
    // Picked again: empty, and the sower already on its way back to it.
    EXPECT_NE(f.Plot(0).cottonPlantState, CottonPlantState::ReadyForCollect);
    EXPECT_FALSE(f.Plot(0).isReserv);
}

}  // namespace
}  // namespace lw
