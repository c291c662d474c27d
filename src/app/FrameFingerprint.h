#pragma once
#include <cstdint>
#include <string_view>

#include "platform/base/Math.h"

namespace lw {

class Camera;
class Node;
class Scene;
class UIRoot;
class Widget;

// A number that changes whenever what a frame would show changes: it sums up everything the
// renderers read to draw (the window size; each world view's camera and every shown node's place,
// turn, scale and visual; each UI tree's laid-out widgets with their colours, pictures, fills and
// texts). Two frames with the same fingerprint draw the same pixels, so the window may skip the
// second; anything not summed up here must not change the picture. Lays the UI trees out (as
// drawing does). Also finds the cover: the topmost widget drawn over the whole window at least
// half opaque (the dim behind every panel), which makes everything drawn before it a backdrop;
// and sums up what is drawn from the cover on apart. Knows no game rule.
class FrameFingerprint {
public:
    explicit FrameFingerprint(Vec2 screen);

    void AddWorld(const Scene& scene, const Camera& camera);
    // The camera alone (where it looks from, its lens).
    void AddCamera(const Camera& camera);
    void AddUi(UIRoot& root);
    std::uint64_t Value() const { return hash_; }
    // The last widget (in drawing order) of the UI trees added so far drawn over the whole window
    // at least kCoverAlpha opaque; null when none.
    const Widget* Cover() const { return cover_; }
    // Names the cover by where it sits (its tree, and the names and places of the widgets down
    // to it), not by its address: a panel closed and another opened are told apart even when the
    // second takes the first one's memory.
    std::uint64_t CoverPlace() const { return coverPlace_; }
    // What is drawn from the cover on (meaningful only when there is one).
    std::uint64_t FromCover() const { return fromCover_; }

    static constexpr float kCoverAlpha = 0.5f;

private:
    void AddNode(const Node& node);
    void AddWidget(const Widget& w);
    // Where `w` sits: the tree it is in, and the names and places of the widgets down to it.
    std::uint64_t PlaceOf(const Widget& w) const;
    void Mix(std::uint64_t word);
    void MixFloats(const float* values, std::size_t count);
    void MixText(std::string_view text);

    Vec2 screen_;
    static constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15ull;
    std::uint64_t hash_ = kSeed, fromCover_ = kSeed;
    const Widget* cover_ = nullptr;
    std::uint64_t coverPlace_ = 0;
    int trees_ = 0;
};

}  // namespace lw
