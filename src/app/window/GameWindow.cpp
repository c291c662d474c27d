/*
 * Brings up SDL video and a GL context for one window, and lets both go again. The constructor
 * reports trouble on `err` and returns normally, so `ok` is what tells a caller whether the rest
 * may be used: it turns true only after the window, the context and the GL functions are all
 * there. The other methods pass `window` to SDL without checking it.
 */
#include "app/window/GameWindow.h"

#include <string>
#include <string_view>

#include "platform/base/Log.h"

namespace lw {

GameWindow::GameWindow(const ScreenSize& size, std::ostream& err) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "loomworks: cannot start the video system: " << SDL_GetError()
            << " (without a display, try SDL_VIDEODRIVER=offscreen)\n";
        return;
    }
    // Desktop GL 3.3 core first, then GLES 3.0: the shaders are written for both. In a browser
    // GLES 3.0 (WebGL2) only.
#ifdef __EMSCRIPTEN__
    const int profiles[2] = {SDL_GL_CONTEXT_PROFILE_ES, SDL_GL_CONTEXT_PROFILE_ES};
    const int majors[2] = {3, 3}, minors[2] = {0, 0};
#else
    const int profiles[2] = {SDL_GL_CONTEXT_PROFILE_CORE, SDL_GL_CONTEXT_PROFILE_ES};
    const int majors[2] = {3, 3}, minors[2] = {3, 0};
#endif
    // The GL attributes go in before SDL_CreateWindow because SDL picks the window's pixel format
    // from them. A window whose context fails is therefore destroyed, and the next profile starts
    // with a fresh one. The loop stops at the first context made; if both tries fail, `window` and
    // `context` are null.
    for (int i = 0; i < 2 && !context; ++i) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profiles[i]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, majors[i]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minors[i]);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the world's shadows darken a pixel once
        // No multisampled default framebuffer: the kept world picture is blitted onto it, which
        // WebGL refuses for a multisampled one.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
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
    // Loading needs a current context, which SDL_GL_CreateContext has just provided. An empty
    // string means nothing is missing.
    if (const std::string missing = gl.Load(); !missing.empty()) {
        err << "loomworks: the OpenGL driver has no " << missing << "\n";
        return;
    }
    // A refused swap interval is not an error: the window still counts as ok and `vsync` stays
    // false.
    vsync = SDL_GL_SetSwapInterval(1) == 0;
    ok = true;
}

// Also runs after a failed start, hence the null checks. The context goes before the window it
// draws to.
GameWindow::~GameWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

Vec2 GameWindow::Drawable() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Each axis is worked out alone: 1600 drawable pixels over 800 window points give 2.0. A zero
// window size gives 1.0 instead of a division by zero.
Vec2 GameWindow::PixelRatio() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vec2 d = Drawable();
    return {w > 0 ? d.x / static_cast<float>(w) : 1.0f, h > 0 ? d.y / static_cast<float>(h) : 1.0f};
}

void GameWindow::Resize(int width, int height) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "offscreen") {
        SDL_SetWindowSize(window, width, height);
        return;
    }
    // Copying the old flags keeps SDL_WINDOW_OPENGL, without which the context could not be made
    // current on the new window. The old window is destroyed only after the context has moved, so
    // a failure can go back to it.
    SDL_Window* resized = SDL_CreateWindow("Loomworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                           height, SDL_GetWindowFlags(window));
    if (!resized || SDL_GL_MakeCurrent(resized, context) != 0) {
        Log::Error("Window: cannot resize to {}x{}: {}", width, height, SDL_GetError());
        if (resized) SDL_DestroyWindow(resized);
        SDL_GL_MakeCurrent(window, context);
        return;
    }
    SDL_DestroyWindow(window);
    window = resized;
}

double GameWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it does not know it; that and a failed query both fall through
    // to 60.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

}  // namespace lw
