#pragma once
#include <string>

#include "platform/ui/Widget.h"

namespace lw {

// A sprite drawn over the rect, tinted by `color`, optionally filled only in part: with a fill
// method other than None, only the fraction `fillAmount` (0..1) of it is drawn, growing from
// `fillOrigin` (horizontally, vertically, or as a clockwise sweep around the centre). Progress bars,
// timers and icons are images.
class Image : public Widget {
public:
    explicit Image(std::string widgetName, std::string spriteName = {});

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // Keep the sprite's aspect ratio inside the rect (letterboxed) instead of stretching it.
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount = 1.0f;
};

}  // namespace lw
