/*
 * Animates the child widgets of an effect towards a destination and then removes the effect. Start
 * gathers the children and the life tokens into a shared Flight and hands it to the Fly routine,
 * which scatters, pops and launches the icons. Each landing tween counts `flying` down, and the
 * one that brings it to zero destroys the effect and stops the collection sound.
 */
#include "core/CashParticleHandler.h"

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "platform/base/Routine.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

struct Flight {
    GameManager* manager;
    Widget* effect;
    Widget* destination;
    std::weak_ptr<const void> effectLife;
    std::weak_ptr<const void> destinationLife;
    // Children of the effect, so effectLife stands for their lifetime too.
    std::vector<Widget*> icons;
    // Tweens launched and not yet completed.
    int flying = 0;
    bool finished = false;
};

// The token is tested first, because `effect` may be dereferenced only while it is alive.
bool Gone(const Flight& f) { return f.effectLife.expired() || f.effect->IsDestroyPending(); }

// Tween setters check the effect's life token: the effect may be removed with its holder mid-flight.
void ScaleTo(TweenService& tweens, Widget* icon, const std::weak_ptr<const void>& life, float to,
             float duration) {
    tweens.To<Vec3>(
        icon, [icon, life] { return life.expired() ? Vec3{} : icon->localScale; },
        [icon, life](Vec3 s) {
            if (!life.expired()) icon->localScale = s;
        },
        Vec3{to, to, to}, duration);
}

// The destination's centre in the effect's anchored coordinates (y up, from the effect's pivot).
Vec2 DestinationInEffect(const Flight& f) {
    // Without a living destination the icons fly back to the effect's own pivot.
    if (!f.destination || f.destinationLife.expired()) return {0.0f, 0.0f};
    const Rect r = f.destination->ScreenRect();
    const Vec2 local = f.effect->ScreenToLocal({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return {local.x, -local.y};
}

Routine Fly(std::shared_ptr<Flight> f) {
    Runtime& rt = f->manager->GetRuntime();
    IFeedback& feedback = f->manager->hooks.Feedback();
    const std::size_t count = f->icons.size();
    // The last child keeps its place and scale: with 5 children, 0 to 3 are scattered.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        Widget* icon = f->icons[i];
        icon->SetScale(0.0f);
        icon->anchoredPosition = {rt.random.Range(-150.0f, 151.0f), rt.random.Range(-70.0f, 70.0f)};
    }
    co_await Seconds{CashParticleHandler::kPopDelay};
    for (std::size_t i = 0; i < count; ++i) {
        if (Gone(*f)) co_return;
        ScaleTo(rt.tweens, f->icons[i], f->effectLife, 1.0f, CashParticleHandler::kPopDuration);
        // Ticks on every third icon: i = 2, 5, 8.
        if ((i + 1) % 3 == 0) feedback.LightHaptic();
        co_await NextFrame{};
    }
    co_await Seconds{CashParticleHandler::kFlightDelay};
    if (Gone(*f)) co_return;
    feedback.PlayCashCollection();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (Gone(*f)) co_return;
        Widget* icon = f->icons[i];
        ++f->flying;
        const std::weak_ptr<const void> life = f->effectLife;
        Tween t = rt.tweens.To<Vec2>(
            icon, [icon, life] { return life.expired() ? Vec2{} : icon->anchoredPosition; },
            [icon, life](Vec2 p) {
                if (!life.expired()) icon->anchoredPosition = p;
            },
            DestinationInEffect(*f), CashParticleHandler::kFlightDuration);
        // The callback shares ownership of the Flight, so the counter outlives the routine, which
        // ends soon after the last launch.
        t.OnComplete([f, icon] {
            if (!Gone(*f)) {
                icon->SetScale(0.0f);
                icon->anchoredPosition = {0.0f, 0.0f};
            }
            // The counter can reach zero early if a long frame lets the first icons land before
            // the next one leaves; `finished` keeps the teardown from running twice.
            if (--f->flying == 0 && !f->finished) {
                f->finished = true;
                if (!Gone(*f)) f->effect->Destroy();
                f->manager->hooks.Feedback().StopCashCollection();
            }
        });
        if ((i + 1) % 3 == 0) feedback.LightHaptic();
        co_await NextFrame{};
    }
    // With no child or a single one no tween was launched, so no callback would remove the effect.
    if (count <= 1 && !Gone(*f)) {
        f->effect->Destroy();
        feedback.StopCashCollection();
    }
}

}  // namespace

void CashParticleHandler::Start(GameManager& manager, Widget& effect, Widget* destination) {
    auto flight = std::make_shared<Flight>();
    flight->manager = &manager;
    flight->effect = &effect;
    flight->destination = destination;
    flight->effectLife = effect.LifeToken();
    if (destination) flight->destinationLife = destination->LifeToken();
    for (const auto& child : effect.Children()) flight->icons.push_back(child.get());
    manager.GetRuntime().routines.Start(&effect, Fly(flight));
}

}  // namespace lw
