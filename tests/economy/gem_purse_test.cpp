// Gems buy money (a time travel pays the works' earnings for its seconds), so the gems a player can
// hold must not buy a mill: the purse a new game starts with and the missions' gems, spent in full
// on time travel at a well-built works' rate, come to far less than a prestige; a prestige carries
// the balance over as it was and gives none back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AssetPaths.h"
#include "core/FactoryIncome.h"
#include "core/PrefKeys.h"
#include "economy/TimeTravelData.h"
#include "support/GameFixture.h"
#include "support/StoreDump.h"

namespace lw::test {
namespace {

// The most seconds of time travel `gems` buy, the options mixed as they best fit.
long long BestSeconds(int gems) {
    const TimeTravelData& d = Constants::TIME_TRAVEL_DATA;
    std::vector<long long> best(static_cast<std::size_t>(gems) + 1, 0);
    for (int g = 1; g <= gems; ++g)
        for (std::size_t i = 0; i < d.TIME_TRAVEL_VALUE.size(); ++i)
            if (d.TIME_TRAVEL_DIAMOND_PRICE[i] <= g)
                best[static_cast<std::size_t>(g)] =
                    std::max(best[static_cast<std::size_t>(g)],
                             best[static_cast<std::size_t>(g - d.TIME_TRAVEL_DIAMOND_PRICE[i])] +
                                 d.TIME_TRAVEL_VALUE[i]);
    return best[static_cast<std::size_t>(gems)];
}

// Every gem the first mill's missions give.
int MissionGems() {
    std::ifstream in(FindAssetsDir() / "scene" / "missions.json");
    const nlohmann::json missions = nlohmann::json::parse(in);
    double gems = 0.0;
    for (const auto& m : missions.at("missions"))
        if (m.at("rewardType").get<int>() == 1)
            gems += m.at("reward").at("m_value").get<double>() *
                    std::pow(10.0, m.at("reward").at("m_exp").get<int>());
    return static_cast<int>(std::lround(gems));
}

TEST(GemPurse, NoPurseAPlayerCanHoldBuysAPrestige) {
    GameFixture fresh;
    fresh.Boot();
    const int purse = static_cast<int>(std::lround(fresh.View().gem().RealValue()));

    // The rate of a works 70 minutes in: three machines built and levelled.
    GameFixture built;
    FillFromDump(TestFile("core/saves/seventy_minutes.json"), built.store);
    built.Boot();
    const double rate = FactoryIncomePerSecond(built.Data()).RealValue();
    const double prestige = built.Manager().GetPrestigeUpdateValue().RealValue();
    ASSERT_GT(rate, 0.0);

    struct Case {
        const char* purse;
        int gems;
    };
    const Case cases[] = {
        {"a new game's purse", purse},
        {"the purse and every mission's gems of the first mill", purse + MissionGems()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purse);
        const double money = static_cast<double>(BestSeconds(c.gems)) * rate;
        EXPECT_LT(money, prestige) << c.gems << " gems buy " << money << " against a prestige of "
                                   << prestige;
    }
}

TEST(GemPurse, APrestigeCarriesTheGemsOverAndGivesNoneBack) {
    struct Case {
        const char* carried;
        double expected;
    };
    const Case cases[] = {{"0", 0.0}, {"7", 7.0}, {"0.12#3", 120.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        GameFixture f;
        f.store.SetInt(keys::kPrestigeIndex, 1);
        f.store.SetText(keys::kPrestigeCarryGems, c.carried);
        f.Boot();
        ASSERT_TRUE(f.Db().LoadedNewGame());
        EXPECT_DOUBLE_EQ(f.View().gem().RealValue(), c.expected);
    }
}

}  // namespace
}  // namespace lw::test
