#pragma once
#include "core/Hooks.h"
#include "currency/IdleCurrency.h"

namespace lw {

class GameManager;

// Stands in for the tutorial while the game has none, so that a new player can play:
// - the main tutorial counts as done: whenever it would show a step, its index moves past the
//   last step (the screens' tutorial-only branches stay off, the seeder hire and the wake button
//   are offered and the missions shown as after the tutorial);
// - a new game at the first mill starts with the money the tutorial hands out for the opening
//   purchases (150.01 in the collector step — three collectors —, 100 in the farm-trolley step,
//   39 in the bobbin-machine step). Games after a prestige start with their mill's own money.
// Installed as the game manager's tutorial hook only when no tutorial is; owned by the game
// scene, the game manager is not owned.
class TutorialStandIn : public ITutorialHook {
public:
    // 150.01 + 100 + 39.
    static inline const IdleCurrency kOpeningGrant = IdleCurrency(289.01);
    // The first index after the main tutorial's last step.
    static constexpr int kMainTutorialDone = 22;

    explicit TutorialStandIn(GameManager& manager) : manager_(manager) {}

    void FindStep() override;
    void NewGameStarted() override;

private:
    GameManager& manager_;
};

}  // namespace lw
