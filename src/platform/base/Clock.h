#pragma once

namespace lw {

// The frame clock: the one source of frame time for the whole game. The main loop (or a test)
// advances it once per frame with the real frame time; everything else only reads it.
// Scaled time is the unscaled time multiplied by the time scale; nothing here reads the wall clock.
// Owned by the Runtime.
class Clock {
public:
    // Starts a new frame that lasted `unscaledDt` seconds (negative values count as 0).
    void Advance(float unscaledDt);

    // Scaled duration of the current frame.
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Scaled / unscaled seconds since the clock was made (sum of all frames).
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    // Number of Advance() calls so far; 0 before the first frame.
    long long FrameCount() const { return frameCount; }

    float TimeScale() const { return timeScale; }
    // Takes effect from the next Advance(); negative values count as 0 (a paused game).
    void SetTimeScale(float scale);

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    long long frameCount = 0;
    float timeScale = 1.0f;
};

}  // namespace lw
