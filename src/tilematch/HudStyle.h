#pragma once
// The mini-game HUD's small widget helpers and colours: a warm wooden look that matches the board
// table and the holder tray. Each helper adds its widget as the last child of `parent` (which owns
// it) and returns it.
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace lw::hud {

inline constexpr Color kPaper{0.99f, 0.96f, 0.89f, 1.0f};
inline constexpr Color kInk{0.36f, 0.24f, 0.14f, 1.0f};
inline constexpr Color kWood{0.55f, 0.36f, 0.22f, 1.0f};
inline constexpr Color kGreen{0.30f, 0.66f, 0.34f, 1.0f};
inline constexpr Color kRed{0.82f, 0.33f, 0.28f, 1.0f};
inline constexpr Color kBlue{0.26f, 0.52f, 0.82f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

inline Text* Label(Widget* parent, const std::string& name, const std::string& text, float size, Vec2 anchor,
                   Vec2 position, Vec2 box, Color color = kInk, bool bold = true) {
    auto* t = parent->AddChild<Text>(name, text, size);
    t->SetAnchorPoint(anchor, box);
    t->anchoredPosition = position;
    t->color = color;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

inline Image* Picture(Widget* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                      Vec2 position, Vec2 box) {
    auto* i = parent->AddChild<Image>(name, sprite);
    i->SetAnchorPoint(anchor, box);
    i->anchoredPosition = position;
    i->preserveAspect = true;
    i->raycastTarget = false;
    return i;
}

// A coloured button with a white word, at `position` from `anchor`.
inline Button* WordButton(Widget* parent, const std::string& name, const std::string& word, Vec2 anchor,
                          Vec2 position, Vec2 box, Color color, float size = 34.0f) {
    auto* b = parent->AddChild<Button>(name);
    b->SetAnchorPoint(anchor, box);
    b->anchoredPosition = position;
    b->color = color;
    Label(b, name + "Label", word, size, {0.5f, 0.5f}, {0.0f, 0.0f}, box, kWhite);
    return b;
}

}  // namespace lw::hud
