/*
 * Forwards each pointer event of the tag unchanged to the tap target, which decides what is a tap
 * or a drag; the target must outlive the tag's events.
 */
#include "screens/StoreIncomeTag.h"

#include "screens/ITapTarget.h"

namespace lw {

StoreIncomeTag::StoreIncomeTag(std::string widgetName, ITapTarget& target)
    : Widget(std::move(widgetName)), target_(target) {}

void StoreIncomeTag::OnPointerDown(const PointerEvent& e) { target_.OnPointerDown(e); }
void StoreIncomeTag::OnBeginDrag(const PointerEvent& e) { target_.OnBeginDrag(e); }
void StoreIncomeTag::OnDrag(const PointerEvent& e) { target_.OnDrag(e); }
void StoreIncomeTag::OnEndDrag(const PointerEvent& e) { target_.OnEndDrag(e); }
// The target takes the release by pointer, never null from here.
void StoreIncomeTag::OnPointerUp(const PointerEvent& e) { target_.OnPointerUp(&e); }

}  // namespace lw
