#pragma once
#include <string>

#include "platform/base/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"

namespace lw {

// A value between Min() and Max() chosen by pressing or dragging along the slider's rect. The
// constructor makes a "Fill" Image child whose anchors follow the value (it covers the part of the
// slider from the start side up to the value), for the renderer to draw; put a background
// image under the slider before it or give the slider's own colour. With `wholeNumbers` the value
// is rounded to an integer. onValueChanged fires with the new value whenever it changes through
// input or SetValue (not SetValueWithoutNotify). A slider that is not interactable ignores input.
class Slider : public Widget {
public:
    explicit Slider(std::string widgetName, float minV = 0.0f, float maxV = 1.0f, float startValue = 0.0f);

    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }

    float Min() const { return minValue; }
    float Max() const { return maxValue; }
    // Sets both bounds (swapped when given the wrong way round) and re-clamps the value.
    void SetRange(float minV, float maxV);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool on);

    float Value() const { return value; }
    // Clamped to the range (and rounded with whole numbers).
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction 0..1 of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    Image* Fill() const { return fill; }

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnLayout() override;

private:
    void Set(float v, bool notify);
    void SetFromScreenPoint(Vec2 screenPoint);
    void UpdateFill();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Image* fill = nullptr;
};

}  // namespace lw
