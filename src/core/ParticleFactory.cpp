/*
 * Builds effects as small widget trees under a holder and returns the root as a plain pointer.
 * Create makes a see-through panel, adds what the kind needs and books its removal through
 * RemoveLater, except for flights, which go back to the caller standing still. Movement and fading
 * are left to the tween service. For the self-removing kinds the pointer must not be kept past
 * kLifetime.
 */
#include "core/ParticleFactory.h"

#include <cmath>

#include "platform/base/Scheduler.h"
#include "platform/base/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"

namespace lw {

ParticleFactory::ParticleFactory(Scheduler& scheduler, TweenService* tweens)
    : scheduler_(scheduler), tweens_(tweens) {}

const char* ParticleFactory::EffectName(ParticleTypes type) {
    switch (type) {
        case ParticleTypes::ButtonClickCashEffect:
            return "buttonClickCashEffect";
        case ParticleTypes::DustEffectBox:
            return "dustBoxEffect";
        case ParticleTypes::CashCollectEffect:
            return "cashCollectEffect";
        case ParticleTypes::DimondCollectEffect:
            return "dimondCollectEffect";
        case ParticleTypes::WorkerRewardEffect:
            return "workerRewardCollectEffect";
        case ParticleTypes::MachineUpgradeEffect:
            return "machineUpgradeEffect";
        case ParticleTypes::MachineEvolveEffect:
            return "machineEvolveEffect";
    }
    // Reached only by a value outside the listed kinds; leaving `default` out lets the compiler
    // warn when a new kind has no name.
    return "effect";
}

void ParticleFactory::RemoveLater(Widget* effect) {
    // The effect may be destroyed earlier, for instance with its holder, so the timer checks the
    // life token before it touches the pointer.
    scheduler_.After(effect, kLifetime, [effect, life = effect->LifeToken()] {
        if (!life.expired()) effect->Destroy();
    });
}

void ParticleFactory::Burst(Widget& effect, const char* sprite, int count, float reach, float size) {
    for (int i = 0; i < count; ++i) {
        auto* piece = effect.AddChild<Image>("Piece" + std::to_string(i));
        piece->sprite = sprite;
        piece->SetAnchorPoint({0.5f, 0.5f}, {size, size});
        piece->raycastTarget = false;
        // Without tweens the pieces stay stacked in the middle until the effect is removed.
        if (!tweens_) continue;
        // Spreads the pieces evenly over a full circle, starting half a step in: with 6 pieces a
        // step is 60 degrees, so they fly at 30, 90, 150 and so on.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        // The flight ends at 0.8 s and the fade at 0.9 s, both before the removal at 1 s.
        DOAnchorPos(*tweens_, piece, {std::cos(angle) * reach, std::sin(angle) * reach}, kLifetime * 0.8f)
            .SetEase(Ease::OutCubic);
        DOFade(*tweens_, piece, 0.0f, kLifetime * 0.9f).SetEase(Ease::InQuad);
    }
}

Widget* ParticleFactory::Create(ParticleTypes type, Widget& holder) {
    auto* effect = holder.AddChild<Panel>(EffectName(type));
    effect->SetAnchorPoint({0.5f, 0.5f}, {300.0f, 140.0f});
    effect->color = {1.0f, 1.0f, 1.0f, 0.0f};
    effect->raycastTarget = false;
    const bool flight =
        type == ParticleTypes::CashCollectEffect || type == ParticleTypes::DimondCollectEffect;
    if (flight) {
        const char* sprite = type == ParticleTypes::CashCollectEffect ? "icon_cash" : "icon_gem";
        for (int i = 0; i < kFlightIcons; ++i) {
            auto* icon = effect->AddChild<Image>("Icon" + std::to_string(i));
            icon->sprite = sprite;
            icon->SetAnchorPoint({0.5f, 0.5f}, {48.0f, 48.0f});
            icon->raycastTarget = false;
        }
        // No removal is booked on this path, so whoever runs the flight must also destroy the
        // effect.
        return effect;
    }
    if (type == ParticleTypes::WorkerRewardEffect) {
        auto* text = effect->AddChild<Text>("Text");
        text->StretchToParent();
        text->raycastTarget = false;
        text->bold = true;
        text->fontSize = 40.0f;
        text->wrap = false;
        text->color = {1.0f, 0.9f, 0.35f, 1.0f};
        text->inlineIcon = "icon_cash";
        if (tweens_) {
            DOAnchorPosY(*tweens_, effect, 90.0f, kLifetime).SetEase(Ease::OutCubic);
            DOFade(*tweens_, effect, 0.0f, kLifetime).SetEase(Ease::InQuad);
        }
    } else if (type == ParticleTypes::ButtonClickCashEffect) {
        Burst(*effect, "icon_cash", 6, 120.0f, 40.0f);
    } else if (type == ParticleTypes::MachineUpgradeEffect) {
        Burst(*effect, "spark", 8, 110.0f, 48.0f);
    } else if (type == ParticleTypes::MachineEvolveEffect) {
        Burst(*effect, "icon_star", 10, 170.0f, 64.0f);
    }
    RemoveLater(effect);
    return effect;
}

Widget* ParticleFactory::CreateBurst(const std::string& name, Widget& holder) {
    auto* burst = holder.AddChild<Panel>(name);
    burst->StretchToParent();
    burst->color = {1.0f, 1.0f, 1.0f, 0.0f};
    burst->raycastTarget = false;
    RemoveLater(burst);
    return burst;
}

}  // namespace lw
