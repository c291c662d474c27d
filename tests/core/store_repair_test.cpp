// The real game on a file store that goes bad: a damaged page in the saved file, or the data
// folder removed while it runs. The next save writes the game in memory to a new file, and the
// save notice says what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "core/PrefKeys.h"
#include "core/SaveScheduler.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "screens/SaveNotice.h"
#include "support/GameFixture.h"

namespace lw::store_repair_in_game {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;

// Binary mode keeps the bytes as they are on platforms that translate line endings, which matters
// for a database that is written back.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A whole game on a real SQLite file. The constructor runs frames until the start has passed step
// 7, giving up after 120, so a test begins with a playable game.
struct FileGame {
    explicit FileGame(const fs::path& file) : store(file), data(store) {
        host = std::make_unique<GameHost>(data, services.View(), test::TestSceneConfig(), "test");
        for (int i = 0; i < 120 && !(host->Game() && host->Game()->gameStart->CurrentStep() > 7); ++i)
            host->Frame(kFrame);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) host->Frame(kFrame);
    }
    // Valid once the loading scene has made the game scene, which the constructor waits for.
    GameScene& Game() { return *host->Game(); }
    // The order of these members matters: data is built on store, and host on data and services.
    // Destruction runs in reverse, so the host goes first while what it uses still exists.
    SqlitePreferenceStore store;
    DataManager data;
    HeadlessServices services;
    std::unique_ptr<GameHost> host;
};

TEST(StoreRepairInGame, TheNextSaveWritesTheGameToANewFileAndTheNoticeSaysSo) {
    struct Case {
        const char* name;
        // Either hook may be null, and is tested before it is called.
        std::function<void(const fs::path&folder, const fs::path&file)> beforeStart, whilePlaying;
        const char* notice;
    };
    const auto damagePage3 = [](const fs::path&, const fs::path& file) {
        std::string bytes = ReadBytes(file);
        std::mt19937 rng(4096);
        // Overwrites bytes 8192 to 12287, the third block of 4096, and stops early in a shorter
        // file. The fixed seed gives the same damage on every run.
        for (std::size_t i = 2 * 4096; i < 3 * 4096 && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(rng());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const Case cases[] = {
        {"a damaged page in the saved file", damagePage3, nullptr,
         "The save file was damaged; it was kept as prefs.sqlite.corrupt-1 and a new one was written."},
        {"the data folder removed while the game runs", nullptr,
         [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); },
         "The save folder was removed; it was made again and the game saved there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        const fs::path folder = fs::temp_directory_path() / ("lw-repair-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.sqlite";
        {
            // The inner scope closes the store before the file is damaged and opened again.
            FileGame first(file);
            first.Game().gameplayView->AddIncome(IdleCurrency(1234));
            first.host->Quit();
        }
        if (c.beforeStart) c.beforeStart(folder, file);
        {
            FileGame game(file);
            EXPECT_FALSE(game.Game().gameDatabase->LoadedNewGame()) << "the saved game did not load";
            game.Seconds(1.0f);
            if (c.whilePlaying) c.whilePlaying(folder, file);
            // Added after the folder is gone, so this money can reach the disk only through the
            // repaired store.
            game.Game().gameplayView->AddIncome(IdleCurrency(1000));
            // One second more than the save period, so that a scheduled save falls within the
            // wait.
            game.Seconds(static_cast<float>(SaveScheduler::kPeriodSeconds) + 1.0f);
            EXPECT_FALSE(game.Game().saves->IsFailing());
            const SaveNotice& notice = *game.Game().saveNotice;
            EXPECT_TRUE(notice.panel->IsActiveInHierarchy());
            EXPECT_EQ(notice.text->text, std::string(c.notice) + "\nYour progress is saved.");
            game.Seconds(static_cast<float>(SaveScheduler::kNoticeSeconds));
            EXPECT_FALSE(notice.panel->IsActiveSelf()) << "the notice stays";
        }
        // Opened after the game has closed its store, and read only, so the check cannot create or
        // change the file.
        SqlitePreferenceStore saved(file, SqlitePreferenceStore::Mode::ReadOnly);
        ASSERT_TRUE(saved.FindText(keys::kGameData));
        // 1234 from the first run plus 1000 from the second makes 2234. The comparison leaves room
        // for money earned while the frames ran.
        EXPECT_GE(FromJson<GameData>(*saved.FindText(keys::kGameData)).userMoney, IdleCurrency(2234));
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace lw::store_repair_in_game
