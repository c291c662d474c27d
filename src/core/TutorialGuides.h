#pragma once
// What a tutorial shows the player right now, as tests and scripts read it: the hand that points
// at something to tap and the dialog with its button. More than one part of the game leads the
// player (the factory's tutorial, the puzzle's first level); each registers a guide here and the
// first guide that shows something answers.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lw {

class Button;
class Widget;

// A hand on screen: the name of what it points at (a widget or a world object), the screen point
// (pixels, y down) a tap there reaches, and the widget when it points at one (null for a world
// object).
struct GuideHand {
    std::string name;
    Vec2 screenPoint{0.0f};
    const Widget* widget = nullptr;
};

class ITutorialGuide {
public:
    virtual ~ITutorialGuide() = default;
    virtual std::optional<GuideHand> ShownHand() const { return std::nullopt; }
    // The shown dialog's text, and the button that closes or advances it (null when it has none).
    virtual std::optional<std::string> ShownDialog() const { return std::nullopt; }
    virtual Button* DialogButton() const { return nullptr; }
};

// The guides of one game scene, in registration order. Owned by the scene; guides remove
// themselves before they go.
class TutorialGuides {
public:
    void Add(ITutorialGuide* guide) {
        if (guide && std::find(guides_.begin(), guides_.end(), guide) == guides_.end())
            guides_.push_back(guide);
    }
    void Remove(ITutorialGuide* guide) { std::erase(guides_, guide); }

    std::optional<GuideHand> ShownHand() const {
        for (const ITutorialGuide* g : guides_)
            if (auto hand = g->ShownHand()) return hand;
        return std::nullopt;
    }
    // The first guide whose dialog is shown: its text and button.
    const ITutorialGuide* DialogGuide() const {
        for (const ITutorialGuide* g : guides_)
            if (g->ShownDialog()) return g;
        return nullptr;
    }

private:
    std::vector<ITutorialGuide*> guides_;
};

}  // namespace lw
