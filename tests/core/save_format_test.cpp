/*
 * Checks how a stored save's format number decides what happens to it at the start. Saves without
 * a number load as format 1, a newer format is kept aside while a new game begins, and older
 * formats run through a table of migrations. The first two tests boot the whole game on dumps of
 * real play records and restart it to see what was written back. The last one calls
 * SaveFormat::Bring directly with its own table, so it does not depend on the game's migrations.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/PrefKeys.h"
#include "core/SaveFormat.h"
#include "platform/base/LogCapture.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/GameFixture.h"
#include "support/StoreDump.h"

namespace lw {
namespace {

using test::GameFixture;

// Saves written by the game before the format number existed: format 1.
TEST(SaveFormatTest, TodaysSavesLoadThroughTheTableAndPlayOn) {
    struct Case {
        const char* fixture;
        int prestige;
        int tutorialIndex;
    };
    const Case cases[] = {{"core/saves/new_game.json", 0, 0},
                          {"core/saves/seventy_minutes.json", 0, 22},
                          {"core/saves/prestiged.json", 1, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        GameFixture f;
        test::FillFromDump(test::TestFile(c.fixture), f.store);
        // The dump must have no format number, or the test would no longer cover saves written
        // before it existed.
        ASSERT_FALSE(f.store.HasKey(keys::kSaveFormat));
        // The saved money is read before the boot, because the game may write its own record over
        // this one afterwards.
        const GameData saved = FromJson<GameData>(f.data.GetString(keys::kGameData));
        f.Boot();
        EXPECT_FALSE(f.Db().LoadedNewGame());
        // An empty backup key means that no record was kept aside during the load.
        EXPECT_FALSE(f.Db().LastBackupKey().has_value());
        EXPECT_EQ(f.Money(), saved.userMoney);
        EXPECT_EQ(f.Db().prestigeData.index, c.prestige);
        EXPECT_EQ(f.Db().tutorialProgress.tutorialIndex, c.tutorialIndex);
        EXPECT_FALSE(f.log.Contains(LogLevel::Error, "Saved game:")) << "a value of today's save was moved";
        // Plays on: a minute of play, a save on quit, and the next start loads what was saved.
        f.Seconds(60.0f);
        const IdleCurrency played = f.Money();
        EXPECT_GE(played, saved.userMoney);
        f.Restart();
        EXPECT_FALSE(f.Db().LoadedNewGame());
        EXPECT_EQ(f.data.GetInt(keys::kSaveFormat, 0), SaveFormat::Current());
        EXPECT_GE(f.Money(), played);
    }
}

// A save from a later version: its records are kept aside as they were and never overwritten,
// and the game starts a new works beside them.
TEST(SaveFormatTest, ASaveFromANewerFormatIsKeptAsideNeverOverwritten) {
    GameFixture f;
    test::FillFromDump(test::TestFile("core/saves/seventy_minutes.json"), f.store);
    f.store.SetInt(keys::kSaveFormat, SaveFormat::Current() + 1);
    // Both texts are read before the boot, so they can be compared with the kept copies after
    // later saves.
    const std::string record = f.data.GetString(keys::kGameData);
    const std::string missions = f.data.GetString(keys::kGameMissionData);
    f.Boot();
    EXPECT_TRUE(f.Db().LoadedNewGame());
    // The format numbers are written out in this text, so it has to change when
    // SaveFormat::Current() does.
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "it was saved in format 2, newer than this game's 1"));
    EXPECT_EQ(f.Db().LastBackupKey(), "gameData.unreadable");
    f.Seconds(5.0f);
    // Playing and restarting twice gives the new game several chances to write over the kept
    // copies.
    f.Restart();
    f.Seconds(5.0f);
    f.Restart();
    EXPECT_FALSE(f.Db().LoadedNewGame());  // the new works, saved in today's format
    EXPECT_EQ(f.data.GetString("gameData.unreadable"), record);
    EXPECT_EQ(f.data.GetString("gameMissionData.unreadable"), missions);
    // A second copy would mean that a later start had put a record aside again.
    EXPECT_FALSE(f.data.HasKey("gameData.unreadable.2"));
}

// The migrations are plain functions and cannot capture a local variable, so they report their
// runs in this shared string. It has to be cleared before each call whose steps are checked.
std::string steps;
// Copies a value to a new key, which shows that a step can read and write the store; the old key
// stays.
void Step1To2(DataManager& data) {
    steps += "1>2 ";
    data.SetString("renamed", data.GetString("old"));
}
void Step2To3(DataManager&) { steps += "2>3 "; }

// The table runs in order from the stored format, once, before anything else reads the store.
TEST(SaveFormatTest, MigrationsRunInOrderFromTheStoredFormat) {
    // Two steps lead from format 1 to format 3, so 3 is the current format for this table. A
    // stored 2 skips the first step, and 4 counts as newer.
    constexpr std::array<SaveFormat::Migration, 2> table{Step1To2, Step2To3};
    struct Case {
        const char* name;
        std::optional<int> stored;
        SaveFormat::Outcome outcome;
        const char* ran;
        int after;
    };
    const Case cases[] = {
        {"no number: format 1", std::nullopt, SaveFormat::Outcome::Migrated, "1>2 2>3 ", 3},
        {"format 1", 1, SaveFormat::Outcome::Migrated, "1>2 2>3 ", 3},
        {"format 2", 2, SaveFormat::Outcome::Migrated, "2>3 ", 3},
        {"today's", 3, SaveFormat::Outcome::Current, "", 3},
        {"a newer one", 4, SaveFormat::Outcome::Newer, "", 4},
        {"below 1", -7, SaveFormat::Outcome::Migrated, "1>2 2>3 ", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MemoryPreferenceStore store;
        DataManager data(store);
        store.SetText("old", "value");
        // The row without a number leaves the key out altogether instead of storing a 1.
        if (c.stored) store.SetInt(keys::kSaveFormat, *c.stored);
        steps.clear();
        EXPECT_EQ(SaveFormat::Bring(data, table), c.outcome);
        EXPECT_EQ(steps, c.ran);
        // A newer save keeps its number, 4, so the store is not marked as something this table
        // understands.
        EXPECT_EQ(data.GetInt(keys::kSaveFormat, 1), c.after);
        // The renamed key must exist exactly when the first step ran; starting from format 2 must
        // not create it.
        EXPECT_EQ(store.HasKey("renamed"), std::string(c.ran).starts_with("1>2"));
        steps.clear();
        SaveFormat::Bring(data, table);
        EXPECT_EQ(steps, "") << "a second start runs nothing";
    }
    // The game's own format is separate from the table above. Raising it has to be matched here
    // and in the log text of the newer-format test.
    EXPECT_EQ(SaveFormat::Current(), 1);
}

}  // namespace
}  // namespace lw
