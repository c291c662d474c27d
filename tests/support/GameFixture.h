#pragma once
// A headless game for tests: an in-memory store, a fixed clock for dates, recording services, the
// real scene data, driven at 1/60 s frames.
#include <chrono>
#include <memory>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameStartFromHere.h"
#include "core/GameplayView.h"
#include "platform/base/LogCapture.h"
#include "platform/store/DataManager.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "support/TestSceneConfig.h"

namespace lw::test {

// 15 June 2030 12:00:00 UTC.
inline SystemTime FixedNow() {
    return std::chrono::sys_days{std::chrono::year{2030} / 6 / 15} + std::chrono::hours{12};
}

class GameFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameFixture() : data(store, [] { return FixedNow(); }) {}

    // Starts the game from the loading scene and runs until its start-up sequence is over.
    GameScene& Boot() {
        host = std::make_unique<GameHost>(data, services.View(), TestSceneConfig(withTutorial), "test");
        for (int i = 0; i < 120 && !(Started()); ++i) host->Frame(kFrame);
        return Game();
    }
    bool Started() const { return host->Game() && host->Game()->gameStart->CurrentStep() > 7; }
    // Tears the running game down (saving as on quit when `quit`) and boots a new one on the same store.
    GameScene& Restart(bool quit = true) {
        if (quit) host->Quit();
        host.reset();
        return Boot();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    GameScene& Game() { return *host->Game(); }
    GameManager& Manager() { return *Game().gameManager; }
    GameDatabase& Db() { return *Game().gameDatabase; }
    GameData& Data() { return Db().gameData; }
    GameplayView& View() { return *Game().gameplayView; }
    // The money balance set to exactly `amount` (through the money setter, cues included).
    void SetMoney(const IdleCurrency& amount) {
        View().ResetBalances();
        View().AddIncome(amount);
    }
    IdleCurrency Money() { return View().income(); }

    // The scene's tutorial (set before Boot): off, so tests start from the bare new game.
    bool withTutorial = false;
    LogCapture log;
    MemoryPreferenceStore store;
    DataManager data;
    HeadlessServices services;
    std::unique_ptr<GameHost> host;
};

}  // namespace lw::test
