#pragma once

namespace lw {

class GameManager;
class Widget;

// The flight of a coin or gem effect's icons to a destination widget: the icons but the last are
// scattered hidden over the effect, pop in one per frame, then fly one per frame to the
// destination over 0.3 s; when the last one arrives the effect is removed. The flight changes no
// balance. Runs as a routine owned by the effect; stops by itself if the effect goes away.
class CashParticleHandler {
public:
    static constexpr float kPopDelay = 0.1f;
    static constexpr float kPopDuration = 0.2f;
    static constexpr float kFlightDelay = 0.2f;
    static constexpr float kFlightDuration = 0.3f;

    static void Start(GameManager& manager, Widget& effect, Widget* destination);
};

}  // namespace lw
