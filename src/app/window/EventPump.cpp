/*
 * Drains SDL's event queue once per Poll() and passes what it finds to the session: pointers,
 * wheel and back key to its InputHub, focus and background changes to its pause state. Mouse and
 * touch positions both become drawable pixels first. Window visibility and the sign that something
 * happened are kept for the frame loop to read after the poll.
 */
#include "app/window/EventPump.h"

#include "app/GameSession.h"
#include "app/InputHub.h"
#include "app/window/GameWindow.h"

namespace lw {

bool EventPump::Poll() {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        eventSeen_ = true;
        InputHub& in = session_.Input();
        // Mouse events come in window units: at a ratio of 2, a click at x = 100 reaches the game
        // as 200.
        const Vec2 ratio = window_.PixelRatio();
        switch (e.type) {
            case SDL_QUIT:
                // The loop still empties the queue, so events behind the quit are handled before
                // false is returned.
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    shown_ = false;
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                    shown_ = true;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Held pointers are cancelled before pausing, since their release may never
                    // arrive once the focus is gone.
                    in.CancelAllPointers();
                    session_.SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    session_.SetPaused(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                in.CancelAllPointers();
                session_.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                session_.SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a touch as a mouse event; the finger cases handle it, so
                // taking both would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouse_ = {static_cast<float>(e.button.x) * ratio.x, static_cast<float>(e.button.y) * ratio.y};
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    in.PointerDown(kMousePointer, mouse_);
                else
                    in.PointerUp(kMousePointer, mouse_);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouse_ = {static_cast<float>(e.motion.x) * ratio.x, static_cast<float>(e.motion.y) * ratio.y};
                // The position is kept even with no button held, because the wheel case scrolls at
                // mouse_.
                if (e.motion.state & SDL_BUTTON_LMASK) in.PointerMove(kMousePointer, mouse_);
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float y = e.wheel.preciseY, x = e.wheel.preciseX;
                // SDL marks reversed wheel values as flipped; negating both axes gives the game
                // one direction convention.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
                in.Scroll(mouse_, {x, y});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window: 0.5 on a drawable 1080 wide is
                // 540.
                const Vec2 size = window_.Drawable();
                const Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
                if (e.type == SDL_FINGERDOWN) {
                    // Takes the lowest free number: with 0 and 1 down, lifting 0 makes the next
                    // finger 0 again. Counting from 0 never meets the mouse's -1.
                    int id = 0;
                    while (IdTaken(id)) ++id;
                    fingers_[e.tfinger.fingerId] = id;
                    in.PointerDown(id, at);
                } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                    if (e.type == SDL_FINGERMOTION) {
                        in.PointerMove(it->second, at);
                    } else {
                        in.PointerUp(it->second, at);
                        fingers_.erase(it);
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                // Key repeats are skipped so that holding the key goes back just once.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    in.BackKey();
                break;
            default:
                break;
        }
    }
    return keepGoing;
}

bool EventPump::IdTaken(int id) const {
    for (const auto& [finger, taken] : fingers_)
        if (taken == id) return true;
    return false;
}

}  // namespace lw
