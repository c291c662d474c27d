/*
 * Checks when the game writes its record to the store and what the player is told when it cannot.
 * The tests run frames for a set time and then look at the stored record, or count the store's
 * flushes. The save period, the grouping of payments after a spending and the wait between retries
 * come from SaveScheduler. The failure tests make the store refuse to save and follow the
 * scheduler's failing state through to the notice on the screen.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/SaveScheduler.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "screens/SaveNotice.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;

// The money of the record the game last wrote to the store, or none.
std::optional<IdleCurrency> StoredMoney(GameFixture& f) {
    // Without a record the result is an empty optional, which equals no amount, so a comparison
    // with the expected money also fails when nothing was saved.
    if (!f.data.HasKey(keys::kGameData)) return std::nullopt;
    return FromJson<GameData>(f.data.GetString(keys::kGameData)).userMoney;
}

// The game runs at 60 frames a second here. Adding 0.5 before the cast rounds to the nearest
// frame: 2 s gives 120.5 and so 120.
int SecondsToFrames(double s) { return static_cast<int>(s * 60.0 + 0.5); }

TEST(PeriodicSave, TheGameSavesEveryThirtySecondsOfPlay) {
    GameFixture f;
    f.Boot();
    f.Seconds(1.0f);
    f.Data().farmStorage = 3;  // progress that no spending reports
    // With a period of 30 s this is 1800 - 90 = 1710 frames, and with the first second 1770, or
    // 29.5 s. The 1.6 s below bring the total to 31.1 s, just past the period.
    f.Frames(SecondsToFrames(SaveScheduler::kPeriodSeconds) - 90);
    EXPECT_FALSE(f.data.HasKey(keys::kGameData)) << "saved before 30 s of play";
    f.Seconds(1.6f);
    ASSERT_TRUE(f.data.HasKey(keys::kGameData));
    EXPECT_EQ(FromJson<GameData>(f.data.GetString(keys::kGameData)).farmStorage, 3);

    f.Data().farmStorage = 4;
    f.Seconds(static_cast<float>(SaveScheduler::kPeriodSeconds));
    EXPECT_EQ(FromJson<GameData>(f.data.GetString(keys::kGameData)).farmStorage, 4);
}

TEST(PeriodicSave, ASpendingSavesSoonAndABurstOfThemSavesOnceEveryTwoSeconds) {
    GameFixture f;
    f.Boot();
    f.SetMoney(IdleCurrency(1000));
    // Passing the first periodic save here keeps it out of the flush count, as the next one is due
    // well after the payments end.
    f.Seconds(static_cast<float>(SaveScheduler::kPeriodSeconds) + 1.0f);  // the periodic save is behind us
    ASSERT_EQ(StoredMoney(f), IdleCurrency(1000));

    // A held button: one payment every 0.2 s for 10 s.
    const int flushesBefore = f.store.FlushCount();
    // 50 payments, 12 frames apart, take 600 frames, or 10 s. One save in 2 s makes about 5, and
    // the limits below leave room for one more or less at the ends.
    for (int i = 0; i < 50; ++i) {
        f.View().AddIncome(IdleCurrency(-1));
        f.Frames(12);
    }
    const int saves = f.store.FlushCount() - flushesBefore;  // a full save is one commit
    EXPECT_GE(saves, 4);
    EXPECT_LE(saves, 6) << "the payments were not coalesced";
    // The last payment may still be waiting for its save, so one more grouping time passes before
    // the money is compared: 1000 - 50 = 950.
    f.Frames(SecondsToFrames(SaveScheduler::kCoalesceSeconds) + 1);
    EXPECT_EQ(StoredMoney(f), IdleCurrency(950)) << "the last payment was not saved";
}

TEST(PeriodicSave, NothingIsSavedOnceAPrestigeHasDeletedTheRecord) {
    GameFixture f;
    f.Boot();
    f.SetMoney(IdleCurrency(10));
    f.Db().DeleteGameDataForSetPrestige();
    // A spending, a full period and a pause of the application are tried in turn, since a save
    // from one of them would restore the mill that the prestige gave up.
    f.View().AddIncome(IdleCurrency(-1));
    f.Seconds(static_cast<float>(SaveScheduler::kPeriodSeconds) + 5.0f);
    f.Manager().OnApplicationPause(true);
    EXPECT_FALSE(f.data.HasKey(keys::kGameData)) << "a save brought the deleted record back";
}

TEST(FailedSave, TheGameGoesOnTellsThePlayerOnceRetriesAndSavesWhenTheStoreWorksAgain) {
    GameFixture f;
    GameScene& game = f.Boot();
    SaveScheduler& saves = *game.saves;
    Panel& notice = *game.saveNotice->panel;
    int told = 0;
    Subscription counting = saves.onSavingStopped.Subscribe([&](const std::string&) { ++told; });
    EXPECT_FALSE(notice.IsActiveSelf());

    // The store starts failing after the boot, so the notice is hidden first and has to appear
    // through a failed save.
    f.store.FailFlushes(PreferenceStoreError("Cannot save to prefs.sqlite: disk full", StoreFailure::Full,
                                             "the disk is full"));
    f.SetMoney(IdleCurrency(100));
    f.View().AddIncome(IdleCurrency(-1));
    f.Seconds(static_cast<float>(SaveScheduler::kCoalesceSeconds) + 0.1f);
    EXPECT_TRUE(saves.IsFailing());
    EXPECT_TRUE(notice.IsActiveInHierarchy());
    EXPECT_TRUE(game.saveNotice->text->text.starts_with("Progress is not being saved: the disk is full.\n"))
        << game.saveNotice->text->text;

    // Two minutes of failing saves: the game runs on, the player was told once, and the retries
    // come ever less often, at most every 30 s.
    const int flushesBefore = f.store.FlushCount();
    f.Seconds(120.0f);
    EXPECT_EQ(told, 1);
    // The flush count has to include failed tries. Adding up the waits puts them at 4, 12, 28, 58,
    // 88 and 118 s, which is six tries within the two minutes.
    const int attempts = f.store.FlushCount() - flushesBefore;
    EXPECT_GE(attempts, 4);  // after 4, 8, 16, 30, 30, 30 s
    EXPECT_LE(attempts, 8);
    EXPECT_TRUE(notice.IsActiveSelf());

    f.store.FailFlushes(std::nullopt);
    f.View().AddIncome(IdleCurrency(-1));
    // The longest wait between retries is 30 s, so a little over one period is enough for the next
    // try to happen. The stored money then holds both payments: 100 - 1 - 1 = 98.
    f.Seconds(static_cast<float>(SaveScheduler::kPeriodSeconds) + 0.1f);
    EXPECT_FALSE(saves.IsFailing());
    EXPECT_FALSE(notice.IsActiveSelf());
    EXPECT_EQ(StoredMoney(f), IdleCurrency(98));
}

TEST(FailedSave, AStoreThatCannotSaveAtAllIsToldAtTheStart) {
    GameFixture f;
    // The reason is set before the boot, and no payment or play follows: the notice has to come
    // from the start itself, not from a failed save later.
    f.store.SetCannotSaveReason("the save file is read-only");
    GameScene& game = f.Boot();
    EXPECT_TRUE(game.saves->IsFailing());
    EXPECT_TRUE(game.saveNotice->panel->IsActiveInHierarchy());
    EXPECT_TRUE(
        game.saveNotice->text->text.starts_with("Progress is not being saved: the save file is read-only."))
        << game.saveNotice->text->text;
}

}  // namespace
}  // namespace lw
