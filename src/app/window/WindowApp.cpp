#include "app/window/WindowApp.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>

#include "app/DesktopAdService.h"
#include "app/DesktopAppFacts.h"
#include "app/FontSet.h"
#include "app/FrameFingerprint.h"
#include "app/GameSession.h"
#include "app/JsonlAnalytics.h"
#include "app/LogHaptics.h"
#include "app/LogNotifications.h"
#include "app/PngWriter.h"
#include "app/RedrawPolicy.h"
#include "app/RenderCheck.h"
#include "app/window/ClipboardShare.h"
#include "app/window/GlApi.h"
#include "app/window/Renderer.h"
#include "app/window/SdlAudioDevice.h"
#include "content/GameScene.h"
#include "content/QivoMatchBuilder.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/DataManager.h"
#include "platform/store/DataPaths.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

using WallClock = std::chrono::steady_clock;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The window and its GL context, made and torn down together.
class Window {
public:
    Window(const ScreenSize& size, std::ostream& err) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            err << "loomworks: cannot start the video system: " << SDL_GetError()
                << " (without a display, try SDL_VIDEODRIVER=offscreen)\n";
            return;
        }
        // Desktop GL 3.3 core first, then GLES 3.0: the shaders are written for both.
        const int profiles[2] = {SDL_GL_CONTEXT_PROFILE_CORE, SDL_GL_CONTEXT_PROFILE_ES};
        const int majors[2] = {3, 3}, minors[2] = {3, 0};
        for (int i = 0; i < 2 && !context; ++i) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profiles[i]);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, majors[i]);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minors[i]);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the world's shadows darken a pixel once
            window = SDL_CreateWindow("Loomworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                      size.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window) continue;
            context = SDL_GL_CreateContext(window);
            if (!context) {
                SDL_DestroyWindow(window);
                window = nullptr;
            } else {
                gl.es = profiles[i] == SDL_GL_CONTEXT_PROFILE_ES;
            }
        }
        if (!context) {
            err << "loomworks: cannot make an OpenGL 3.3 or GLES 3.0 context: " << SDL_GetError() << "\n";
            return;
        }
        if (const std::string missing = gl.Load(); !missing.empty()) {
            err << "loomworks: the OpenGL driver has no " << missing << "\n";
            return;
        }
        vsync = SDL_GL_SetSwapInterval(1) == 0;
        ok = true;
    }
    ~Window() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2 Drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Window points to drawable pixels (above 1 on high-DPI screens).
    Vec2 PixelRatio() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Vec2 d = Drawable();
        return {w > 0 ? d.x / static_cast<float>(w) : 1.0f, h > 0 ? d.y / static_cast<float>(h) : 1.0f};
    }
    // A new size, as when a player drags the window's edge. The offscreen driver's drawing surface
    // keeps the size it was made with, so there the window is made anew at the new size and the GL
    // context (with everything uploaded to it) moves over to it.
    void Resize(int width, int height) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string_view(driver) != "offscreen") {
            SDL_SetWindowSize(window, width, height);
            return;
        }
        SDL_Window* resized = SDL_CreateWindow("Loomworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               width, height, SDL_GetWindowFlags(window));
        if (!resized || SDL_GL_MakeCurrent(resized, context) != 0) {
            Log::Error("Window: cannot resize to {}x{}: {}", width, height, SDL_GetError());
            if (resized) SDL_DestroyWindow(resized);
            SDL_GL_MakeCurrent(window, context);
            return;
        }
        SDL_DestroyWindow(window);
        window = resized;
    }
    double RefreshRate() const {
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
            return mode.refresh_rate;
        return 60.0;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlApi gl;
    bool vsync = false;
    bool ok = false;
};

// Turns SDL's events into the game's input and app events.
class EventPump {
public:
    EventPump(Window& window, GameSession& session) : window_(window), session_(session) {}

    // False while the window is minimised or hidden: nothing is drawn then.
    bool Shown() const { return shown_; }
    // True once after any event came in (input, the window shown, moved, resized or uncovered):
    // the next frame is drawn whatever it shows.
    bool TakeEventSeen() { return std::exchange(eventSeen_, false); }

    // False when the app should quit.
    bool Poll() {
        SDL_Event e;
        bool keepGoing = true;
        while (SDL_PollEvent(&e)) {
            eventSeen_ = true;
            InputHub& in = session_.Input();
            const Vec2 ratio = window_.PixelRatio();
            switch (e.type) {
                case SDL_QUIT:
                    keepGoing = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                        shown_ = false;
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                               e.window.event == SDL_WINDOWEVENT_SHOWN ||
                               e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                               e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                        shown_ = true;
                    }
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        in.CancelAllPointers();
                        session_.SetPaused(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                        session_.SetPaused(false);
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    in.CancelAllPointers();
                    session_.SetPaused(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    session_.SetPaused(false);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    mouse_ = {static_cast<float>(e.button.x) * ratio.x,
                              static_cast<float>(e.button.y) * ratio.y};
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        in.PointerDown(kMousePointer, mouse_);
                    else
                        in.PointerUp(kMousePointer, mouse_);
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    mouse_ = {static_cast<float>(e.motion.x) * ratio.x,
                              static_cast<float>(e.motion.y) * ratio.y};
                    if (e.motion.state & SDL_BUTTON_LMASK) in.PointerMove(kMousePointer, mouse_);
                    break;
                case SDL_MOUSEWHEEL: {
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                    float y = e.wheel.preciseY, x = e.wheel.preciseX;
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
                    in.Scroll(mouse_, {x, y});
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const Vec2 size = window_.Drawable();
                    const Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
                    if (e.type == SDL_FINGERDOWN) {
                        int id = 0;
                        while (IdTaken(id)) ++id;
                        fingers_[e.tfinger.fingerId] = id;
                        in.PointerDown(id, at);
                    } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                        if (e.type == SDL_FINGERMOTION) {
                            in.PointerMove(it->second, at);
                        } else {
                            in.PointerUp(it->second, at);
                            fingers_.erase(it);
                        }
                    }
                    break;
                }
                case SDL_KEYDOWN:
                    if (!e.key.repeat &&
                        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                        in.BackKey();
                    break;
                default:
                    break;
            }
        }
        return keepGoing;
    }

private:
    // The left mouse button, as the phone engine numbers it.
    static constexpr int kMousePointer = -1;
    bool IdTaken(int id) const {
        for (const auto& [finger, taken] : fingers_)
            if (taken == id) return true;
        return false;
    }
    Window& window_;
    GameSession& session_;
    bool shown_ = true;
    bool eventSeen_ = false;
    Vec2 mouse_{0.0f};
    std::map<SDL_FingerID, int> fingers_;
};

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

int RunWindow(const WindowOptions& options, std::ostream& err) {
    const auto started = WallClock::now();
    InstallStopSignals();
    Window window(options.game.screen, err);
    if (!window.ok) return 1;
    Log::Info("Window: {} {}, vsync {}", window.gl.es ? "OpenGL ES" : "OpenGL",
              reinterpret_cast<const char*>(window.gl.GetString(GL_VERSION)), window.vsync ? "on" : "off");

    const auto dataDir = ResolveDataDir(options.game.dataDir);
    DataFolderLock lock(dataDir);
    SqlitePreferenceStore store(PreferenceFilePath(dataDir));
    DataManager data(store);
    DesktopAdService ads;
    if (options.game.noVideos) ads.SetVideosAvailable(false);
    JsonlAnalytics analytics(dataDir / "analytics.jsonl", WallSeconds);
    LogHaptics haptics;
    LogNotifications notifications;
    ClipboardShare share;
    const auto since = [&started] {
        return std::chrono::duration<double>(WallClock::now() - started).count();
    };
    Log::Info("Start-up: window after {:.3f} s", since());
    SdlAudioDevice audio;
    Log::Info("Start-up: audio after {:.3f} s", since());
    DesktopAppFacts app(LW_VERSION);
    const PlatformServices services{ads, analytics, haptics, notifications, share, audio.Service(), app};

    FontSet fonts(FontSet::DefaultList());
    Renderer renderer(window.gl, fonts);
    Log::Info("Start-up: renderer after {:.3f} s", since());
    GameSession session(data, services, LW_VERSION, options.game.seed, options.game.timeScale);
    session.AddStepListener([&ads](float dt) { ads.Update(dt); });
    session.Input().SetOverlay(
        &ads.Overlay(), [&ads] { return ads.Showing(); }, [&ads] { ads.Skip(); });
    std::vector<std::string> pendingShots;
    if (options.game.script) {
        try {
            ScriptRunner::Setup setup;
            setup.screenshot = [&pendingShots](const std::string& path) { pendingShots.push_back(path); };
            // As when a player drags the window's edge: the game takes the drawable's new size.
            setup.resize = [&window, &session](int width, int height) {
                window.Resize(width, height);
                session.Input().SetScreenSize(window.Drawable());
            };
            // The window goes on drawing while a script on standard input waits for its next line.
            setup.waitForInput = false;
            session.LoadScript(*options.game.script, std::move(setup));
        } catch (const ScriptError& e) {
            err << "loomworks: " << e.what() << "\n";
            return 1;
        }
    }

    // Scripts and screenshots play at a fixed 1/60 s a frame, so their pictures do not depend on
    // the machine's speed; a player's game follows the wall clock.
    const bool fixedStep = options.game.script || !options.screenshot.empty();
    const bool paced = !options.unpaced && options.screenshot.empty();
    const double period = 1.0 / window.RefreshRate();
    EventPump events(window, session);
    // Only the offscreen driver needs the wait for the GPU (see below); a real window's swap paces it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::string_view(driver) == "offscreen";
    int framesDrawn = 0, turns = 0;
    RedrawPolicy redraw(!options.fullRate);
    int keptWorlds = 0;
    bool ok = true;
    bool firstGameFrame = false;
    auto last = WallClock::now();
    double drawSeconds = 0.0, frameSeconds = 0.0;
    std::ofstream frameLog;
    if (!options.frameTimes.empty()) frameLog.open(options.frameTimes, std::ios::trunc);
    while (true) {
        if (!events.Poll() || StopSignalled() || app.QuitRequested() || session.WantsQuit()) break;
        ++turns;
        const auto now = WallClock::now();
        if (turns > 1) frameSeconds += std::chrono::duration<double>(now - last).count();
        const float wall = std::min(0.25f, std::chrono::duration<float>(now - last).count());
        last = now;
        session.Advance(fixedStep ? 1.0f / 60.0f : wall);
        audio.Pump(wall);
        if (session.WantsQuit() && !session.ScriptFailure() && pendingShots.empty()) break;

        // Sleeps out the rest of the display's period: a frame that draws nothing swaps nothing, so
        // nothing else waits for the display.
        const auto restOfPeriod = [&] {
            const double spent = std::chrono::duration<double>(WallClock::now() - now).count();
            if (paced && spent < period)
                std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
        };
        if (!events.Shown() && pendingShots.empty() && options.screenshot.empty()) {
            // Minimised or hidden: the game goes on, nothing is drawn.
            redraw.Forget();
            restOfPeriod();
            continue;
        }
        const auto drawStart = WallClock::now();
        const Vec2 screen = window.Drawable();
        session.Input().SetScreenSize(screen);
        std::vector<Renderer::WorldView> worlds;
        GameScene* game = session.Host().Game();
        if (options.renderCheck && game && !game->world->Find("RenderCheck"))
            AddRenderCheckObjects(*game->world);
        // The open puzzle covers the whole window: the factory behind it is not drawn.
        const OpenPuzzleWorld puzzle = game ? FindOpenPuzzleWorld(*game) : OpenPuzzleWorld{};
        if (puzzle.scene && puzzle.camera) {
            worlds.push_back({puzzle.scene, puzzle.camera, true});
        } else if (game && game->world && game->mainCamera) {
            worlds.push_back({game->world.get(), game->mainCamera.get()});
        }
        const std::vector<UIRoot*> uis = {session.Host().CurrentUI(), &ads.Overlay()};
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
        turn.now = std::chrono::duration<double>(now - started).count();
        turn.event = events.TakeEventSeen();
        const bool measuring = !paced || frameLog.is_open() || options.renderCheck;
        turn.mustDraw = !pendingShots.empty() || !options.screenshot.empty() || measuring || puzzle.scene;
        turn.mayKeep = !measuring && !puzzle.scene && !options.fullRate;
        const RedrawPolicy::Frame plan = redraw.Next(turn);
        if (!plan.draw) {
            restOfPeriod();
            continue;
        }
        const Renderer::WorldKeeping keeping{plan.picture, plan.keep};
        renderer.Draw(screen, worlds, uis, turn.mayKeep ? &keeping : nullptr);
        ++framesDrawn;
        if (renderer.ShowedKeptWorld()) ++keptWorlds;
        const auto drawn = WallClock::now();
        drawSeconds += std::chrono::duration<double>(drawn - drawStart).count();
        if (frameLog.is_open()) {
            // glFinish so that the drawing's cost is in the figure, not in the next frame's.
            window.gl.Finish();
            const auto finished = WallClock::now();
            frameLog << session.Host().GetRuntime().clock.Time() << ' '
                     << 1000.0 * std::chrono::duration<double>(finished - now).count() << ' '
                     << 1000.0 * std::chrono::duration<double>(finished - drawStart).count() << '\n';
        }
        if (game && !firstGameFrame) {
            firstGameFrame = true;
            Log::Info("Start-up: first game frame after {:.3f} s", since());
        }
        for (const std::string& path : pendingShots) ok = SavePng(renderer, screen, path, err) && ok;
        pendingShots.clear();
        session.FrameDrawn();
        if (!options.screenshot.empty() && framesDrawn >= options.frames) {
            ok = SavePng(renderer, screen, options.screenshot, err) && ok;
            break;
        }
        // Offscreen surfaces neither flush nor wait on swap: without this a software renderer would
        // queue frame after frame of commands (and memory) ahead of what it has drawn.
        if (offscreen) window.gl.Finish();
        SDL_GL_SwapWindow(window.window);
        if (session.ScriptFailure()) break;
        if (session.WantsQuit()) break;
        if (paced) {
            // Vsync paces the loop where the display has it; otherwise (or when swapping returns at
            // once, as offscreen) sleep to the display rate, 60 fps when it is unknown.
            const double spent = std::chrono::duration<double>(WallClock::now() - now).count();
            if (spent < period * 0.9)
                std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
        }
    }
    if (framesDrawn > 0)
        Log::Info(
            "Frames: {} drawn in {} turns of the loop (the others showed nothing new), {:.2f} ms from one "
            "turn to the next on average, {:.2f} ms drawing a frame; {} showed the kept picture of the world",
            framesDrawn, turns, turns > 1 ? 1000.0 * frameSeconds / (turns - 1) : 0.0,
            1000.0 * drawSeconds / framesDrawn, keptWorlds);
    session.Quit();
    if (session.ScriptFailure()) {
        err << "loomworks: " << *session.ScriptFailure() << "\n";
        return 1;
    }
    return ok ? 0 : 1;
}

}  // namespace lw
