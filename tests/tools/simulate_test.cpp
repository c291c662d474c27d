#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "tools/commands/SimulateCommand.h"

namespace lw::tools {
namespace {

nlohmann::ordered_json Simulate(double seconds, std::uint64_t seed, const std::string& bot = "greedy",
                                std::string* text = nullptr) {
    SimulateOptions options;
    options.seconds = seconds;
    options.seed = seed;
    options.bot = bot;
    // Asking for the text switches the printed form; the returned JSON is there in both cases, so
    // a test can check the two against each other.
    options.json = text == nullptr;
    std::ostringstream out;
    nlohmann::ordered_json result = RunSimulation(options, out);
    if (text) *text = out.str();
    return result;
}

TEST(Simulate, JsonHasTheSummaryKeysAndTheSameSeedGivesTheSameRun) {
    SimulateOptions options;
    options.seconds = 150;
    options.seed = 3;
    options.json = true;
    std::ostringstream first, second, other;
    RunSimulation(options, first);
    RunSimulation(options, second);
    options.seed = 4;
    RunSimulation(options, other);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_NE(first.str(), other.str()) << "the seed reaches the game";

    const auto j = nlohmann::ordered_json::parse(first.str());
    // Currencies are written as strings and plain counts as integers, so a reader must not treat
    // them alike.
    for (const char* key : {"money", "gems", "bizCoins"}) EXPECT_TRUE(j.at(key).is_string()) << key;
    for (const char* key : {"bundlesPicked", "bobbinsMade", "clothWoven", "ordersClaimed"})
        EXPECT_TRUE(j.at(key).is_number_integer()) << key;
    EXPECT_EQ(j.at("seconds"), 150.0);
    EXPECT_TRUE(j.at("purchases").is_object());
    EXPECT_TRUE(j.at("gameData").at("userMoney").contains("m_exp"));
    // 150 seconds hold two full minutes, and the last 30 seconds add no entry.
    ASSERT_EQ(j.at("timeline").size(), 2u);
    EXPECT_EQ(j.at("timeline")[1].at("minute"), 2);
}

// A few minutes of the greedy bot (the tutorial's part first): it hires and earns, and its counts
// agree with the saved record.
TEST(Simulate, GreedyBotHiresBuysATrollyAndEarns) {
    std::string text;
    const auto j = Simulate(480, 1, "greedy", &text);
    const auto& purchases = j.at("purchases");
    EXPECT_GE(purchases.value("hireCollector", 0), 1);
    EXPECT_GE(purchases.value("hireSeeder", 0), 1);
    EXPECT_EQ(purchases.value("farmTrolly", 0), 1);
    EXPECT_GT(purchases.value("incomeUpgrade", 0), 0);
    const auto& data = j.at("gameData");
    EXPECT_EQ(data.at("currentFarmTrolly"), 1);
    EXPECT_EQ(data.at("viruradOdiData").at("farmData").at("cottonCollector").at("purchased"),
              purchases.value("hireCollector", 0));
    // Every bundle delivered to the factory was picked first; bobbins were made from them.
    EXPECT_GT(j.at("bundlesPicked").get<int>(), 0);
    EXPECT_GE(j.at("bundlesPicked").get<int>(), data.at("farmTrollyDeliveryTotal").get<int>());
    EXPECT_GT(j.at("bobbinsMade").get<int>(), 0);
    EXPECT_GT(data.at("bobbin_1_cashCollectCount").get<int>(), 0) << "store income collected by sign taps";
    EXPECT_NE(j.at("money"), "0");
    // The text form prints a row per minute and the summary.
    EXPECT_NE(text.find("minute"), std::string::npos);
    EXPECT_NE(text.find("\n     4 "), std::string::npos);
    EXPECT_NE(text.find("purchases:"), std::string::npos);
}

// The bot accepts every visiting investor (each pays 1000 to 1501) and takes the free time travel
// (200 s at the machines' rate, at least the new game's 40.2 a minute: 134); the report sets them
// against all it earned.
TEST(Simulate, GreedyBotAcceptsTheInvestorsAndTakesTheFreeTimeTravel) {
    std::string text;
    const auto j = Simulate(600, 1, "greedy", &text);
    const int accepts = j.at("vipAccepts").get<int>();
    EXPECT_GE(accepts, 3) << "a visit every two minutes and a bit";
    EXPECT_EQ(j.at("gameData").at("vipAcceptCount").get<int>(), accepts);
    EXPECT_GE(j.at("vipMoney").get<double>(), 1000.0 * accepts);
    EXPECT_LE(j.at("vipMoney").get<double>(), 1501.0 * accepts);
    EXPECT_EQ(j.at("timeTravels").get<int>(), 1) << "the next free one is 84600 s away";
    // At least the new game's rate: the tutorial's income upgrades come before it.
    EXPECT_GE(j.at("timeTravelMoney").get<double>(), 134.0);
    EXPECT_GT(j.at("moneyEarned").get<double>(), j.at("vipMoney").get<double>());
    EXPECT_NE(text.find("in all: investors accepted " + std::to_string(accepts)), std::string::npos);
}

TEST(Simulate, IdleBotOnANewGameBuysOnlyWhatTheTutorialAsksAndBadOptionsAreRefused) {
    const auto j = Simulate(60, 1, "idle");
    // The tutorial's first steps (three collectors, the first trolley, ...), nothing of the bot's own.
    EXPECT_EQ(j.at("purchases").at("hireCollector"), 3);
    for (const auto& [kind, count] : j.at("purchases").items())
        EXPECT_TRUE(kind == "total" || kind == "hireCollector" || kind == "farmTrolly" ||
                    kind == "incomeUpgrade" || kind == "hireSeeder")
            << kind;
    EXPECT_THROW(Simulate(10, 1, "lazy"), std::invalid_argument);
    EXPECT_THROW(Simulate(-1, 1), std::invalid_argument);
    EXPECT_THROW(Simulate(1e18, 1), std::invalid_argument);  // 6e19 frames: beyond a 64-bit count
}

}  // namespace
}  // namespace lw::tools
