/*
 * Keeps the widget tree and turns each widget's anchors, pivot and offsets into a size and a
 * local-to-screen map. A layout pass runs from parent to child: a widget fixes its own rect,
 * places its children if it stacks them, then hands them its size and top-left frame. Hit tests
 * and screen bounds read the stored results, so they are as old as the last pass. Deletion has two
 * steps: Destroy() marks a widget and its ancestors, and FlushDestroyed() later follows those
 * marks down.
 */
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace lw {

// The token's value means nothing; its lifetime is what weak pointers from LifeToken() observe.
Widget::Widget(std::string widgetName)
    : name(std::move(widgetName)), lifeToken(std::make_shared<const int>(0)) {}

Widget::~Widget() = default;

namespace {

// Where a child that does not stay on top goes last: before the first sibling that does (`self`
// aside).
std::size_t IndexUnderStayOnTop(const std::vector<std::unique_ptr<Widget>>& children, const Widget* self) {
    std::size_t index = 0;
    for (const auto& c : children) {
        // Skipping `self` gives the index that holds once it has been taken out of the list, as
        // SetSiblingIndex expects. For [self, B, top] the result is 1, and the move ends as [B,
        // self, top].
        if (c.get() == self) continue;
        if (c->stayOnTop) return index;
        ++index;
    }
    return index;
}

}  // namespace

Widget* Widget::AdoptChild(std::unique_ptr<Widget> child) {
    const std::size_t index =
        child && child->stayOnTop ? children.size() : IndexUnderStayOnTop(children, nullptr);
    return AdoptChildAt(std::move(child), index);
}

Widget* Widget::AdoptChildAt(std::unique_ptr<Widget> child, std::size_t index) {
    if (!child || child->parent) return nullptr;
    Widget* raw = child.get();
    raw->parent = this;
    index = std::min(index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // Marks made while the subtree was detached stopped at its own root. They are carried up to
    // the new ancestors here, otherwise FlushDestroyed() would return early above this branch and
    // never reach them.
    if (raw->destroyPending || raw->subtreeHasDestroyPending) {
        for (Widget* w = this; w; w = w->parent) w->subtreeHasDestroyPending = true;
    }
    return raw;
}

std::unique_ptr<Widget> Widget::DetachChild(Widget* child) {
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children.end()) return nullptr;
    std::unique_ptr<Widget> out = std::move(*it);
    children.erase(it);
    // AdoptChildAt refuses a widget that has a parent, so this must be cleared before the widget
    // can be adopted again.
    out->parent = nullptr;
    return out;
}

std::size_t Widget::SiblingIndex() const {
    if (!parent) return 0;
    const auto& sib = parent->children;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return i;
    }
    return 0;
}

void Widget::SetSiblingIndex(std::size_t index) {
    if (!parent) return;
    auto& sib = parent->children;
    std::size_t from = SiblingIndex();
    // A widget with a parent is in that parent's list, so the size is at least 1 and the
    // subtraction cannot wrap.
    index = std::min(index, sib.size() - 1);
    if (from == index) return;
    // `index` is the final position, counted after removal: moving A from 0 to 2 in [A, B, C]
    // leaves [B, C], and inserting at 2 gives [B, C, A].
    std::unique_ptr<Widget> self = std::move(sib[from]);
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Widget::SetAsLastSibling() {
    if (parent) SetSiblingIndex(parent->children.size() - 1);
}

void Widget::SetAsFirstSibling() { SetSiblingIndex(0); }

void Widget::BringToFront() {
    if (!parent) return;
    SetSiblingIndex(stayOnTop ? parent->children.size() - 1 : IndexUnderStayOnTop(parent->children, this));
}

bool Widget::IsDescendantOf(const Widget* ancestor) const {
    for (const Widget* w = parent; w; w = w->parent) {
        if (w == ancestor) return true;
    }
    return false;
}

// Inactive children and those waiting for deletion match too; with duplicate names the earliest
// child wins.
Widget* Widget::FindChild(std::string_view childName) const {
    for (const auto& c : children) {
        if (c->name == childName) return c.get();
    }
    return nullptr;
}

Widget* Widget::Find(std::string_view path) const {
    const Widget* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same widget as "A/B". A path with no names
        // at all never leaves this widget and gives null.
        if (part.empty()) continue;
        at = at->FindChild(part);
        if (!at) return nullptr;
    }
    return at == this ? nullptr : const_cast<Widget*>(at);
}

Widget* Widget::FindDescendant(std::string_view descendantName) const {
    for (const auto& c : children) {
        if (c->name == descendantName) return c.get();
        if (Widget* found = c->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

void Widget::Destroy() {
    destroyPending = true;
    // The flags lead FlushDestroyed() from the root to this widget and let it skip branches with
    // nothing to delete.
    for (Widget* w = parent; w; w = w->parent) w->subtreeHasDestroyPending = true;
}

void Widget::FlushDestroyed() {
    if (!subtreeHasDestroyPending) return;
    subtreeHasDestroyPending = false;
    // Deleting a marked child takes its whole subtree with it, so only the survivors are searched
    // afterwards. The widget this is called on is not deleted, even if it is marked itself.
    std::erase_if(children, [](const auto& c) { return c->destroyPending; });
    for (auto& c : children) c->FlushDestroyed();
}

void Widget::SetActive(bool on) { activeSelf = on; }

bool Widget::IsActiveInHierarchy() const {
    for (const Widget* w = this; w; w = w->parent) {
        if (!w->activeSelf || w->destroyPending) return false;
    }
    return true;
}

void Widget::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
}

Rect Widget::RectInParent(Vec2 parentSize) const {
    Vec2 a0 = anchorMin * parentSize;
    Vec2 a1 = anchorMax * parentSize;
    Vec2 sz = (a1 - a0) + sizeDelta;
    // Example: parent 200x100, both anchors (0.5, 0.5), pivot (0, 1), offset (10, 5) and sizeDelta
    // (50, 20). The pivot lands at (110, 55), so the bottom-left corner is (110, 35).
    Vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    Vec2 bottomLeft = pivotAt - pivot * sz;
    return {bottomLeft.x, bottomLeft.y, sz.x, sz.y};
}

Rect Widget::ComputeLayout(const Rect& parentRect) {
    LayoutIn({parentRect.width, parentRect.height}, Affine2::Translate({parentRect.x, parentRect.y}));
    return ScreenRect();
}

void Widget::LayoutIn(Vec2 parentSize, const Affine2& parentToScreen) {
    // The fitted length must be known before RectInParent reads sizeDelta. With padding 10,
    // spacing 5 and two active children 40 and 60 long, the total is 20 + 100 + 5 = 125.
    if (layoutFitContent && childLayout != LayoutAxis::None) {
        float total = 2.0f * layoutPadding;
        int n = 0;
        for (const auto& c : children) {
            if (!c->activeSelf || c->destroyPending) continue;
            total += childLayout == LayoutAxis::Vertical ? c->sizeDelta.y : c->sizeDelta.x;
            ++n;
        }
        if (n > 1) total += layoutSpacing * static_cast<float>(n - 1);
        if (childLayout == LayoutAxis::Vertical) {
            // RectInParent adds the anchor span back, so it is taken off here to make the final
            // height equal `total`.
            sizeDelta.y = total - (anchorMax.y - anchorMin.y) * parentSize.y;
        } else {
            sizeDelta.x = total - (anchorMax.x - anchorMin.x) * parentSize.x;
        }
    }
    Rect r = RectInParent(parentSize);
    size = {r.width, r.height};
    // Flips the pivot from y up to y down: in a parent 100 high, a pivot 55 above the bottom is 45
    // below the top.
    Vec2 pivotInParent{r.x + pivot.x * r.width, parentSize.y - (r.y + pivot.y * r.height)};
    // Maps apply from right to left: scale and rotate about the pivot at the origin, then move the
    // pivot into the parent, then go to the screen. Another order would make the pivot itself
    // shift under scale or rotation.
    localToScreen = parentToScreen * Affine2::Translate(pivotInParent) * Affine2::RotateDegrees(rotation) *
                    Affine2::Scale({localScale.x, localScale.y});
    OnLayout();
    LayoutChildren();
}

// Overwrites the anchors, pivot and position of each active child on every pass, so values set on
// them by hand do not last. Lengths come from sizeDelta and ignore localScale, so scaling a child
// does not push its siblings.
void Widget::ApplyChildLayout() {
    if (childLayout == LayoutAxis::None) return;
    float cursor = layoutPadding;
    for (auto& c : children) {
        if (!c->activeSelf || c->destroyPending) continue;
        if (childLayout == LayoutAxis::Vertical) {
            c->anchorMin = {0.0f, 1.0f};
            c->anchorMax = {1.0f, 1.0f};
            // A centred pivot, so a child scaled by a press effect grows about its middle.
            c->pivot = {0.5f, 0.5f};
            // y is up and the anchor is the parent's top edge, so positions are negative. With
            // padding 10, spacing 5 and heights 40 and 60, the centres sit at -30 and -85.
            c->anchoredPosition = {0.0f, -cursor - c->sizeDelta.y * 0.5f};
            c->sizeDelta.x = 0.0f;
            cursor += c->sizeDelta.y + layoutSpacing;
        } else {
            c->anchorMin = {0.0f, 0.0f};
            c->anchorMax = {0.0f, 1.0f};
            c->pivot = {0.5f, 0.5f};
            c->anchoredPosition = {cursor + c->sizeDelta.x * 0.5f, 0.0f};
            c->sizeDelta.y = 0.0f;
            cursor += c->sizeDelta.x + layoutSpacing;
        }
    }
}

void Widget::LayoutChildren() {
    // Must come before the children's LayoutIn, which reads the fields it writes.
    ApplyChildLayout();
    Affine2 topLeftToScreen = TopLeftToScreen();
    for (auto& c : children) c->LayoutIn(size, topLeftToScreen);
    OnAfterLayout();
}

Affine2 Widget::TopLeftToScreen() const {
    Rect local = LocalRect();
    // Children measure from their parent's top-left corner, while localToScreen measures from the
    // pivot; the shift joins the two frames.
    return localToScreen * Affine2::Translate({local.x, local.y});
}

void Widget::Relayout() {
    if (parent) {
        // Uses the parent's size and map from its last layout. Neither the parent's fitted length
        // nor the placement of siblings is worked out again.
        LayoutIn(parent->size, parent->TopLeftToScreen());
    } else {
        LayoutChildren();
    }
}

// pivot.y counts from the bottom but local y runs down, hence 1 - pivot.y. For height 40 and
// pivot.y 0.25, the top is at -30 and the bottom at 10.
Rect Widget::LocalRect() const { return {-pivot.x * size.x, -(1.0f - pivot.y) * size.y, size.x, size.y}; }

std::array<Vec2, 4> Widget::ScreenCorners() const {
    Rect r = LocalRect();
    return {localToScreen.Apply({r.Left(), r.Top()}), localToScreen.Apply({r.Right(), r.Top()}),
            localToScreen.Apply({r.Right(), r.Bottom()}), localToScreen.Apply({r.Left(), r.Bottom()})};
}

Rect Widget::ScreenRect() const {
    auto corners = ScreenCorners();
    // All four corners are needed because rotation can make any of them the extreme one; a 100x100
    // square turned by 45 degrees has bounds about 141 wide.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 Widget::ScreenToLocal(Vec2 screenPoint) const {
    Affine2 inv;
    // Comparisons with NaN are false, so Rect::Contains rejects this result for any rect.
    if (!localToScreen.Inverse(inv)) return {NAN, NAN};
    return inv.Apply(screenPoint);
}

bool Widget::ContainsScreenPoint(Vec2 screenPoint) const {
    Affine2 inv;
    if (!localToScreen.Inverse(inv)) return false;  // scaled to nothing: nothing to hit
    Rect r = LocalRect();
    if (r.width < 0.0f || r.height < 0.0f) return false;
    return r.Contains(inv.Apply(screenPoint));
}

Vec2 Widget::PixelScale() const {
    // The lengths of the matrix columns are the scales along the local axes; rotation does not
    // change them, and mirroring loses its sign.
    return {std::hypot(localToScreen.a, localToScreen.b), std::hypot(localToScreen.c, localToScreen.d)};
}

float Widget::EffectiveAlpha() const {
    float a = 1.0f;
    for (const Widget* w = this; w; w = w->parent) a *= w->alpha;
    return a;
}

Color Widget::DrawColor() const {
    Color c = color;
    c.a *= EffectiveAlpha();
    return c;
}

}  // namespace lw
