#pragma once
#include <optional>
#include <string>

#include "platform/base/Math.h"

namespace lw {

class GameScene;
struct GuideHand;

// Plays what the tutorial asks for, as a new player does: it presses the shown dialog's button,
// else taps where the shown hand points when nothing else covers that point, through the scene's
// real input path (a press now, its release on the next call), at most one tap every kTapInterval. The
// balance bot and the tests use it. The scene's UI and camera are given the screen size first, so that hands
// and buttons have their screen places. It must not outlive the scene.
class TutorialFollower {
public:
    static constexpr int kPointerId = 7;
    // Game seconds between two taps: a player's pace, long enough for a pressed button's pulse.
    static constexpr double kTapInterval = 0.6;

    explicit TutorialFollower(GameScene& scene, Vec2 screen = {720.0f, 1280.0f});

    // Once a frame: releases the last press, or makes the next one. Returns what it tapped
    // ("dialog" or the hand's target), none when it did nothing.
    std::optional<std::string> Step();
    // The main tutorial is still running (its index is 0 to 21).
    bool MainTutorialRunning() const;
    // A hand is shown, but another control covers the point it shows.
    bool ShownHandCovered() const;

    // Gives the scene's UI and camera the screen size and lays the UI out.
    void PrepareScreen();

private:
    bool Reaches(const GuideHand& hand) const;

    GameScene& scene_;
    Vec2 screen_;
    std::optional<Vec2> pressed_;
    double nextTap_ = 0.0;
};

}  // namespace lw
