/*
 * Plays the game without a window, either by stepping a GameHost for a fixed number of 1/60 s
 * frames or by driving a GameSession until its script ends or something asks to quit. Both ways
 * take the folder lock before opening the store, and both quit the game before the summary,
 * because the summary reports whether the saves made on quitting got through. Stop signals only
 * raise a flag, which the loops read between frames, so an interrupted run still saves.
 */
#include "app/HeadlessRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/JsonlAnalytics.h"
#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace lw {
namespace {

// Written by the signal handler and read by the loops, hence atomic. Once true it stays true for
// the rest of the process.
std::atomic<bool> gStop{false};

extern "C" void OnStopSignal(int) { gStop = true; }

// After the last save of a run: why what was played is not in the store, if it is not (one more
// try first).
std::optional<std::string> NotSaved(SqlitePreferenceStore& store) {
    if (!store.HasPendingWrites()) return std::nullopt;
    try {
        store.Flush();
    } catch (const PreferenceStoreError& e) {
        // An error that gives no reason of its own falls back to its general message.
        return e.Why().empty() ? std::string(e.what()) : e.Why();
    }
    return std::nullopt;
}

void WriteSummary(std::ostream& out, GameHost& host, long long frames, double seconds,
                  const std::filesystem::path& dataDir, SqlitePreferenceStore& store) {
    out << "loomworks: " << frames << " frames (" << seconds << " s simulated)";
    // A run can end before the game scene exists; then there are no balances to print.
    if (GameScene* game = host.Game()) {
        const GameplayView& view = *game->gameplayView;
        out << "; money " << view.income().ToString() << ", gems " << view.gem().ToString()
            << ", business coins " << view.bizCoin().ToString() << "; prestige "
            << game->gameDatabase->prestigeData.index;
    } else {
        out << "; still loading";
    }
    // This may flush the store once more, so the summary has to come after the game has quit.
    if (const std::optional<std::string> why = NotSaved(store))
        out << "; NOT saved (" << *why << "): " << PreferenceFilePath(dataDir).string()
            << " holds the game as it was last saved\n";
    else
        out << "; saved to " << PreferenceFilePath(dataDir).string() << "\n";
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int RunScripted(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    const auto dataDir = ResolveDataDir(options.dataDir);
    // Declared before the store so that it is destroyed after it: the folder stays locked until
    // the store is closed.
    DataFolderLock lock(dataDir);
    SqlitePreferenceStore store(PreferenceFilePath(dataDir));
    DataManager data(store);
    HeadlessServices services;
    services.app.version = LW_VERSION;
    if (options.noVideos) services.ads.SetRewardedVideoAvailable(false);
    JsonlAnalytics analytics(dataDir / "analytics.jsonl", WallSeconds);
    PlatformServices view{services.ads,   analytics,      services.haptics, services.notifications,
                          services.share, services.audio, services.app};
    GameSession session(data, view, LW_VERSION, options.seed, options.timeScale);
    session.Input().SetScreenSize(options.screen.AsVec2());
    try {
        ScriptRunner::Setup setup;
        setup.waitForInput = true;  // nothing to draw meanwhile: wait for each line of standard input
        setup.stopWaiting = StopSignalled;
        // A script that fails to load ends the run before any frame, with no quit and no summary.
        session.LoadScript(*options.script, std::move(setup));
    } catch (const ScriptError& e) {
        err << "loomworks: " << e.what() << "\n";
        return 1;
    }
    long long frames = 0;
    while (!session.WantsQuit() && !session.Script()->Finished() && !gStop &&
           services.app.quitRequests == 0) {
        // This is frame time before scaling: at time scale 4 each pass plays 4/60 s of game time,
        // split into steps of at most 1/60 s. The summary therefore takes its numbers from the
        // session's own counters.
        session.Advance(1.0f / 60.0f);
        ++frames;
    }
    session.Quit();
    WriteSummary(out, session.Host(), session.StepCount(), session.GameSeconds(), dataDir, store);
    // A script that fails midway still gets the quit, the save and the summary; only the exit code
    // differs.
    if (session.ScriptFailure()) {
        err << "loomworks: " << *session.ScriptFailure() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A write past the file size limit then fails with EFBIG, which a save reports and survives.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StopSignalled() { return gStop; }

int RunHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    InstallStopSignals();
    if (options.script) return RunScripted(options, out, err);

    const auto dataDir = ResolveDataDir(options.dataDir);
    DataFolderLock lock(dataDir);
    SqlitePreferenceStore store(PreferenceFilePath(dataDir));
    DataManager data(store);
    HeadlessServices services;
    services.app.version = LW_VERSION;
    SceneConfig config = SceneConfig::Load(FindAssetsDir() / "scene");

    GameHost host(data, services.View(), std::move(config), LW_VERSION);
    host.GetRuntime().random.Seed(options.seed);
    // Rounded to whole frames: 2.5 s gives 150, and 0.01 s (0.6 of a frame) gives 1. Zero or
    // negative seconds play none.
    const long long frames = std::llround(options.seconds * 60.0);
    long long played = 0;
    for (; played < frames && !gStop; ++played) host.Frame(1.0f / 60.0f);
    host.Quit();
    // A full run reports the seconds asked for; a stopped one reports what it played, so 90 frames
    // give 1.5 s.
    WriteSummary(out, host, played, played == frames ? options.seconds : static_cast<double>(played) / 60.0,
                 dataDir, store);
    return 0;
}

}  // namespace lw
