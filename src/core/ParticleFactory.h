#pragma once
#include <string>

#include "core/Types.h"

namespace lw {

class Scheduler;
class Widget;

// Makes the one-shot effects of ParticleTypes as widgets under a holder. An effect is a panel
// named after its kind; the coin and gem kinds carry kFlightIcons icon images (their flight is
// run by the game manager), the worker-reward kind a text, and every other kind removes itself
// after kLifetime seconds. The renderer draws them like any widget. Owned by the game manager.
class ParticleFactory {
public:
    static constexpr int kFlightIcons = 10;
    static constexpr float kLifetime = 1.0f;

    explicit ParticleFactory(Scheduler& scheduler);
    virtual ~ParticleFactory() = default;

    virtual Widget* Create(ParticleTypes type, Widget& holder);
    // A named burst (the win-screen particles) under `holder`, removed after kLifetime.
    virtual Widget* CreateBurst(const std::string& name, Widget& holder);

    static const char* EffectName(ParticleTypes type);

private:
    void RemoveLater(Widget* effect);

    Scheduler& scheduler_;
};

}  // namespace lw
