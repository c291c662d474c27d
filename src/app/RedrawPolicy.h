#pragma once
#include <cstdint>
#include <functional>

#include "app/FrameFingerprint.h"

namespace lw {

// Decides, turn by turn of the window's loop, whether the frame is drawn and how, so that a window
// the player only watches costs little:
// - a frame that would show what the screen shows is not drawn (events and pictures asked for
//   always draw);
// - a world that showed the same last frame (only the UI moves) goes through the renderer's kept
//   picture, which later frames copy instead of drawing every solid again;
// - under a cover (the dim behind a panel) the works rests once nothing came in for
//   kLiveSeconds: it stays as it was (its kept picture) while the panel moves on, until the next
//   event or a camera move; what the UI below the dim does is drawn at most every
//   kBackdropPeriod;
// - once nothing came in for kWatchAfterSeconds (the player only watches), moving scenes are drawn
//   at most every kWatchingPeriod; the next event brings back the display's rate at once.
// The game steps on at its own rate whatever is drawn. Knows no game rule; no GL.
class RedrawPolicy {
public:
    static constexpr double kWatchAfterSeconds = 10.0;
    static constexpr double kWatchingPeriod = 1.0 / 30.0;
    static constexpr double kLiveSeconds = 1.5;
    static constexpr double kBackdropPeriod = 0.25;

    struct Turn {
        const FrameFingerprint* ui = nullptr;  // the UI trees of the frame
        // The world views' fingerprint, and their cameras' alone; asked for only when needed.
        std::function<std::uint64_t()> world, cameras;
        double now = 0.0;       // wall-clock seconds
        bool event = false;     // an event came in since the last turn (input, the window shown…)
        bool mustDraw = false;  // a picture was asked for, or the run measures every frame
        bool mayKeep = true;    // the kept picture may be used (not for the puzzle's own board)
    };
    struct Frame {
        bool draw = false;
        // What the kept picture of the world shows for this frame; `keep`: draw the world into
        // the picture (it is likely to be shown again).
        std::uint64_t picture = 0;
        bool keep = false;
    };

    // `watchingRate` false: moving scenes always draw at the display's rate.
    explicit RedrawPolicy(bool watchingRate = true) : watchingRate_(watchingRate) {}

    Frame Next(const Turn& turn);
    // The window was hidden: the next frame shown is drawn.
    void Forget() { known_ = false; }
    // True while moving scenes are drawn at the watching rate.
    bool Watching(double now) const { return watchingRate_ && now - lastEvent_ >= kWatchAfterSeconds; }

private:
    bool watchingRate_;
    bool started_ = false;
    double lastEvent_ = 0.0;
    double lastDrawn_ = -1e9;
    // The frame on screen: all of it, the world's picture, what is drawn from the cover on.
    std::uint64_t onScreen_ = 0, lastPicture_ = 0, lastFront_ = 0;
    bool known_ = false;
    // The cover (by its place) and since when; the world while it rests under it.
    bool covered_ = false;
    std::uint64_t coverPlace_ = 0;
    double coveredSince_ = 0.0;
    bool resting_ = false;
    std::uint64_t restingWorld_ = 0, restingCameras_ = 0;
};

}  // namespace lw
