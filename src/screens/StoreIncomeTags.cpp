#include "screens/StoreIncomeTags.h"

#include "platform/scene/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "screens/StoreIncomeTag.h"

namespace lw {
namespace {

// The tag stands this far over the stack's centre (world units), so it never hides the stack.
constexpr float kRise = 1.1f;

}  // namespace

StoreIncomeTags::StoreIncomeTags(Widget& layer, const Camera& camera) : layer_(layer), camera_(camera) {}

StoreIncomeTag& StoreIncomeTags::Add(const std::string& name, Node& stack, ITapTarget& target,
                                     std::function<IdleCurrency()> amount) {
    auto* tag = layer_.AddChild<StoreIncomeTag>(name, target);
    tag->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    tag->pivot = {0.5f, 0.0f};
    tag->sizeDelta = {StoreIncomeTag::kWidth, StoreIncomeTag::kHeight};
    auto* pill = tag->AddChild<Panel>(name + "Pill");
    pill->StretchToParent();
    pill->color = {0.13f, 0.45f, 0.2f, 0.92f};
    pill->cornerRadius = StoreIncomeTag::kHeight * 0.5f;
    pill->raycastTarget = true;  // the tag takes the pointer through its pill
    auto* coin = pill->AddChild<Image>(name + "Coin", "icon_cash");
    coin->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    coin->sizeDelta = {54.0f, 54.0f};
    coin->anchoredPosition = {40.0f, 0.0f};
    coin->raycastTarget = false;
    auto* text = pill->AddChild<Text>(name + "Amount", "", 36.0f);
    text->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    text->sizeDelta = {-72.0f, 0.0f};  // right of the coin
    text->anchoredPosition = {30.0f, 0.0f};
    text->bold = true;
    text->wrap = false;
    text->color = {1.0f, 0.95f, 0.6f, 1.0f};
    text->raycastTarget = false;
    tag->amount = text;
    tag->SetActive(false);
    entries_.push_back({&stack, tag, std::move(amount), IdleCurrency(0, 0), false});
    return *tag;
}

void StoreIncomeTags::Update() {
    for (Entry& e : entries_) {
        bool shown = e.stack->IsActiveInHierarchy();
        Vec3 screen{0.0f};
        if (shown) {
            screen = camera_.WorldToScreenPoint(e.stack->Position() + Vec3(0.0f, kRise, 0.0f));
            shown = screen.z > 0.0f;
        }
        e.tag->SetActive(shown);
        if (!shown) continue;
        // The tag is anchored at the layer's top-left corner: its place is the point's offset from
        // that corner (local units are y down, the anchored position y up), whatever the pivot.
        const Vec2 local = layer_.ScreenToLocal({screen.x, screen.y});
        const Rect area = layer_.LocalRect();
        e.tag->anchoredPosition = {local.x - area.x, -(local.y - area.y)};
        const IdleCurrency now = e.amount();
        if (!e.known || !(now == e.shown)) {
            e.tag->amount->text = now.ToStringInCurrency();
            e.shown = now;
            e.known = true;
        }
    }
}

}  // namespace lw
