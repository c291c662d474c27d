#pragma once

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace lw {

class GameScene;

// The small widget helpers and the colours the scene builders share. Every helper adds its widget
// as the last child of `parent` (the parent owns it) and returns it; nothing here keeps state.
namespace ui {

constexpr Color kCard{0.95f, 0.93f, 0.88f, 1.0f};
constexpr Color kPaleCard{0.96f, 0.94f, 0.89f, 1.0f};
constexpr Color kInk{0.15f, 0.15f, 0.2f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.3f, 0.7f, 0.35f, 1.0f};
constexpr Color kRed{0.85f, 0.3f, 0.3f, 1.0f};
constexpr Color kGold{0.95f, 0.7f, 0.2f, 1.0f};
constexpr Color kBlue{0.3f, 0.55f, 0.9f, 1.0f};
constexpr Color kHudBlue{0.2f, 0.45f, 0.75f, 0.95f};
// A colour written in scene data as [r, g, b, a].
inline Color ToColor(const std::vector<float>& c) { return {c[0], c[1], c[2], c[3]}; }
// Small print under a figure: what the figure means.
constexpr Color kCaption{0.42f, 0.43f, 0.47f, 1.0f};
// The header band of a screen's card, under its title (docs/ART.md).
constexpr Color kHeader{0.96f, 0.85f, 0.62f, 1.0f};
// Corner radii of the shape language: controls, boxes and cards.
constexpr float kButtonRadius = 16.0f;
constexpr float kBoxRadius = 14.0f;
constexpr float kCardRadius = 28.0f;
// The look every purchase screen gives a purchase the money does not cover.
constexpr Color kNotClickable{0.6f, 0.6f, 0.62f, 1.0f};
// The backdrop behind a card in the middle of the screen: the world and the HUD under it wait.
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// The lighter backdrop behind a sheet along the bottom edge, whose subject (the machine or the
// vehicles) stays in view above it.
constexpr Color kSheetDim{0.0f, 0.0f, 0.0f, 0.3f};
// The dark track behind a progress bar's fill.
constexpr Color kTrack{0.2f, 0.2f, 0.25f, 0.9f};
// The type scale, in canvas units (docs/ART.md): a card's title, a section's title or a big figure,
// body text (button words, prices), captions and small print, the HUD's button words.
constexpr float kTitleType = 48.0f;
constexpr float kSectionType = 36.0f;
constexpr float kBodyType = 30.0f;
constexpr float kCaptionType = 24.0f;
constexpr float kHudWordType = 19.0f;
// The "X" of a card's close control.
constexpr float kCloseType = 40.0f;
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kLeft{0.0f, 0.5f};
constexpr Vec2 kRight{1.0f, 0.5f};

// Places `w` at `pos` from the anchor point `anchor` of its parent, with the given size; the pivot
// is left as it is.
template <class T>
T* Place(T* w, Vec2 anchor, Vec2 pos, Vec2 size) {
    w->SetAnchorPoint(anchor, size);
    w->anchoredPosition = pos;
    return w;
}

// As above, and sets the pivot too.
template <class T>
T* Place(T* w, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    w->SetAnchorPoint(anchor, size);
    w->pivot = pivot;
    w->anchoredPosition = pos;
    return w;
}

// An invisible group that fills its parent and lets the pointer through.
Widget* Group(Widget* parent, const std::string& name);

// A text placed like Place (pivot left as it is).
Text* Label(Widget* parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
            Vec2 pos, Vec2 size, Color color = kInk, TextAlignment alignment = TextAlignment::Center);

// A text placed with a pivot; note the alignment comes before the colour here.
Text* PivotLabel(Widget* parent, const std::string& name, const std::string& text, float fontSize,
                 Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
                 TextAlignment alignment = TextAlignment::Center, Color color = kInk);

// A button whose only child is a white bold text named `textName` filling it (the HUD's press effect
// scales that first child). The text is handed back through `text` when it is given.
Button* TextButton(Widget* parent, const std::string& name, const std::string& textName,
                   const std::string& label, Vec2 anchor, Vec2 pos, Vec2 size, Color color, float fontSize,
                   Text** text = nullptr);

// A TextButton whose text is named `name` + "Label" (pivot left as it is).
Button* LabelButton(Widget* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                    Vec2 size, Color color, float fontSize = 34.0f);

// As LabelButton, with a pivot.
Button* PivotLabelButton(Widget* parent, const std::string& name, const std::string& label, Vec2 anchor,
                         Vec2 pivot, Vec2 pos, Vec2 size, Color color, float fontSize = 30.0f);

// An image that keeps its sprite's aspect and lets the pointer through.
Image* Picture(Widget* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);

// A horizontal progress bar: a dark track named `name` with a green fill `name` + "Fill" that starts
// empty. Returns the fill; its parent is the track.
Image* Bar(Widget* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);

// Moves `w` to `sibling`'s place (drawn and hit before it) when that sibling exists under the same
// parent; otherwise leaves `w` where it is.
void PlaceBefore(Widget* w, Widget* sibling);

// Puts a widget of the gameplay screen where the HUD's layout table says (see HudLayout) and
// returns it; `w` must already be a child of the gameplay screen.
Widget* PlaceOnHud(GameScene& scene, Widget* w);

// A HUD control on the gameplay screen: a button of `color` showing the picture `icon` over a short
// word, placed and sized by the HUD's layout table under `name`. Its first child `name` + "Content"
// holds the picture `name` + "Icon" and the word `name` + "Label" (the press effect scales it).
// Null when the scene has no gameplay screen.
Button* HudButton(GameScene& scene, const std::string& name, const std::string& word, const std::string& icon,
                  Color color = kHudBlue);

// The shape language over what the builders made: rounds every button that shows no picture and
// every box placed at a point of its parent (a card more), leaving alone what stretches along an
// edge (dims, bars across the screen) or already has its own radius; and, on every card with a
// header band, puts the close control in the card's top-right corner and gives the title in the
// band (a text of the card's own) and the close control's "X" their sizes of the type scale.
void ApplyShapes(Widget& root);

// A header band across the top of `card` (rounded like it above, square below), drawn under every
// other child of the card, so the title made before or after sits on it.
Panel* CardHeader(Widget* card, float height = 112.0f);

// Shows the money's coin (or `icon`) before a price text.
Text* WithCoin(Text* price, const std::string& icon = "icon_cash");

// A full-screen overlay of the UI root, kept under the "PopupView": a dim backdrop that takes every
// press and a centred card of `cardColor` (handed back through `card`) with its header band. Hidden.
Widget* Overlay(GameScene& scene, const std::string& name, Vec2 cardSize, Color cardColor, Panel** card);

}  // namespace ui
}  // namespace lw
