#pragma once
#include <SDL.h>

#include <map>
#include <utility>

#include "app/Types.h"

namespace lw {

class GameSession;
class GameWindow;

// Turns SDL's events into the game's input and app events.
class EventPump {
public:
    EventPump(GameWindow& window, GameSession& session) : window_(window), session_(session) {}

    // False while the window is minimised or hidden: nothing is drawn then.
    bool Shown() const { return shown_; }
    // True once after any event came in (input, the window shown, moved, resized or uncovered):
    // the next frame is drawn whatever it shows.
    bool TakeEventSeen() { return std::exchange(eventSeen_, false); }

    // False when the app should quit.
    bool Poll();

private:
    // The left mouse button, as the phone engine numbers it.
    static constexpr int kMousePointer = -1;
    bool IdTaken(int id) const;
    GameWindow& window_;
    GameSession& session_;
    bool shown_ = true;
    bool eventSeen_ = false;
    Vec2 mouse_{0.0f};
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace lw
