/*
 * Folds what a frame draws into 64-bit sums by walking scene nodes and UI widgets depth first,
 * parents before children. The mixing depends on order, so two frames compare equal only when
 * their worlds and UI trees were added in the same order. Two sums advance together: hash_ runs
 * over the whole frame, while fromCover_ starts again at each widget that covers the window, and
 * so ends up holding only the last cover and what follows it.
 */
#include "app/FrameFingerprint.h"

#include <cstring>
#include <variant>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw {

FrameFingerprint::FrameFingerprint(Vec2 screen) : screen_(screen) { MixFloats(&screen.x, 2); }

void FrameFingerprint::Mix(std::uint64_t word) {
    // Multiply-rotate mixing: every bit of every word moves the result.
    const auto mix = [word](std::uint64_t& h) {
        // The multiplication carries changes towards the high bits only; the shift after it brings
        // them back down for the next word.
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    };
    mix(hash_);
    mix(fromCover_);
}

void FrameFingerprint::MixFloats(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof(bits));
        // The index goes in the upper half, so equal values at different positions give different
        // words: the third float adds 2 << 32. Bit patterns are compared, so 0.0 and -0.0 count as
        // a change.
        Mix(bits + (static_cast<std::uint64_t>(i) << 32));
    }
}

void FrameFingerprint::MixText(std::string_view text) {
    // The length comes first, so that the neighbouring texts "ab", "c" and "a", "bc" do not give
    // the same sum.
    Mix(text.size());
    for (std::size_t i = 0; i < text.size(); i += 8) {
        std::uint64_t word = 0;
        // The last piece may be shorter than a word, and the zeroed word pads it: 11 bytes are
        // mixed as 8 and then 3.
        std::memcpy(&word, text.data() + i, std::min<std::size_t>(8, text.size() - i));
        Mix(word);
    }
}

void FrameFingerprint::AddWorld(const Scene& scene, const Camera& camera) {
    Mix(0x57u);
    AddCamera(camera);
    AddNode(*scene.Root());
}

void FrameFingerprint::AddCamera(const Camera& camera) {
    const glm::mat4 view = camera.ViewMatrix(), projection = camera.ProjectionMatrix();
    MixFloats(glm::value_ptr(view), 16);
    MixFloats(glm::value_ptr(projection), 16);
}

void FrameFingerprint::AddNode(const Node& node) {
    // As the renderers do: a hidden or destroyed node hides its whole branch.
    if (!node.IsActive() || node.IsDestroyed()) {
        // A hidden child still leaves a mark, in keeping with the child count its parent has
        // mixed.
        Mix(0);
        return;
    }
    const glm::mat4 local = node.LocalMatrix();
    MixFloats(glm::value_ptr(local), 16);
    // The visual's kind takes the low 8 bits and the layer sits above them: kind 1 on layer 3
    // gives 769.
    Mix(static_cast<std::uint64_t>(node.visual.index()) + (static_cast<std::uint64_t>(node.layer) << 8));
    if (const MeshVisual* mesh = node.Mesh()) {
        Mix(static_cast<std::uint64_t>(mesh->shape));
        MixFloats(&mesh->size.x, 3);
        MixFloats(&mesh->color.r, 4);
        Mix(mesh->parts.size());
        for (const MeshPart& part : mesh->parts) {
            Mix(static_cast<std::uint64_t>(part.shape));
            MixFloats(&part.position.x, 3);
            MixFloats(&part.rotation.x, 4);
            MixFloats(&part.size.x, 3);
            MixFloats(&part.color.r, 4);
        }
    } else if (const SpriteVisual* sprite = node.Sprite()) {
        MixText(sprite->sprite);
        MixFloats(&sprite->color.r, 4);
        MixFloats(&sprite->size.x, 2);
        Mix(sprite->billboard ? 1u : 2u);
    }
    Mix(node.Children().size());
    for (const auto& child : node.Children()) AddNode(*child);
}

void FrameFingerprint::AddUi(UIRoot& root) {
    Mix(0x55u);
    root.SetScreenSize(screen_);
    // Layout has to come before the walk, which reads the widgets' corners and rectangles.
    root.Layout();
    ++trees_;
    AddWidget(root);
}

// Climbs from the widget to the root, then folds the steps in from the top down. The root itself
// has no step, so its place is just the tree's number. The search for the index has no bound: it
// relies on a widget being among its parent's children.
std::uint64_t FrameFingerprint::PlaceOf(const Widget& w) const {
    std::vector<const Widget*> chain;
    for (const Widget* at = &w; at->Parent(); at = at->Parent()) chain.push_back(at);
    auto place = static_cast<std::uint64_t>(trees_);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto& siblings = (*it)->Parent()->Children();
        std::uint64_t index = 1;
        while (siblings[index - 1].get() != *it) ++index;
        place = (place ^ index) * 0xff51afd7ed558ccdull;
        for (const char c : (*it)->Name()) place = (place ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return place;
}

void FrameFingerprint::AddWidget(const Widget& w) {
    if (!w.IsActiveSelf() || w.IsDestroyPending()) {
        Mix(0);
        return;
    }
    const std::array<Vec2, 4> corners = w.ScreenCorners();
    const Color colour = w.DrawColor();
    // The kinds the renderer draws, as it tells them apart (in this order).
    const auto* text = dynamic_cast<const Text*>(&w);
    const auto* button = text ? nullptr : dynamic_cast<const Button*>(&w);
    const auto* image = text || button ? nullptr : dynamic_cast<const Image*>(&w);
    const auto* panel = text || button || image ? nullptr : dynamic_cast<const Panel*>(&w);
    const bool slider = !text && !button && !image && !panel && dynamic_cast<const Slider*>(&w);
    if ((button || image || panel || slider) && colour.a >= kCoverAlpha) {
        const Rect r = w.ScreenRect();
        if (r.x <= 0.0f && r.y <= 0.0f && r.Right() >= screen_.x && r.Bottom() >= screen_.y) {
            cover_ = &w;
            coverPlace_ = PlaceOf(w);
            // Restarted before the widget's own values are mixed below, so the cover itself is
            // part of the sum.
            fromCover_ = kSeed;
        }
    }
    MixFloats(&corners[0].x, 8);
    MixFloats(&colour.r, 4);
    MixFloats(&w.cornerRadius, 1);
    Mix(w.clipChildren ? 1u : 2u);
    if (text) {
        Mix(1);
        MixText(text->text);
        MixText(text->inlineIcon);
        MixFloats(&text->fontSize, 1);
        const Vec2 pixelScale = text->PixelScale();
        MixFloats(&pixelScale.x, 2);
        // Bold and wrap take the two low bits and the alignment the bits above: alignment 1,
        // wrapped, not bold gives 6.
        Mix(static_cast<std::uint64_t>(text->alignment) * 4 + (text->wrap ? 2u : 0u) +
            (text->bold ? 1u : 0u));
    } else if (button) {
        Mix(2);
        MixText(button->sprite);
    } else if (image) {
        Mix(3);
        MixText(image->sprite);
        const float amount = image->FillAmount();
        MixFloats(&amount, 1);
        // The origin has four bits between the flags and the method, so it must stay below 16:
        // method 2, origin 1, clockwise, aspect not kept gives 134.
        Mix(static_cast<std::uint64_t>(image->fillMethod) * 64 +
            static_cast<std::uint64_t>(image->fillOrigin) * 4 + (image->fillClockwise ? 2u : 0u) +
            (image->preserveAspect ? 1u : 0u));
    } else if (panel) {
        Mix(4);
        MixText(panel->sprite);
    } else if (slider) {
        Mix(5);
    }
    Mix(w.Children().size());
    for (const auto& child : w.Children()) AddWidget(*child);
}

}  // namespace lw
