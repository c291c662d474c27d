#include "core/ParticleFactory.h"

#include "platform/base/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace lw {

ParticleFactory::ParticleFactory(Scheduler& scheduler) : scheduler_(scheduler) {}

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
    return "effect";
}

void ParticleFactory::RemoveLater(Widget* effect) {
    scheduler_.After(effect, kLifetime, [effect, life = effect->LifeToken()] {
        if (!life.expired()) effect->Destroy();
    });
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
        return effect;
    }
    if (type == ParticleTypes::WorkerRewardEffect) {
        auto* text = effect->AddChild<Text>("Text");
        text->StretchToParent();
        text->raycastTarget = false;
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
