#pragma once
#include <SDL.h>

#include <ostream>

#include "app/Types.h"
#include "app/window/GlApi.h"

namespace lw {

// The window and its GL context, made and torn down together.
class GameWindow {
public:
    GameWindow(const ScreenSize& size, std::ostream& err);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    Vec2 Drawable() const;
    // Window points to drawable pixels (above 1 on high-DPI screens).
    Vec2 PixelRatio() const;
    // A new size, as when a player drags the window's edge. The offscreen driver's drawing surface
    // keeps the size it was made with, so there the window is made anew at the new size and the GL
    // context (with everything uploaded to it) moves over to it.
    void Resize(int width, int height);
    double RefreshRate() const;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlApi gl;
    bool vsync = false;
    bool ok = false;
};

}  // namespace lw
