#pragma once

namespace lw {

class Widget;

// The root object of the tile-match mini-game as the game manager sees it: the manager makes it
// from its template when the mini-game opens, starts it, ticks it once a frame after everything
// else, and closes it (ExitQivoMatch) for HideQivoMatch. The object itself lives in tilematch/.
class IQivoMatchRoot {
public:
    virtual ~IQivoMatchRoot() = default;
    virtual void StartGame() = 0;
    // Closes the mini-game without celebration.
    virtual void ExitQivoMatch() = 0;
    // One frame of the mini-game, after all other per-frame work.
    virtual void MyUpdate() = 0;
    // The root object's widget (destroyed 1 s after a close).
    virtual Widget* RootWidget() = 0;
};

}  // namespace lw
