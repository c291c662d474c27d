/*
 * Stores values of the wrong kind, missing fields and amounts out of range, and checks what the
 * game loads in their place. Starting from a game that has moved on, a row spoils one value,
 * boots, compares the loaded state and the log, then plays briefly and restarts. The restart shows
 * that the save written afterwards can be read and that kept copies survive it. The second test
 * does the same for the balances carried by a prestige, without the restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/PrefKeys.h"
#include "core/SavedGameLimits.h"
#include "platform/store/JsonRecord.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;
using Json = nlohmann::ordered_json;

// A saved game that has moved on (money, goods, the tutorial done), with `spoil` applied.
std::function<void(GameFixture&)> Record(std::function<void(Json&)> spoil) {
    // Money and goods differ from a new game's zeros, so a row can tell a field that was lost from
    // the neighbours that must be kept.
    return [spoil](GameFixture& f) {
        GameData saved;
        saved.userMoney = IdleCurrency(4321, 0);
        saved.farmStorage = 3;
        Json record = Json::parse(ToJson(saved));
        spoil(record);
        f.store.SetText(keys::kGameData, record.dump());
    };
}

// Values of the wrong kind or out of range in one field cost that field, with a log line; a
// record that cannot be read at all is kept aside before anything writes over it.
TEST(SavedKindsTest, EachBadValueIsClampedOrKeptAsideWithALogLine) {
    struct Case {
        const char* name;
        std::function<void(GameFixture&)> spoil;
        // True for the rows whose record cannot be read at all, which start a new game; a bad
        // field alone does not.
        bool newGame;
        std::function<bool(GameFixture&)> loaded;
        std::string logged;
    };
    const Case cases[] = {
        {"the record stored as a whole number", [](GameFixture& f) { f.store.SetInt(keys::kGameData, 5); },
         true, [](GameFixture& f) { return f.data.GetString("gameData.unreadable") == "5"; },
         "The saved game could not be restored"},
        {"the record stored as a fraction", [](GameFixture& f) { f.store.SetFloat(keys::kGameData, 2.5f); },
         true, [](GameFixture& f) { return f.data.GetString("gameData.unreadable") == "2.5"; },
         "The saved game could not be restored"},
        {"an empty record", [](GameFixture& f) { f.store.SetText(keys::kGameData, "{}"); }, false,
         [](GameFixture& f) { return f.Money() == IdleCurrency(0, 0); },
         "Saved game: gameData lacks " + std::to_string(Json::parse(ToJson(GameData{})).size()) +
             " of its fields"},
        {"no money", Record([](Json& r) { r.erase("userMoney"); }), false,
         [](GameFixture& f) { return f.Money() == IdleCurrency(0, 0) && f.Data().farmStorage == 3; },
         "Saved game: gameData lacks 1 of its fields (userMoney); they load as a new game's"},
        {"money below nothing", Record([](Json& r) {
             // The amount is -0.5 times 10^4, or -5000. It loads as zero while the goods stay at
             // 3.
             r["userMoney"] = {{"m_value", -0.5}, {"m_exp", 4}};
         }),
         false, [](GameFixture& f) { return f.Money() == IdleCurrency(0, 0) && f.Data().farmStorage == 3; },
         "Saved game: userMoney = -0.5#4 lies outside 0#0.."},
        {"a count beyond an int", Record([](Json& r) { r["farmTrollyUpgradeCount"] = 1e12; }), false,
         [](GameFixture& f) {
             // The value is limited twice: 1e12 does not fit an int and is first read as
             // 2147483647, which is what the log says, and then comes down to kMaxLevel.
             return f.Data().farmTrollyUpgradeCount == SavedGameLimits::kMaxLevel &&
                    f.Money() == IdleCurrency(4321, 0);
         },
         "Saved game: gameData.farmTrollyUpgradeCount = 1000000000000.0 lies outside "
         "-2147483648..2147483647; "
         "loaded as 2147483647"},
        {"a count written as a fraction", Record([](Json& r) { r["farmStorage"] = 2.75; }), false,
         [](GameFixture& f) { return f.Data().farmStorage == 2 && f.Money() == IdleCurrency(4321, 0); },
         "Saved game: gameData.farmStorage = 2.75 is not a whole number; loaded as 2"},
        {"a machine's level beyond a 64-bit int",
         Record([](Json& r) { r["machineDataTests"][0]["incomeCurrentlevel"] = 18446744073709551615u; }),
         false,
         [](GameFixture& f) {
             // The stored number is 2^64 - 1, which fits just an unsigned 64-bit integer. It must
             // not wrap to -1 on its way to the level.
             return f.Data().machineDataTests[0].incomeCurrentlevel == SavedGameLimits::kMaxLevel;
         },
         "gameData.machineDataTests[0].incomeCurrentlevel = 18446744073709551615 lies outside"},
        {"the tutorial's index stored as text",
         [](GameFixture& f) {
             // The empty callable stores the advanced game unchanged, so the tutorial's index is
             // the one spoiled value. The function that Record returns is called at once.
             Record([](Json&) {})(f);
             f.store.SetText(keys::kTutorialIndex, "13");
         },
         false, [](GameFixture& f) { return f.Db().tutorialProgress.tutorialIndex == 13; },
         "Saved game: tutorialIndex = \"13\" is stored as text; loaded as 13"},
        {"the tutorial's index stored as a fraction",
         [](GameFixture& f) {
             Record([](Json&) {})(f);
             // A fraction with nothing after the point keeps its meaning, so 13.0 loads as step
             // 13, with a log line about its kind.
             f.store.SetFloat(keys::kTutorialIndex, 13.0f);
         },
         false, [](GameFixture& f) { return f.Db().tutorialProgress.tutorialIndex == 13; },
         "Saved game: tutorialIndex = 13 is stored as a fraction; loaded as 13"},
        {"the tutorial's index stored as words",
         [](GameFixture& f) {
             Record([](Json&) {})(f);
             f.store.SetText(keys::kTutorialIndex, "step thirteen");
         },
         false,
         [](GameFixture& f) {
             // Text that holds no number gives no step to return to. The tutorial loads as done,
             // 22, and the words are kept aside, while the text "13" above is still read as 13.
             return f.Db().tutorialProgress.tutorialIndex == 22 &&
                    f.data.GetString("tutorialIndex.unreadable") == "step thirteen";
         },
         "Saved game: tutorialIndex = \"step thirteen\" is stored as text; loaded as 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        // Written before the row's own spoiling, so the tutorial rows can replace it and the
        // others start with the tutorial done.
        f.store.SetInt(keys::kTutorialIndex, 22);
        c.spoil(f);
        f.Boot();
        EXPECT_EQ(f.Db().LoadedNewGame(), c.newGame);
        EXPECT_TRUE(c.loaded(f));
        EXPECT_TRUE(f.log.Contains(LogLevel::Error, c.logged));
        // The next save keeps the kept copy and the moved values as loaded.
        f.Seconds(2.0f);
        f.Restart();
        // This holds for the unreadable records too: the first run has saved a readable one in
        // their place.
        EXPECT_FALSE(f.Db().LoadedNewGame());
        // The loaded state is required again just for rows that began a new game, where it is the
        // kept copy. In the other rows play may have changed the values since.
        EXPECT_TRUE(c.loaded(f) || !c.newGame);
    }
}

// The balances a prestige carries to the next mill are amounts like any other saved one.
TEST(SavedKindsTest, PrestigeCarryKeysAreClampedLogged) {
    struct Case {
        const char* gems;
        const char* coins;
        IdleCurrency gemsLoaded;
        IdleCurrency coinsLoaded;
        const char* logged;
    };
    // The amounts are written as value#exponent: 0.5#5 is 50000 and 0.25#3 is 250. A negative
    // carry ends differently for the two balances, with gems at 25000 and coins at 0.
    const Case cases[] = {
        {"1#99999", "1#99999", SavedGameLimits::kMaxCarried, SavedGameLimits::kMaxCarried,
         "Saved game: prestigeCarryGems = 1#99999 lies outside 0#0..0.1#16; loaded as 0.1#16"},
        {"-5#3", "-0.5#2", IdleCurrency(25000), IdleCurrency(0, 0),
         "Saved game: prestigeCarryBizCoins = -0.5#2 lies outside 0#0"},
        {"0.5#5", "0.25#3", IdleCurrency(50000), IdleCurrency(250), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        GameFixture f;
        // The balances are carried to a mill reached by a prestige, so the index is 1. No game
        // record is stored, and the amounts have to come from the carry keys.
        f.store.SetInt(keys::kPrestigeIndex, 1);
        f.store.SetText(keys::kPrestigeCarryGems, c.gems);
        f.store.SetText(keys::kPrestigeCarryBizCoins, c.coins);
        f.Boot();
        EXPECT_EQ(f.View().gem(), c.gemsLoaded);
        EXPECT_EQ(f.View().bizCoin(), c.coinsLoaded);
        if (c.logged) {
            EXPECT_TRUE(f.log.Contains(LogLevel::Error, c.logged));
        } else {
            // The short fragment covers both carry keys: amounts in range must load without an
            // error line about either.
            EXPECT_FALSE(f.log.Contains(LogLevel::Error, "prestigeCarry"));
        }
    }
}

}  // namespace
}  // namespace lw
