/*
 * Checks where widgets land on screen, how the widget tree is searched and reordered, and which
 * widget a point hits. Layout tests set anchors, pivot, size, scale or rotation, compute the
 * layout and compare the resulting screen rect in pixels. Tree tests cover names, paths, delayed
 * deletion and sibling order. Sibling order is also drawing order, so the hit tests at the end
 * depend on both halves: they ask the router for the topmost widget at a screen point.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// One row of the anchor table: the layout fields to set and the rect they must give. The text
// names the row when a check fails.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels inside a 200x100 parent at (100, 200)
};

// The size is the anchor span times the parent's size plus sizeDelta, and the pivot sits at the
// anchor point moved by anchoredPosition. For "stretch with insets" that gives 200 - 20 by 100 -
// 40, and the centred pivot splits the insets evenly, so the rect starts at (110, 220).
TEST(WidgetLayout, AnchoredRectsInAParent) {
    // Layout fields are y up (anchor 0 = parent's bottom); screen rects are y down from the top-left.
    const LayoutCase cases[] = {
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 180, 60}},
        {"stretch shifted up", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {0, 0}, {100, 190, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}, {105, 265, 50, 30}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {250, 210, 40, 20}},
        {"centre, top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {20, 10}, {200, 250, 20, 10}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 200, 200, 30}},
        {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 200, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Widget w("w");
        w.anchorMin = c.anchorMin;
        w.anchorMax = c.anchorMax;
        w.pivot = c.pivot;
        w.anchoredPosition = c.anchoredPosition;
        w.sizeDelta = c.sizeDelta;
        // The y axis flips here. For "bottom-left corner" the parent's bottom is at 300 on screen,
        // 5 up is 295, and a height of 30 puts the top at 265.
        Rect r = w.ComputeLayout({100, 200, 200, 100});
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST(WidgetLayout, NestedWidgetsUnderAScaledRoot) {
    UIRoot root("Canvas", {1440, 2560});  // twice the 720x1280 reference
    EXPECT_FLOAT_EQ(root.ScaleFactor(), 2.0f);
    auto* card = root.AddChild<Panel>("Card");
    card->SetAnchorPoint({0, 1}, {100, 50});
    card->pivot = {0, 1};
    card->anchoredPosition = {10, -10};
    auto* inner = card->AddChild<Widget>("Inner");
    inner->StretchToParent();
    // Insets are in reference units too: 20 units are 40 pixels, 20 on each side, so the 200x100
    // card leaves 160x60.
    inner->sizeDelta = {-20, -20};
    auto* corner = root.AddChild<Widget>("Corner");
    corner->SetAnchorPoint({1, 0}, {10, 10});
    // With the pivot in the same corner as the anchor, the widget lies flush inside the root: 1440
    // - 20 and 2560 - 20.
    corner->pivot = {1, 0};
    root.Layout();
    ExpectRect(root.ScreenRect(), 0, 0, 1440, 2560);
    ExpectRect(card->ScreenRect(), 20, 20, 200, 100);
    ExpectRect(inner->ScreenRect(), 40, 40, 160, 60);
    ExpectRect(corner->ScreenRect(), 1420, 2540, 20, 20);
}

TEST(WidgetLayout, ScaleFactorMatchesWidthHeightOrBetween) {
    UIRoot root("Canvas", {720, 640});  // same width as the reference, half its height
    root.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(root.ScaleFactor(), 1.0f);
    root.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(root.ScaleFactor(), 0.5f);
    root.matchWidthOrHeight = 0.5f;
    // Halfway between 1 and 0.5 is the geometric mean, about 0.707, not the average 0.75.
    EXPECT_NEAR(root.ScaleFactor(), std::sqrt(0.5f), 1e-5f);
}

TEST(WidgetLayout, LocalScaleGrowsAroundThePivotAndCarriesToChildren) {
    Widget parent("p");
    parent.SetAnchorPoint({0.5f, 0.5f}, {100, 50});  // centred in a 200x100 parent: (50,25)-(150,75)
    parent.SetScale(2.0f);
    auto* child = parent.AddChild<Widget>("c");
    child->SetAnchorPoint({1, 1}, {10, 10});  // top-right corner of the parent
    child->pivot = {1, 1};
    ExpectRect(parent.ComputeLayout({0, 0, 200, 100}), 0, 0, 200, 100);
    // The child's 10x10 doubles to 20x20 and stays flush with the scaled parent's top-right
    // corner, so x is 200 - 20.
    ExpectRect(child->ScreenRect(), 180, 0, 20, 20);
    EXPECT_TRUE(parent.ContainsScreenPoint({195, 95}));  // outside the unscaled rect
    parent.SetScale(Vec2{1, 1});
    // The layout is computed again so that the hit checks below use the unscaled rect,
    // (50,25)-(150,75).
    parent.ComputeLayout({0, 0, 200, 100});
    EXPECT_FALSE(parent.ContainsScreenPoint({195, 95}));
    EXPECT_TRUE(parent.ContainsScreenPoint({60, 30}));
}

TEST(WidgetLayout, RotationTurnsTheRectAndItsHitArea) {
    Widget w("w");
    w.SetAnchorPoint({0.5f, 0.5f}, {100, 10});  // a thin bar centred at (100, 100)
    w.rotation = 90.0f;
    Rect r = w.ComputeLayout({0, 0, 200, 200});
    // The rect is the upright box around the turned bar: 100x10 becomes 10x100 about the same
    // centre.
    ExpectRect(r, 95, 50, 10, 100);
    // This point lies only in the turned bar, and the next one only in the bar as it was before
    // turning, so the pair shows that the hit area rotates as well.
    EXPECT_TRUE(w.ContainsScreenPoint({100, 60}));
    EXPECT_FALSE(w.ContainsScreenPoint({140, 100}));
}

TEST(WidgetLayout, VerticalStackPlacesRowsAndFitsContent) {
    Widget list("list");
    list.anchorMin = {0, 1};
    list.anchorMax = {1, 1};
    list.pivot = {0.5f, 1};
    // The zero height is only a start: fitting the content replaces it with the height of the
    // stack.
    list.sizeDelta = {0, 0};
    list.childLayout = LayoutAxis::Vertical;
    list.layoutPadding = 5;
    list.layoutSpacing = 10;
    list.layoutFitContent = true;
    auto* a = list.AddChild<Widget>("a");
    a->sizeDelta = {0, 20};
    auto* hidden = list.AddChild<Widget>("hidden");
    hidden->sizeDelta = {0, 999};
    // An inactive row takes neither its height nor a gap, so the 999 must not show up in the
    // total.
    hidden->SetActive(false);
    auto* b = list.AddChild<Widget>("b");
    b->sizeDelta = {0, 30};
    ExpectRect(list.ComputeLayout({0, 0, 100, 400}), 0, 0, 100, 70);  // 5 + 20 + 10 + 30 + 5
    ExpectRect(a->ScreenRect(), 0, 5, 100, 20);
    // 5 padding + 20 for the first row + 10 spacing puts this row at 35. The rows keep the full
    // width of 100, so the padding counts along the stack only.
    ExpectRect(b->ScreenRect(), 0, 35, 100, 30);
}

TEST(WidgetTree, FindsByNamePathAndDestroysLater) {
    UIRoot root;
    auto* menu = root.AddChild<Panel>("Menu");
    auto* ok = menu->AddChild<Panel>("Buttons")->AddChild<Button>("Ok");
    // Find follows a path one level per name, while FindWidget below searches for a bare name at
    // any depth.
    EXPECT_EQ(root.Find("Menu/Buttons/Ok"), ok);
    EXPECT_EQ(root.Find("Menu/Nope/Ok"), nullptr);
    EXPECT_EQ(root.FindWidget("Ok"), ok);
    EXPECT_EQ(root.FindWidgetAs<Button>("Ok"), ok);
    // The name matches but Menu is a Panel, so the typed search gives null and not a wrongly cast
    // pointer.
    EXPECT_EQ(root.FindWidgetAs<Button>("Menu"), nullptr);

    // The token can still be asked after the flush, when the menu pointer itself is no longer
    // usable.
    auto life = menu->LifeToken();
    menu->Destroy();
    EXPECT_FALSE(ok->IsActiveInHierarchy());  // inactive at once...
    EXPECT_FALSE(life.expired());             // ...deleted only at the flush
    root.EndFrame();
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(WidgetTree, SiblingOrderMoves) {
    Widget p("p");
    auto* a = p.AddChild<Widget>("a");
    auto* b = p.AddChild<Widget>("b");
    auto* c = p.AddChild<Widget>("c");
    // The order goes from a b c to b c a, and then to c b a once c is moved first.
    a->SetAsLastSibling();
    EXPECT_EQ(p.Child(0), b);
    EXPECT_EQ(p.Child(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(p.Child(0), c);
    EXPECT_EQ(p.Child(1), b);
}

// A stayOnTop sibling holds the end of the list, so additions and BringToFront stop just before
// it.
TEST(WidgetTree, NewChildrenAndBroughtToFrontStayUnderAStayOnTopSibling) {
    Widget p("p");
    auto* a = p.AddChild<Widget>("a");
    auto* effect = p.AddChild<Widget>("effect");
    effect->stayOnTop = true;
    auto* b = p.AddChild<Widget>("b");
    // Lists the children from back to front, with a space after each name, the last included.
    auto names = [&] {
        std::string out;
        for (const auto& c : p.Children()) out += c->Name() + " ";
        return out;
    };
    EXPECT_EQ(names(), "a b effect ");
    a->BringToFront();
    EXPECT_EQ(names(), "b a effect ");
    p.AddChild<Widget>("c");
    EXPECT_EQ(names(), "b a c effect ");
    b->BringToFront();
    EXPECT_EQ(names(), "a c b effect ");
    effect->SetAsFirstSibling();  // moved on purpose, it goes where it is put
    EXPECT_EQ(names(), "effect a c b ");
    effect->BringToFront();
    EXPECT_EQ(names(), "a c b effect ");
}

// Hit tests: the last child drawn is on top; inactive, non-raycast and clipped widgets are not hit.
class HitTestTest : public ::testing::Test {
protected:
    HitTestTest() : router(root) {
        background = root.AddChild<Panel>("Background");
        background->StretchToParent();
        lower = root.AddChild<Panel>("Lower");
        lower->SetAnchorPoint({0, 1}, {200, 200});
        lower->pivot = {0, 1};
        upper = root.AddChild<Panel>("Upper");
        upper->SetAnchorPoint({0, 1}, {100, 100});
        upper->pivot = {0, 1};
        upper->anchoredPosition = {100, -100};  // overlaps Lower's lower-right quarter
    }
    // Declared before the router, which is built from it.
    UIRoot root;
    InputRouter router;
    Panel* background;
    Panel* lower;
    Panel* upper;
};

TEST_F(HitTestTest, TopmostActiveRaycastTargetWins) {
    // No test here calls Layout itself, so the router has to work from the widgets' current state.
    EXPECT_EQ(router.WidgetAt({150, 150}), upper);
    EXPECT_EQ(router.WidgetAt({50, 50}), lower);
    EXPECT_EQ(router.WidgetAt({500, 900}), background);
    upper->SetActive(false);
    EXPECT_EQ(router.WidgetAt({150, 150}), lower);
    upper->SetActive(true);
    upper->raycastTarget = false;
    EXPECT_EQ(router.WidgetAt({150, 150}), lower);
    // Lower now comes last. Upper becomes a target again on the next line, so the order alone
    // decides the hit.
    lower->SetAsLastSibling();
    upper->raycastTarget = true;
    EXPECT_EQ(router.WidgetAt({150, 150}), lower);
    background->raycastTarget = false;
    EXPECT_FALSE(router.IsPointerOverWidget({500, 900}));
}

TEST_F(HitTestTest, ChildrenOutsideAClippingViewportAreNotHit) {
    // Otherwise the background would catch the point below the viewport, and the null check could
    // not show the clipping.
    background->raycastTarget = false;
    auto* scroll = root.AddChild<ScrollView>("Scroll");
    scroll->SetAnchorPoint({0, 1}, {300, 100});
    scroll->pivot = {0, 1};
    scroll->anchoredPosition = {0, -400};  // y 400..500 on screen
    // Content of 300 in a viewport of 100 leaves 200 to scroll.
    scroll->Content()->sizeDelta = {0, 300};
    auto* row = scroll->Content()->AddChild<Button>("Row3");
    row->SetAnchorPoint({0, 1}, {300, 50});
    row->pivot = {0, 1};
    row->anchoredPosition = {0, -200};  // content y 200..250: below the viewport
    // Unscrolled, the row lies at y 600..650 on screen, so the point is inside the row but outside
    // the viewport's 400..500.
    EXPECT_EQ(router.WidgetAt({10, 610}), nullptr);
    // Scrolling by the full 200 moves the row up to y 400..450, where 410 hits it.
    scroll->SetVerticalNormalizedPosition(0.0f);  // scrolled to the bottom: content 200..300 in view
    EXPECT_EQ(router.WidgetAt({10, 410}), row);
}

}  // namespace
}  // namespace lw
