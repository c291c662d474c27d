#include "app/window/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/DesktopAdService.h"
#include "app/FrameFingerprint.h"
#include "app/GameSession.h"
#include "app/PngWriter.h"
#include "app/RenderCheck.h"
#include "app/window/EventPump.h"
#include "app/window/GameWindow.h"
#include "app/window/Renderer.h"
#include "app/window/SdlAudioDevice.h"
#include "content/GameScene.h"
#include "content/QivoMatchBuilder.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

bool SavePng(Renderer& renderer, Vec2 size, const std::string& path, std::ostream& err) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (WritePng(path, w, h, renderer.ReadPixels(w, h))) {
        Log::Info("Screenshot: {} ({}x{})", path, w, h);
        return true;
    }
    err << "loomworks: cannot write the screenshot " << path << "\n";
    return false;
}

}  // namespace

FrameLoop::FrameLoop(Parts parts, const WindowOptions& options, std::ostream& err)
    : parts_(std::move(parts)),
      options_(options),
      err_(err),
      started_(parts_.started),
      last_(started_),
      // Scripts and screenshots play at a fixed 1/60 s a frame, so their pictures do not depend on
      // the machine's speed; a player's game follows the wall clock.
      fixedStep_(options.game.script || !options.screenshot.empty()),
      paced_(!options.unpaced && options.screenshot.empty()),
      period_(1.0 / parts_.window.RefreshRate()),
      offscreen_(false),
      redraw_(!options.fullRate) {
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::string_view(driver) == "offscreen";
    if (!options.frameTimes.empty()) frameLog_.open(options.frameTimes, std::ios::trunc);
}

ScriptSetup FrameLoop::WindowScriptSetup() {
    ScriptSetup setup;
    setup.screenshot = [this](const std::string& path) { pendingShots_.push_back(path); };
    // As when a player drags the window's edge: the game takes the drawable's new size.
    setup.resize = [this](int width, int height) {
        parts_.window.Resize(width, height);
        parts_.session.Input().SetScreenSize(parts_.window.Drawable());
    };
    // The window goes on drawing while a script on standard input waits for its next line.
    setup.waitForInput = false;
    return setup;
}

double FrameLoop::SinceStart() const {
    return std::chrono::duration<double>(WallClock::now() - started_).count();
}

FrameLoop::TurnEnd FrameLoop::Turn() {
    GameSession& session = parts_.session;
    GameWindow& window = parts_.window;
    if (!parts_.events.Poll() || (parts_.quitAsked && parts_.quitAsked()) || session.WantsQuit())
        return {true, 0.0};
    ++turns_;
    const auto now = WallClock::now();
    if (turns_ > 1) frameSeconds_ += std::chrono::duration<double>(now - last_).count();
    const float wall = std::min(0.25f, std::chrono::duration<float>(now - last_).count());
    last_ = now;
    session.Advance(fixedStep_ ? 1.0f / 60.0f : wall);
    parts_.audio.Pump(wall);
    if (session.WantsQuit() && !session.ScriptFailure() && pendingShots_.empty()) return {true, 0.0};

    // The rest of the display's period: a frame that draws nothing swaps nothing, so nothing else
    // waits for the display.
    const auto restOfPeriod = [&](double share) -> double {
        const double spent = std::chrono::duration<double>(WallClock::now() - now).count();
        return paced_ && spent < period_ * share ? period_ - spent : 0.0;
    };
    if (!parts_.events.Shown() && pendingShots_.empty() && options_.screenshot.empty()) {
        // Minimised or hidden: the game goes on, nothing is drawn.
        redraw_.Forget();
        return {false, restOfPeriod(1.0)};
    }
    const auto drawStart = WallClock::now();
    const Vec2 screen = window.Drawable();
    session.Input().SetScreenSize(screen);
    std::vector<Renderer::WorldView> worlds;
    GameScene* game = session.Host().Game();
    if (options_.renderCheck && game && !game->world->Find("RenderCheck"))
        AddRenderCheckObjects(*game->world);
    // The open puzzle covers the whole window: the factory behind it is not drawn.
    const OpenPuzzleWorld puzzle = game ? FindOpenPuzzleWorld(*game) : OpenPuzzleWorld{};
    if (puzzle.scene && puzzle.camera) {
        worlds.push_back({puzzle.scene, puzzle.camera, true});
    } else if (game && game->world && game->mainCamera) {
        worlds.push_back({game->world.get(), game->mainCamera.get()});
    }
    const std::vector<UIRoot*> uis = {session.Host().CurrentUI(), &parts_.ads.Overlay()};
    // Only what changed is drawn, through the kept picture where it can (see RedrawPolicy).
    // Pictures asked for, measuring runs and the puzzle (its board has its own renderer)
    // always draw, the puzzle without the kept picture.
    FrameFingerprint uiPrint(screen);
    for (UIRoot* ui : uis)
        if (ui) uiPrint.AddUi(*ui);
    RedrawPolicy::Turn turn;
    turn.ui = &uiPrint;
    turn.world = [&] {
        FrameFingerprint print(screen);
        for (const Renderer::WorldView& view : worlds)
            if (view.scene && view.camera) print.AddWorld(*view.scene, *view.camera);
        return print.Value();
    };
    turn.cameras = [&] {
        FrameFingerprint print(screen);
        for (const Renderer::WorldView& view : worlds)
            if (view.camera) print.AddCamera(*view.camera);
        return print.Value();
    };
    turn.now = std::chrono::duration<double>(now - started_).count();
    turn.event = parts_.events.TakeEventSeen();
    const bool measuring = !paced_ || frameLog_.is_open() || options_.renderCheck;
    turn.mustDraw = !pendingShots_.empty() || !options_.screenshot.empty() || measuring || puzzle.scene;
    turn.mayKeep = !measuring && !puzzle.scene && !options_.fullRate;
    const RedrawPolicy::Frame plan = redraw_.Next(turn);
    if (!plan.draw) return {false, restOfPeriod(1.0)};
    const Renderer::WorldKeeping keeping{plan.picture, plan.keep};
    Renderer& renderer = parts_.renderer;
    renderer.Draw(screen, worlds, uis, turn.mayKeep ? &keeping : nullptr);
    ++framesDrawn_;
    if (renderer.ShowedKeptWorld()) ++keptWorlds_;
    const auto drawn = WallClock::now();
    drawSeconds_ += std::chrono::duration<double>(drawn - drawStart).count();
    if (frameLog_.is_open()) {
        // glFinish so that the drawing's cost is in the figure, not in the next frame's.
        window.gl.Finish();
        const auto finished = WallClock::now();
        frameLog_ << session.Host().GetRuntime().clock.Time() << ' '
                  << 1000.0 * std::chrono::duration<double>(finished - now).count() << ' '
                  << 1000.0 * std::chrono::duration<double>(finished - drawStart).count() << '\n';
    }
    if (game && !firstGameFrame_) {
        firstGameFrame_ = true;
        Log::Info("Start-up: first game frame after {:.3f} s", SinceStart());
    }
    for (const std::string& path : pendingShots_) ok_ = SavePng(renderer, screen, path, err_) && ok_;
    pendingShots_.clear();
    session.FrameDrawn();
    if (!options_.screenshot.empty() && framesDrawn_ >= options_.frames) {
        ok_ = SavePng(renderer, screen, options_.screenshot, err_) && ok_;
        return {true, 0.0};
    }
    // Offscreen surfaces neither flush nor wait on swap: without this a software renderer would
    // queue frame after frame of commands (and memory) ahead of what it has drawn.
    if (offscreen_) window.gl.Finish();
    SDL_GL_SwapWindow(window.window);
    if (session.ScriptFailure() || session.WantsQuit()) return {true, 0.0};
    // Vsync paces the loop where the display has it; otherwise (or when swapping returns at once,
    // as offscreen) the host waits to the display rate, 60 fps when it is unknown.
    return {false, restOfPeriod(0.9)};
}

void FrameLoop::LogSummary() const {
    if (framesDrawn_ > 0)
        Log::Info(
            "Frames: {} drawn in {} turns of the loop (the others showed nothing new), {:.2f} ms from one "
            "turn to the next on average, {:.2f} ms drawing a frame; {} showed the kept picture of the world",
            framesDrawn_, turns_, turns_ > 1 ? 1000.0 * frameSeconds_ / (turns_ - 1) : 0.0,
            1000.0 * drawSeconds_ / framesDrawn_, keptWorlds_);
}

}  // namespace lw
