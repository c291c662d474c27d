#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace lw {

class GameHost;
class InputRouter;
class UIRoot;
class Widget;

// The one entry point of input into the running game, for the window's events and for scripted
// input alike. It hands each event to the input router of the scene being shown (the game scene's
// own router, or one it keeps for the loading scene's UI) unless an overlay of the app's service
// stand-ins (an ad on screen, the banner) is under the pointer: then the overlay's router gets it.
// A pointer stays with the router that got its press until it is released; a scene switch forgets
// the pointers of the old scene. Positions are screen pixels, y down.
//
// It also keeps the screen size of every UI tree and of the world camera in step with the window.
// Owned by the session; holds the host and the overlay by non-owning pointers.
class InputHub {
public:
    explicit InputHub(GameHost& host);
    ~InputHub();
    InputHub(const InputHub&) = delete;
    InputHub& operator=(const InputHub&) = delete;

    // The overlay drawn above every scene. `modal` tells that it covers the whole screen (an ad is
    // playing): then it takes every event; `onBack` is what the back key does meanwhile.
    void SetOverlay(UIRoot* overlay, std::function<bool()> modal, std::function<void()> onBack);
    UIRoot* Overlay() const { return overlay_; }

    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return screen_; }
    // Brings the scene's UI and camera to the screen size and notices a scene switch. Every input
    // call does it first; the renderer calls it before drawing.
    void Sync();

    void PointerDown(int pointerId, Vec2 position);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void CancelAllPointers();
    void Pinch(Vec2 centre, float scale);
    void Scroll(Vec2 position, Vec2 notches);
    void BackKey();

    // The router of the scene being shown (null only while no scene exists).
    InputRouter* SceneRouter();
    // A shown widget by name, in the overlay first, then in the scene's UI. When none is found,
    // null and `whyNot` says whether the name is unknown or only hidden ones carry it.
    Widget* FindShownWidget(std::string_view name, std::string* whyNot = nullptr);
    // The widget a press at this window position would hit (overlay first); null when the press
    // would go to the world.
    Widget* WidgetAt(Vec2 position);

private:
    InputRouter* RouterFor(Vec2 position);
    InputRouter* OverlayRouter();

    GameHost& host_;
    Vec2 screen_{720.0f, 1280.0f};
    UIRoot* overlay_ = nullptr;
    std::function<bool()> overlayModal_;
    std::function<void()> overlayBack_;
    std::unique_ptr<InputRouter> overlayRouter_;
    // The router of the loading scene's UI (the game scene brings its own).
    std::unique_ptr<InputRouter> loadingRouter_;
    UIRoot* loadingUi_ = nullptr;
    // The scene UI the pointers below belong to; its life token tells when it is gone.
    UIRoot* sceneUi_ = nullptr;
    std::weak_ptr<const void> sceneLife_;
    std::map<int, InputRouter*> owners_;
};

}  // namespace lw
