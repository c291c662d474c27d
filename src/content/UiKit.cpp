/*
 * Creates the small widgets that the scene builders put their screens together from, and gives a
 * finished tree its common look. The creating helpers place a new child by anchor, style it and
 * leave it with its parent; HudButton and Overlay are put together from smaller helpers.
 * ApplyShapes is a separate pass for a tree that is already built: it finds cards, titles and
 * close controls by name endings, header bands and geometry. A builder's choice of names and
 * anchors therefore decides what that pass changes.
 */
#include "content/UiKit.h"

#include <algorithm>

#include "content/GameScene.h"
#include "content/HudLayout.h"
#include "core/GameplayView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw::ui {

Widget* Group(Widget* parent, const std::string& name) {
    auto* g = parent->AddChild<Widget>(name);
    g->StretchToParent();
    g->raycastTarget = false;
    return g;
}

Text* Label(Widget* parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
            Vec2 pos, Vec2 size, Color color, TextAlignment alignment) {
    auto* t = Place(parent->AddChild<Text>(name, text, fontSize), anchor, pos, size);
    t->color = color;
    t->alignment = alignment;
    return t;
}

Text* PivotLabel(Widget* parent, const std::string& name, const std::string& text, float fontSize,
                 Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size, TextAlignment alignment, Color color) {
    auto* t = Place(parent->AddChild<Text>(name, text, fontSize), anchor, pivot, pos, size);
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* TextButton(Widget* parent, const std::string& name, const std::string& textName,
                   const std::string& label, Vec2 anchor, Vec2 pos, Vec2 size, Color color, float fontSize,
                   Text** text) {
    auto* b = Place(parent->AddChild<Button>(name), anchor, pos, size);
    b->color = color;
    auto* t = b->AddChild<Text>(textName, label, fontSize);
    t->StretchToParent();
    t->color = kWhite;
    t->bold = true;
    if (text) *text = t;
    return b;
}

Button* LabelButton(Widget* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                    Vec2 size, Color color, float fontSize) {
    return TextButton(parent, name, name + "Label", label, anchor, pos, size, color, fontSize);
}

Button* PivotLabelButton(Widget* parent, const std::string& name, const std::string& label, Vec2 anchor,
                         Vec2 pivot, Vec2 pos, Vec2 size, Color color, float fontSize) {
    auto* b = LabelButton(parent, name, label, anchor, pos, size, color, fontSize);
    // The offset and size stay the numbers LabelButton set; the offset now says where the new
    // pivot goes.
    b->pivot = pivot;
    return b;
}

Image* Picture(Widget* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* image = Place(parent->AddChild<Image>(name), anchor, pos, size);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Image* Bar(Widget* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* track = Place(parent->AddChild<Panel>(name, kTrack), anchor, pos, size);
    track->raycastTarget = false;
    // The fill spans the whole track at all times; progress shows through its fill amount, so
    // callers change that and not its size.
    auto* fill = track->AddChild<Image>(name + "Fill");
    fill->StretchToParent();
    fill->color = kGreen;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    return fill;
}

void PlaceBefore(Widget* w, Widget* sibling) {
    // For a `w` that stands after `sibling`, as a newly added one does, taking over the index
    // pushes `sibling` one place up.
    if (sibling && sibling->Parent() == w->Parent()) w->SetSiblingIndex(sibling->SiblingIndex());
}

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap round for a string
    // shorter than `end`.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The header band of a card, when `w` is a card that has one.
const Widget* HeaderBand(const Widget* w) { return w ? w->FindChild(w->Name() + "Header") : nullptr; }

// A text of the card's own, hung from the card's top edge, whose middle lies in the header band.
bool InBand(const Text& t, const Widget& band) {
    if (t.anchorMin.y != 1.0f || t.anchorMax.y != 1.0f) return false;
    // The middle is worked out from the pivot, so differently placed titles compare alike: a 60
    // high text at y -20 with pivot 1 has its middle at -20 - 30 = -50, the same as one at y -50
    // with pivot 0.5.
    const float middle = t.anchoredPosition.y + (0.5f - t.pivot.y) * t.sizeDelta.y;
    return middle < 0.0f && middle > -band.sizeDelta.y;
}

}  // namespace

void ApplyShapes(Widget& root) {
    for (Widget* w : root.DescendantsOfType<Widget>()) {
        // A card's close control: in its top-right corner, inside the header band, one size of "X".
        if (const Widget* band = HeaderBand(w->Parent());
            band && dynamic_cast<Button*>(w) && EndsWith(w->Name(), "CloseButton")) {
            // Centres the 88 high control in the band, at most 12 from the top: a band of 100
            // gives 6, the default 112 gives 12, and one of 88 or less gives 0.
            const float inset = std::clamp((band->sizeDelta.y - 88.0f) * 0.5f, 0.0f, 12.0f);
            Place(w, {1.0f, 1.0f}, {1.0f, 1.0f}, {-12.0f, -inset}, {88.0f, 88.0f});
            for (Text* x : w->DescendantsOfType<Text>()) {
                x->fontSize = kCloseType;
                x->bold = true;
            }
        }
        // A card's title: one size and weight on every card.
        if (auto* t = dynamic_cast<Text*>(w);
            t && HeaderBand(t->Parent()) && InBand(*t, *HeaderBand(t->Parent()))) {
            t->fontSize = kTitleType;
            t->bold = true;
        }
        // A close control that may not close now (a tutorial step holds the card open) is grey.
        if (auto* b = dynamic_cast<Button*>(w); b && EndsWith(w->Name(), "CloseButton") && !b->disabledColor)
            b->disabledColor = kNotClickable;
        // Zero means that no radius was chosen. CardHeader's -1 is skipped here too and stays
        // square. The test stands below the steps for titles and close controls so that they still
        // reach widgets with a radius of their own.
        if (w->cornerRadius != 0.0f) continue;
        if (auto* b = dynamic_cast<Button*>(w)) {
            if (b->sprite.empty()) b->cornerRadius = kButtonRadius;
        } else if (auto* p = dynamic_cast<Panel*>(w)) {
            const bool atPoint = p->anchorMin == p->anchorMax;
            // The name alone decides here: a panel ending in "Card" is rounded even when it is
            // stretched, thin or shows a sprite.
            if (EndsWith(p->Name(), "Card")) {
                p->cornerRadius = kCardRadius;
            } else if (atPoint && p->sprite.empty() && p->sizeDelta.y >= 40.0f) {
                p->cornerRadius = kBoxRadius;
            }
        }
    }
}

Panel* CardHeader(Widget* card, float height) {
    auto band = std::make_unique<Panel>(card->Name() + "Header", kHeader);
    band->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    band->pivot = {0.5f, 1.0f};
    band->sizeDelta = {0.0f, height};
    band->cornerRadius = kCardRadius;
    band->raycastTarget = false;
    auto lower = std::make_unique<Panel>(card->Name() + "HeaderBase", kHeader);
    lower->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    lower->pivot = {0.5f, 1.0f};
    lower->anchoredPosition = {0.0f, -height * 0.5f};
    lower->sizeDelta = {0.0f, height * 0.5f};
    lower->cornerRadius = -1.0f;  // square: the band's lower edge meets the card's body
    lower->raycastTarget = false;
    // Both go to index 0, the base first, so the order ends as band, base, then the card's
    // content. The base covers the band's lower half and hides its rounded bottom corners, which
    // takes a height of at least twice kCardRadius.
    card->AdoptChildAt(std::move(lower), 0);
    return static_cast<Panel*>(card->AdoptChildAt(std::move(band), 0));
}

Text* WithCoin(Text* price, const std::string& icon) {
    if (price) price->inlineIcon = icon;
    return price;
}

Widget* PlaceOnHud(GameScene& scene, Widget* w) {
    if (w && scene.hudLayout && scene.gameplayView) scene.hudLayout->Place(*scene.gameplayView, *w);
    return w;
}

Button* HudButton(GameScene& scene, const std::string& name, const std::string& word, const std::string& icon,
                  Color color) {
    GameplayView* hud = scene.gameplayView;
    if (!hud) return nullptr;
    auto* b = hud->AddChild<Button>(name);
    b->color = color;
    b->disabledColor = kNotClickable;  // locked (by the tutorial): the grey of a control that cannot act
    b->cornerRadius = 20.0f;
    // Has to come before the word is made, whose font size depends on the width the layout gives
    // the button.
    PlaceOnHud(scene, b);
    auto* content = Group(b, name + "Content");
    // The picture over the top two thirds, the word under it.
    auto* picture = content->AddChild<Image>(name + "Icon", icon);
    picture->SetAnchors({0.0f, 0.3f}, {1.0f, 1.0f});
    picture->sizeDelta = {-16.0f, -10.0f};
    picture->anchoredPosition = {0.0f, -3.0f};
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The word keeps to the button's width on the smaller controls.
    const float width = b->sizeDelta.x > 0.0f ? b->sizeDelta.x : 104.0f;
    // From a width of 100 the word keeps size 19. Below that it shrinks in proportion, and under
    // 96 it loses another 1.5: a width of 90 gives 17.1 - 1.5 = 15.6.
    auto* label = content->AddChild<Text>(
        name + "Label", word, 19.0f * std::min(1.0f, width / 100.0f) - (width < 96.0f ? 1.5f : 0.0f));
    label->SetAnchors({0.0f, 0.0f}, {1.0f, 0.32f});
    label->sizeDelta = {-6.0f, 0.0f};
    label->anchoredPosition = {0.0f, 3.0f};
    label->color = kWhite;
    label->bold = true;
    label->wrap = false;
    return b;
}

Widget* Overlay(GameScene& scene, const std::string& name, Vec2 cardSize, Color cardColor, Panel** card) {
    auto* root = scene.ui->AddChild<Widget>(name);
    root->StretchToParent();
    auto* dim = root->AddChild<Panel>(name + "Dim", kDim);
    dim->StretchToParent();
    *card = root->AddChild<Panel>(name + "Card", cardColor);
    (*card)->SetAnchorPoint(kCentre, cardSize);
    CardHeader(*card);
    // Without a "PopupView" the overlay stays the last child.
    PlaceBefore(root, scene.ui->FindChild("PopupView"));
    root->SetActive(false);
    return root;
}

}  // namespace lw::ui
