#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace lw {

UIRoot::UIRoot(std::string widgetName, Vec2 screenPixels)
    : Widget(std::move(widgetName)), screenSize(screenPixels) {
    raycastTarget = false;
}

float UIRoot::ScaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    if (scaleMode == ScaleMode::Expand)
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    float logW = std::log2(screenSize.x / referenceResolution.x);
    float logH = std::log2(screenSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

void UIRoot::Layout() {
    // The root covers the screen exactly whatever its own layout fields say: its size in canvas
    // units is the screen size over the scale factor, its top-left the screen's.
    float s = ScaleFactor();
    Vec2 canvas = screenSize / s;
    anchorMin = anchorMax = {0.0f, 0.0f};
    pivot = {0.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = canvas;
    localScale = {s, s, 1.0f};
    rotation = 0.0f;
    LayoutIn({0.0f, 0.0f}, Affine2{});
}

Widget* UIRoot::FindWidget(std::string_view widgetName) {
    if (Name() == widgetName) return this;
    return FindDescendant(widgetName);
}

namespace {
void CollectOpenScreens(const Widget* w, std::vector<BaseScreen*>& out) {
    for (const auto& c : w->Children()) {
        if (!c->IsActiveSelf() || c->IsDestroyPending()) continue;
        if (auto* s = dynamic_cast<BaseScreen*>(c.get())) out.push_back(s);
        CollectOpenScreens(c.get(), out);
    }
}
}  // namespace

std::vector<BaseScreen*> UIRoot::OpenScreensTopFirst() const {
    std::vector<BaseScreen*> out;
    CollectOpenScreens(this, out);  // draw order: parents before children, earlier siblings first
    std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace lw
