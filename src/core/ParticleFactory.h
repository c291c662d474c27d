#pragma once
#include <string>

#include "core/Types.h"

namespace lw {

class Scheduler;
class TweenService;
class Widget;

// Makes the one-shot effects of ParticleTypes as widgets under a holder. An effect is a panel
// named after its kind; the coin and gem kinds carry kFlightIcons icon images (their flight is
// run by the game manager), the worker-reward kind a text (the "+amount" with the coin before it,
// which rises and fades), a purchase at a button (button click cash) a ring of coins bursting
// out, an upgrade a burst of sparks and an evolution a bigger burst of stars; every kind but the
// flights removes itself after kLifetime seconds. Without tweens the effects stand still. The
// renderer draws them like any widget. Owned by the game manager.
class ParticleFactory {
public:
    static constexpr int kFlightIcons = 10;
    static constexpr float kLifetime = 1.0f;

    explicit ParticleFactory(Scheduler& scheduler, TweenService* tweens = nullptr);
    virtual ~ParticleFactory() = default;

    virtual Widget* Create(ParticleTypes type, Widget& holder);
    // A named burst (the win-screen particles) under `holder`, removed after kLifetime.
    virtual Widget* CreateBurst(const std::string& name, Widget& holder);

    static const char* EffectName(ParticleTypes type);

private:
    void RemoveLater(Widget* effect);
    // `count` pictures flying out from the effect's middle to `reach` units while they fade.
    void Burst(Widget& effect, const char* sprite, int count, float reach, float size);

    Scheduler& scheduler_;
    TweenService* tweens_;
};

}  // namespace lw
