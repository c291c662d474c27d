#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

class BoardCamera;
class CardView;
class Scene;
class UIRoot;

// The mini-game's board as the input router sees it: a full-screen press target behind the HUD.
// A tap (press and release over it) is picked through the board camera into the board's scene and
// reaches the nearest card under the point, which takes it as a tap on that card (ignored there when
// the card is blocked, in the holder or input is off). It also keeps the factory's world from the
// pointer while the mini-game is open. The camera is fitted to the canvas's window before each
// pick, so a tap right after the window changed shape still finds its card. Owned by the mini-game's
// world widget.
class BoardTapArea : public Widget {
public:
    BoardTapArea(std::string widgetName, const Scene& scene, BoardCamera& camera, const UIRoot* root);

    // The card drawn nearest the viewer at a screen point, or null.
    CardView* CardAt(Vec2 screen) const;

    bool HandlesPress() const override { return true; }
    void OnPointerClick(const PointerEvent& e) override;

private:
    const Scene& scene_;
    BoardCamera& camera_;
    const UIRoot* root_;
};

}  // namespace lw
