#pragma once
#include "core/Behaviour.h"

namespace lw {

class DataManager;
class GameManager;
class UIManager;
class GameplayView;

// The first frames of the game scene, one frame apart: step 0 writes the first-start preference
// defaults, step 2 builds the screen registry, step 5 shows the gameplay screen; the sequence ends
// after step 7. Owned by the scene.
class GameStartFromHere : public Behaviour {
public:
    GameStartFromHere(GameManager& manager, UIManager& ui);
    ~GameStartFromHere() override;

    void Start() override;
    // The step the sequence has reached (-1 before it starts, 8 when it is over).
    int CurrentStep() const { return step_; }

    // "Sound", "Music" and "Notification" get 0 when missing; "Free_TimeTravel_Time" gets the
    // current UTC time minus one day, so the first free time travel is available at once.
    static void WriteFirstStartDefaults(DataManager& data);

private:
    GameManager& manager_;
    UIManager& ui_;
    int step_ = -1;
};

}  // namespace lw
