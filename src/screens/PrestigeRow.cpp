#include "screens/PrestigeRow.h"

#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"

namespace lw {
namespace {

using ui::SetText;

constexpr Color kInk{0.15f, 0.15f, 0.2f, 1.0f};
constexpr Color kPriceInk{0.55f, 0.38f, 0.05f, 1.0f};

Text* RowText(Widget& row, const std::string& name, float fontSize, Vec2 anchorMin, Vec2 anchorMax,
              TextAlignment alignment, Color color) {
    auto* t = row.AddChild<Text>(name, "", fontSize);
    t->SetAnchors(anchorMin, anchorMax);
    t->sizeDelta = {-40.0f, 0.0f};  // 20 units of margin at each end
    t->alignment = alignment;
    t->color = color;
    return t;
}

// Replaces the text only when it differs, so an unchanged row costs no allocation.

}  // namespace

PrestigeRow::PrestigeRow(std::string widgetName, Color background, bool withPrice)
    : Panel(std::move(widgetName), background) {
    raycastTarget = false;
    sizeDelta = {0.0f, kHeight};
    const std::string& n = Name();
    // Name on the upper half, income below it; the price, when there is one, at the right end.
    const float textEnd = withPrice ? 0.62f : 1.0f;
    millNameText =
        RowText(*this, n + "MillNameText", 34.0f, {0.0f, 0.5f}, {textEnd, 1.0f}, TextAlignment::Left, kInk);
    millNameText->bold = true;
    incomeText =
        RowText(*this, n + "IncomeText", 30.0f, {0.0f, 0.0f}, {textEnd, 0.5f}, TextAlignment::Left, kInk);
    if (withPrice) {
        priceText = RowText(*this, n + "PriceText", 34.0f, {textEnd, 0.0f}, {1.0f, 1.0f},
                            TextAlignment::Right, kPriceInk);
        priceText->bold = true;
        priceText->inlineIcon = "icon_cash";  // the price is paid in money: the coin before the figure
    }
}

std::unique_ptr<PrestigeRow> PrestigeRow::Clone(std::string rowName) const {
    auto row = std::make_unique<PrestigeRow>(std::move(rowName), color, priceText != nullptr);
    row->sizeDelta = sizeDelta;
    row->alpha = alpha;
    return row;
}

void PrestigeRow::Fill(const CurrentPrestigeData& data) {
    SetText(millNameText, data.millName);
    SetText(incomeText, data.income);
}

void PrestigeRow::Fill(const NextPrestigeData& data) {
    SetText(millNameText, data.millName);
    SetText(incomeText, data.income);
    SetText(priceText, data.price);
}

bool PrestigeRow::Shows(const CurrentPrestigeData& data) const {
    return millNameText->text == data.millName && incomeText->text == data.income;
}

}  // namespace lw
