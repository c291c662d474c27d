#pragma once

namespace lw {

class GameScene;

// The balance bot's hand for the two offers that pay a lump of money: it accepts every visiting
// investor (a video watched to the end: the simulation's ad service plays every video out; with
// no video to show it declines, as a player closes the offer) and
// takes every free time travel, pressing OK once the result shows. It counts what each gave, read
// from the offer itself when it is paid. Owned by the bot; must not outlive the scene.
class SimulationOffers {
public:
    explicit SimulationOffers(GameScene& scene);

    // Takes what is on offer now; call once a decision.
    void Take();
    // Counts a visitor's payment; call after every frame.
    void Observe();

    int vipAccepts = 0;
    double vipMoney = 0.0;
    int timeTravels = 0;
    double timeTravelMoney = 0.0;

private:
    void TakeVip();
    void TakeTimeTravel();

    GameScene& scene_;
    int vipAcceptBase_ = 0;
};

}  // namespace lw
