/*
 * Drives a booted game through GameFixture and checks what lands in its preference store and what
 * the next start makes of it. A test boots, changes balances or stored text, saves or restarts,
 * and compares the store with the running game. The form of restart matters: Restart() saves the
 * running game on the way out, while Restart(false) starts from whatever the store already holds,
 * so tests that edit or delete the record use the second. Balances changed through the gameplay
 * view reach the GameData record that SaveData writes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/store/JsonRecord.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;

// Visitor for GameData::Fields that keeps each field's name and ignores its value. The call
// operator is a template because the fields have different types.
struct NameCollector {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
    }
};

TEST(SavedState, FirstStartBuildsANewGameAndWritesTheDefaults) {
    GameFixture f;
    f.Boot();
    EXPECT_TRUE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.View().income(), IdleCurrency(0, 0));
    EXPECT_TRUE(f.Data().userGems.Equals(IdleCurrency(GameDatabase::kStartingGems)));
    EXPECT_EQ(f.View().gem().ToString(), "15");
    EXPECT_EQ(f.View().bizCoin(), IdleCurrency(0, 0));
    int unlocked = 0;
    for (const auto& m : f.Data().machineDataTests) unlocked += m.isUnLock ? 1 : 0;
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(f.Data().FindMachine("bobbin_1")->isUnLock);
    EXPECT_EQ(f.Data().farmTrollyCapacity, 2);
    EXPECT_EQ(f.Data().trollyCapacityFectory, 1);

    // The fallback of -1 tells a stored 0 from a missing key, so this proves the defaults were
    // really written.
    for (const char* key : {"Sound", "Music", "Notification"}) EXPECT_EQ(f.data.GetInt(key, -1), 0) << key;
    // One day before the fixed "now", in the universal full pattern.
    EXPECT_EQ(f.data.GetString(keys::kFreeTimeTravelTime), "Friday, 14 June 2030 12:00:00");
    // Stops the test here if the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(f.services.analytics.designEvents.empty());
    EXPECT_EQ(f.services.analytics.designEvents.front(), "prestige_0");
    EXPECT_EQ(f.data.GetInt(keys::kFirstOpen, 0), 1);
    // The new record is written only by the next save.
    EXPECT_FALSE(f.data.HasKey(keys::kGameData));
}

TEST(SavedState, SaveWritesTheFieldsInDeclarationOrderWithShortFloats) {
    GameFixture f;
    f.Boot();
    f.Manager().SaveData();
    const std::string text = f.data.GetString(keys::kGameData);
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, which would hide the order under test.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> stored;
    for (auto it = json.begin(); it != json.end(); ++it) stored.push_back(it.key());
    NameCollector expected;
    GameData().Fields(expected);
    EXPECT_EQ(stored, expected.names);

    // The raw text is searched because 10.3 and 10.300000 parse to the same number. The closing
    // comma rules out further digits, such as those of a float widened to double.
    EXPECT_NE(text.find("\"trollyFectoryCottonbudeSpeed\":10.3,"), std::string::npos);
    EXPECT_NE(text.find("\"farmTrollySpeed\":9.8,"), std::string::npos);
    EXPECT_NE(text.find("\"loomWorkerSpeed\":10.1,"), std::string::npos);
    EXPECT_EQ(text.find("10.300000"), std::string::npos);
    // The pair reads as 0.15 times 10 to the power 2, which is the 15 gems shown on the first
    // start.
    EXPECT_NE(text.find("\"userGems\":{\"m_value\":0.15,\"m_exp\":2}"), std::string::npos);
    // Everything of the save is flushed and the offline time stored.
    EXPECT_TRUE(f.data.HasKey(keys::kOfflineGameTime));
    EXPECT_EQ(f.data.GetString(keys::kOfflineGameTime), "06/15/2030 12:00:00") << "TZ is UTC in the tests";
    EXPECT_EQ(f.data.GetInt(keys::kPrestigeIndex, -1), 0);
    for (const char* key : {"tutorialIndex", "managerTutorial", "packagingTutorial", "vipTickets",
                            "orderTutorial", "prestigeTutorial", "loomMachinePurchaseTutorial"})
        EXPECT_TRUE(f.data.HasKey(key)) << key;
}

TEST(SavedState, RestartRestoresBalancesAndRecord) {
    GameFixture f;
    f.Boot();
    f.View().AddIncome(IdleCurrency(1234));
    f.View().AddBizCoin(IdleCurrency(7));
    f.Data().farmStorage = 3;
    // No SaveData call comes before this, so the balances survive only if the restart itself saves
    // them.
    f.Restart();
    EXPECT_FALSE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.View().income(), IdleCurrency(1234));
    EXPECT_EQ(f.View().bizCoin(), IdleCurrency(7));
    EXPECT_EQ(f.Data().farmStorage, 3);
    EXPECT_EQ(f.Data().userMoney, IdleCurrency(1234));
}

// Stored records written by other versions: missing fields keep defaults, extra names are ignored,
// a stored list replaces the default list whole.
TEST(SavedState, ReadingRulesForStoredRecords) {
    GameFixture f;
    f.Boot();
    f.Manager().SaveData();
    auto json = nlohmann::ordered_json::parse(f.data.GetString(keys::kGameData));
    json.erase("farmTrollySpeed");
    json["someFutureField"] = {1, 2, 3};
    // Leaves the first three machines. Were the stored list merged into the defaults, bobbin_1
    // would come back; its absence after the restart shows that the list was replaced.
    json["machineDataTests"].erase(json["machineDataTests"].begin() + 3, json["machineDataTests"].end());
    // These three speeds are raised without storing the matching travel speeds, so the load has to
    // derive those. The two names ending in OrignalSpeed below are stored outright and must win
    // over any derived value.
    json["trollyFectoryCottonbudeSpeed"] = 25.5;
    json["bobbineWorkerSpeed"] = 20.0;
    json["loomWorkerSpeed"] = 29.0;
    json["whiteClothWorkerOrignalSpeed"] = 3.5;
    json["packagingWorkerOrignalSpeed"] = 4.5;
    f.store.SetText(keys::kGameData, json.dump());
    // A restart that saved first would overwrite the edited record with the game in memory.
    f.Restart(false);

    EXPECT_FALSE(f.Db().LoadedNewGame());
    EXPECT_FLOAT_EQ(f.Data().farmTrollySpeed, 9.8f);
    ASSERT_EQ(f.Data().machineDataTests.size(), 3u);
    EXPECT_EQ(f.Data().FindMachine("bobbin_1"), nullptr);
    // Travel speeds that are not stored follow their stored levels again (a bought speed survives
    // the restart); the stored ones keep theirs.
    EXPECT_FLOAT_EQ(f.Data().originalSpeed, 25.5f * 2.0f / 10.3f);
    // A derived travel speed is the stored speed times 2, divided by the base for that worker: 20
    // * 2 / 10 gives 4. At the base speed itself the result is 2.
    EXPECT_FLOAT_EQ(f.Data().bobbineWorkerOrignalSpeed, 20.0f * 2.0f / 10.0f);
    EXPECT_FLOAT_EQ(f.Data().loomWorkerOrignalSpeed, 29.0f * 2.0f / 10.1f);
    EXPECT_FLOAT_EQ(f.Data().whiteClothWorkerOrignalSpeed, 3.5f);
    EXPECT_FLOAT_EQ(f.Data().packagingWorkerOrignalSpeed, 4.5f);
}

TEST(SavedState, UnreadableRecordIsKeptUnderABackupKeyBeforeTheNewGame) {
    GameFixture f;
    // The array and the object are never closed, so parsing fails. The text is set before Boot so
    // that the very first load meets it.
    f.store.SetText(keys::kGameData, "{\"userMoney\": [broken");
    f.Boot();
    EXPECT_TRUE(f.Db().LoadedNewGame());
    // The key is an optional, so its presence is asserted before it is dereferenced below.
    ASSERT_TRUE(f.Db().LastBackupKey().has_value());
    EXPECT_EQ(*f.Db().LastBackupKey(), "gameData.unreadable");
    EXPECT_EQ(f.data.GetString("gameData.unreadable"), "{\"userMoney\": [broken");
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "gameData.unreadable"));

    // The next save writes the new game; the backup stays.
    f.Manager().SaveData();
    EXPECT_EQ(f.data.GetString("gameData.unreadable"), "{\"userMoney\": [broken");

    // A second, different unreadable record does not overwrite the first backup.
    f.store.SetText(keys::kGameData, "not json");
    // Restarting without a save leaves the second bad text in place for the load to find. The
    // first backup key is taken by then, so the new backup gets the suffix .2.
    f.Restart(false);
    EXPECT_EQ(*f.Db().LastBackupKey(), "gameData.unreadable.2");
    EXPECT_EQ(f.data.GetString("gameData.unreadable"), "{\"userMoney\": [broken");
}

// A missing record is an ordinary first start, not an unreadable one, so it must leave neither a
// backup key nor an error in the log.
TEST(SavedState, FirstStartMakesNoBackup) {
    GameFixture f;
    f.Boot();
    EXPECT_FALSE(f.Db().LastBackupKey().has_value());
    EXPECT_FALSE(f.log.Contains(LogLevel::Error, "unreadable"));
}

TEST(SavedState, PrestigeResetStartsTheNextMillAndKeepsTheRest) {
    GameFixture f;
    f.Boot();
    f.View().AddIncome(IdleCurrency(5, 8));
    f.View().AddBizCoin(IdleCurrency(40));
    f.Data().userGems = IdleCurrency(3, 5);
    f.Db().tutorialProgress.tutorialIndex = 9;
    // Differs from the default of 0, so a setting that was reset by the prestige would show.
    f.data.SetInt("Sound", 1);
    f.Manager().SaveData();

    // Moves the stored prestige index from 0 to 1 and removes the game and mission records, which
    // is what makes the next start build a new game.
    f.Db().DeleteGameDataForSetPrestige();
    EXPECT_EQ(f.data.GetInt(keys::kPrestigeIndex, 0), 1);
    EXPECT_FALSE(f.data.HasKey(keys::kGameData));
    EXPECT_FALSE(f.data.HasKey(keys::kGameMissionData));

    // A save on the way out would put the old mill's record back, and the next start would load it
    // instead of building a new game.
    f.Restart(false);
    EXPECT_TRUE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.Db().prestigeData.index, 1);
    const PrestigeDetails& mill = f.Db().prestigeData.prestigeDetails[1];
    EXPECT_EQ(f.View().income(), mill.prestigeRewardedIncome);
    const CottonCollector& c = f.Data().viruradOdiData.farmData.cottonCollector;
    EXPECT_EQ(c.purchased, 1);
    EXPECT_EQ(c.basePrice, IdleCurrency(40));
    EXPECT_EQ(f.Data().currentFarmTrolly, 1);
    EXPECT_TRUE(f.Data().farmTrollyCurrency.Equals(IdleCurrency(1, 9)));
    EXPECT_TRUE(f.Data().isPackagingWorkerAwake);
    EXPECT_TRUE(f.Data().isPackagingWorkerStartSleepCountDownFirstTime);
    // The farm workers' incomes carry the mill's multiplier.
    EXPECT_EQ(c.cropWorkerIncome, IdleCurrency(7.2, 0) * mill.incomeMultiplier);
    // Kept across the prestige: tutorial progress, settings, gems and business coins.
    EXPECT_EQ(f.Db().tutorialProgress.tutorialIndex, 9);
    EXPECT_EQ(f.data.GetInt("Sound", 0), 1);
    // The game record was deleted above, so gems and business coins must reach the new game from
    // somewhere other than that record.
    EXPECT_EQ(f.View().gem(), IdleCurrency(3, 5));
    EXPECT_EQ(f.View().bizCoin(), IdleCurrency(40));
}

TEST(SavedState, FullResetDeletesEveryKeyAndLeavesTheGameRunning) {
    GameFixture f;
    f.Boot();
    f.View().AddIncome(IdleCurrency(500));
    f.Manager().SaveData();
    f.Manager().DeleteAllData();
    int keysLeft = 0;
    // Counts keys of every kind. The single survivor is the delete marker checked next.
    f.store.ForEachKey([&](const std::string&, PrefKind) { ++keysLeft; });
    EXPECT_EQ(keysLeft, 1);
    EXPECT_EQ(f.data.GetInt(keys::kDeleteAll, 0), 1);
    // The reset clears the store but not the balances in memory, so the running game still shows
    // its 500.
    EXPECT_EQ(f.View().income(), IdleCurrency(500));
}

TEST(SavedState, BackgroundSavesEachTimeAndComingBackDoesNot) {
    GameFixture f;
    f.Boot();
    // Parses the stored record afresh on each call, so it reports what was last written and not
    // what the game holds in memory.
    auto savedMoney = [&] { return FromJson<GameData>(f.data.GetString(keys::kGameData)).userMoney; };
    f.View().AddIncome(IdleCurrency(10));
    f.host->Pause(true);
    EXPECT_EQ(savedMoney(), IdleCurrency(10));
    f.View().AddIncome(IdleCurrency(5));
    f.host->Pause(true);
    EXPECT_EQ(savedMoney(), IdleCurrency(15));
    f.View().AddIncome(IdleCurrency(5));
    // Memory now holds 10 + 5 + 5 = 20 while the store holds 15, so a save on coming back would
    // show as 20.
    f.host->Pause(false);
    EXPECT_EQ(savedMoney(), IdleCurrency(15));
    // Without the initialised flag nothing is saved.
    f.Manager().isGameInitialized = false;
    // Memory is still at 20, so an unchanged 15 proves that the flag blocked this save.
    f.host->Pause(true);
    EXPECT_EQ(savedMoney(), IdleCurrency(15));
}

}  // namespace
}  // namespace lw
