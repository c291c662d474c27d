#pragma once
#include <memory>
#include <string>

#include "economy/Types.h"
#include "platform/ui/Panel.h"

namespace lw {

class Text;

// One row of the prestige panel's mill list: the mill's name and its income multiplier, and on the
// next-level row also the price of the prestige. The passed-level rows are clones of a hidden
// template row. Owned by its parent widget; the text pointers are its own children.
//
// A row is no raycast target, so a drag over it reaches the scroll view around it.
class PrestigeRow : public Panel {
public:
    static constexpr float kHeight = 120.0f;

    PrestigeRow(std::string widgetName, Color background, bool withPrice);

    Text* millNameText = nullptr;
    Text* incomeText = nullptr;
    Text* priceText = nullptr;  // null on rows without a price

    // A new, unparented row with this row's look (colour, height, price column), named `rowName`.
    std::unique_ptr<PrestigeRow> Clone(std::string rowName) const;

    void Fill(const CurrentPrestigeData& data);
    void Fill(const NextPrestigeData& data);
    bool Shows(const CurrentPrestigeData& data) const;
};

}  // namespace lw
