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
// drawing does). Knows no game rule.
class FrameFingerprint {
public:
    explicit FrameFingerprint(Vec2 screen);

    void AddWorld(const Scene& scene, const Camera& camera);
    void AddUi(UIRoot& root);
    std::uint64_t Value() const { return hash_; }

private:
    void AddNode(const Node& node);
    void AddWidget(const Widget& w);
    void Mix(std::uint64_t word);
    void MixFloats(const float* values, std::size_t count);
    void MixText(std::string_view text);

    Vec2 screen_;
    std::uint64_t hash_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace lw
