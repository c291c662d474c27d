// The table of what won puzzle levels pay, and the bank that keeps a reward until HOME: banked in
// one commit with the level's completion, paid once in one commit with what it pays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/LogCapture.h"
#include "platform/store/DataManager.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tilematch/LevelRepository.h"
#include "tilematch/QivoRewardBank.h"
#include "tilematch/QivoRewardTable.h"
#include "tilematch/Types.h"

namespace lw {
namespace {

// Two listed levels, then a rule for the levels after them. Coins and gems beyond the list are the
// rate times the level number: level 3 pays 2 x 3 = 6 coins and 1 x 3 = 3 gems.
constexpr const char* kTable = R"({"levels": [{"bizCoins": 3, "managerCards": 1}, {"bizCoins": 4, "gems": 2}],
  "beyond": {"bizCoinsPerLevel": 2, "gemsPerLevel": 1, "managerCardEvery": 3}})";

TEST(QivoRewardTable, ListedLevelsPayTheirEntryAndLaterOnesKeepRising) {
    const QivoRewardTable table = QivoRewardTable::Read(kTable, "rewards.json");
    struct Case {
        int level, coins, gems, cards;
    };
    // Cards beyond the list come every third level counted from the last listed one, so levels 5
    // and 8 pay one and levels 3 and 4 none. Level 0 pays nothing. Level 1000000 would come to
    // 2,000,000 coins by the rate but pays 1,000,000, so amounts are capped.
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{1, 3, 0, 1}, Case{2, 4, 2, 0}, Case{3, 6, 3, 0}, Case{4, 8, 4, 0},
          Case{5, 10, 5, 1}, Case{8, 16, 8, 1}, Case{1000000, 1000000, 1000000, 0}}) {
        SCOPED_TRACE(c.level);
        const QivoLevelReward r = table.RewardFor(c.level);
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.bizCoins, c.coins);
        EXPECT_EQ(r.gems, c.gems);
        EXPECT_EQ(r.managerCards, c.cards);
    }
}

TEST(QivoRewardTable, ABadTableIsRefusedNamingWhatIsWrong) {
    // The 1e12 case is a whole number and is still refused, so size is checked as well as form.
    for (const auto& [text, words] :
         {std::pair{"[1]", "no \"levels\" list"},
          std::pair{R"({"levels": [5]})", "levels[0] is not an object"},
          std::pair{R"({"levels": [{"bizCoins": -1}]})", "\"bizCoins\" is not a whole number"},
          std::pair{R"({"levels": [{"gems": 1.5}]})", "\"gems\" is not a whole number"},
          std::pair{R"({"levels": [], "beyond": {"managerCardEvery": 1e12}})", "\"managerCardEvery\""},
          std::pair{"{", "not valid JSON"}}) {
        SCOPED_TRACE(text);
        try {
            QivoRewardTable::Read(text, "rewards.json");
            // Reached when Read accepts the bad table; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const LevelContentError& e) {
            EXPECT_NE(std::string(e.what()).find("rewards.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

TEST(QivoRewardTable, TheShippedTableRisesOverTheFirstTenLevels) {
    const auto folder = LevelRepository::FindShippedFolder();
    const QivoRewardTable table =
        QivoRewardTable::Read(LevelRepository::ReadTextFile(folder / "rewards.json"), "rewards.json");
    // The + 1 makes the rise strict: two neighbouring levels paying the same coins fail.
    for (int level = 2; level <= 30; ++level)
        EXPECT_GE(table.RewardFor(level).bizCoins, table.RewardFor(level - 1).bizCoins + 1) << level;
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(table.RewardFor(level).managerCards, 1) << level;
}

// The bank over a file store; a second connection sees only what was committed.
struct FileBank {
    // The process id in the name keeps test processes that run at the same time off each other's
    // file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lw-reward-bank-" + std::to_string(::getpid()) + ".sqlite");
    std::unique_ptr<SqlitePreferenceStore> store;
    std::unique_ptr<DataManager> data;
    std::unique_ptr<QivoRewardBank> bank;
    std::vector<QivoLevelReward> paid;

    // The hooks capture this, so they read and write the members of this very object and must not
    // outlive it.
    FileBank() {
        std::filesystem::remove(file);
        store = std::make_unique<SqlitePreferenceStore>(file);
        data = std::make_unique<DataManager>(*store);
        QivoRewardBank::Hooks hooks;
        // The text carries the number of payments made so far, so a test can tell from the record
        // alone whether it was written before a payment ("record 0") or after it ("record 1").
        hooks.writeRecord = [this] { data->SetString("gameData", "record " + std::to_string(paid.size())); };
        hooks.pay = [this](const QivoLevelReward& r) {
            paid.push_back(r);
            data->SetInt("bizCoinsPaid", data->GetInt("bizCoinsPaid", 0) + r.bizCoins);
        };
        bank = std::make_unique<QivoRewardBank>(*data, std::move(hooks));
    }
    // Releases each object before the one it was built on, so the database is closed by the time
    // its files are removed. SQLite may leave the -wal and -shm files beside the main one.
    ~FileBank() {
        bank.reset();
        data.reset();
        store.reset();
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
    }
    // What another connection (a game started after a kill now) reads.
    SqlitePreferenceStore Committed() const { return SqlitePreferenceStore(file); }
};

TEST(QivoRewardBank, TheRewardIsCommittedWithTheLevelsCompletionAndPaidOnceWithWhatItPays) {
    FileBank f;
    // Set through the data manager without a commit, so the second connection can see 8 only if
    // Bank commits it along with the reward.
    f.data->SetInt("currentlevel", 8);  // the win, not yet committed
    f.bank->Bank({7, 9, 0, 1});
    {
        // The inner block closes this second connection before the bank writes again.
        SqlitePreferenceStore committed = f.Committed();
        EXPECT_EQ(committed.FindInt("currentlevel"), 8);
        EXPECT_EQ(committed.FindText("gameData"), "record 0");
        ASSERT_TRUE(committed.FindText(QivoRewardBank::kPendingRewardKey).has_value());
    }
    EXPECT_EQ(f.bank->Pending(), (QivoLevelReward{7, 9, 0, 1}));

    ASSERT_TRUE(f.bank->CreditPending().has_value());
    EXPECT_FALSE(f.bank->CreditPending().has_value()) << "a second HOME pays nothing";
    ASSERT_EQ(f.paid.size(), 1u);
    SqlitePreferenceStore committed = f.Committed();
    EXPECT_EQ(committed.FindInt("bizCoinsPaid"), 9);
    EXPECT_EQ(committed.FindText("gameData"), "record 1") << "the record written with the payment";
    EXPECT_FALSE(committed.HasKey(QivoRewardBank::kPendingRewardKey)) << "gone in the same commit";
}

TEST(QivoRewardBank, AnUnreadablePendingRewardIsKeptAsideAndPaysNothing) {
    LogCapture log;
    FileBank f;
    // Puts broken text straight under the pending key, past Bank, as a damaged store would hold
    // it.
    f.data->SetString(QivoRewardBank::kPendingRewardKey, "{not json");
    EXPECT_FALSE(f.bank->CreditPending().has_value());
    EXPECT_TRUE(f.paid.empty());
    EXPECT_FALSE(f.data->HasKey(QivoRewardBank::kPendingRewardKey));
    // The text moves to a key of its own: it is not lost, and the pending key is free again.
    EXPECT_EQ(f.data->GetString(std::string(QivoRewardBank::kPendingRewardKey) + ".unreadable"), "{not json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pending puzzle reward"));
}

}  // namespace
}  // namespace lw
