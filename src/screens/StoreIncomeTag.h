#pragma once
#include "platform/ui/Widget.h"

namespace lw {

class ITapTarget;
class Text;

// The amount of one machine's waiting store income, shown over its cash stack: a pill with a coin
// and the amount, large enough for a finger. It is the stack's tap target on the screen: its
// pointer events go to the stack's world tap target, so a tap collects and a drag that starts on
// it pans the camera, exactly as on the stack itself. Owned by the UI tree (StoreIncomeTags'
// layer); the tap target is not owned.
class StoreIncomeTag : public Widget {
public:
    static constexpr float kWidth = 190.0f;
    static constexpr float kHeight = 84.0f;

    StoreIncomeTag(std::string widgetName, ITapTarget& target);

    Text* amount = nullptr;  // set by the maker

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    ITapTarget& target_;
};

}  // namespace lw
