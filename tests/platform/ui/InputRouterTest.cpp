/*
 * Feeds pointer, wheel, pinch and back-key input to an InputRouter over small widget trees and
 * checks who receives it: a button, a scroll view, a slider, a screen or the world behind them.
 * Positions are canvas points counted from the top left with y downwards. Widgets answer through
 * subscribed callbacks, while WorldLog notes what gets past them. A pointer belongs to whoever
 * took it at the press until its release, except that a scroll view can take it over from a button
 * once it moves far enough.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/BaseScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

// Records what reaches the world, one short line per call.
struct WorldLog : IWorldInput {
    std::vector<std::string> calls;
    // Whole events are kept beside the short lines, since the pinch tests check phases, distances
    // and the centre.
    std::vector<PinchEvent> pinches;
    void OnPointerDown(const PointerEvent& e) override {
        calls.push_back("down" + std::to_string(e.pointerId));
    }
    void OnBeginDrag(const PointerEvent& e) override {
        calls.push_back("begin" + std::to_string(e.pointerId));
    }
    void OnPointerDrag(const PointerEvent& e) override {
        calls.push_back("drag" + std::to_string(e.pointerId));
    }
    void OnPointerUp(const PointerEvent& e) override { calls.push_back("up" + std::to_string(e.pointerId)); }
    void OnEndDrag(const PointerEvent& e) override { calls.push_back("end" + std::to_string(e.pointerId)); }
    void OnPinch(const PinchEvent& e) override {
        calls.push_back("pinch");
        pinches.push_back(e);
    }
};

// Anchor and pivot both sit at the top left corner, where anchored y grows upwards, so the
// downward test coordinate is negated. A top left of {100, 100} becomes an anchored position of
// {100, -100}; with size {200, 100} the widget then covers x 100 to 300 and y 100 to 200.
Widget* PlaceTopLeft(Widget* w, Vec2 topLeft, Vec2 size) {
    w->SetAnchorPoint({0, 1}, size);
    w->pivot = {0, 1};
    w->anchoredPosition = {topLeft.x, -topLeft.y};
    return w;
}

// A 720x1280 canvas with a button at (100,100)-(300,200) and the world behind everything else.
class RouterTest : public ::testing::Test {
protected:
    RouterTest() : router(root) {
        button = root.AddChild<Button>("Button");
        PlaceTopLeft(button, {100, 100}, {200, 100});
        subs.push_back(button->onPress.Subscribe([this] { log.push_back("press"); }));
        subs.push_back(button->onRelease.Subscribe([this] { log.push_back("release"); }));
        subs.push_back(button->onClick.Subscribe([this] { log.push_back("click"); }));
        router.AddWorldInput(&world);
    }
    // Press and release at one point without a move between them, so no drag can begin.
    void Tap(Vec2 p) {
        router.PointerDown(0, p);
        router.PointerUp(0, p);
    }

    // Declared before the router, which is constructed from it and is destroyed first.
    UIRoot root;
    InputRouter router;
    WorldLog world;
    Button* button;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the log their callbacks write to and the root
    // holding the button still exist.
    std::vector<Subscription> subs;
};

struct Step {
    char kind;  // 'd' down, 'm' move, 'u' up
    Vec2 at;
};
struct ClickCase {
    const char* what;
    // Applied before the steps run, not in the middle of them.
    bool interactable;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

TEST_F(RouterTest, ButtonClicksOnlyWhenReleasedOverItAfterAPressOnIt) {
    // The button spans x 100 to 300, so x = 400 is beside it and x = 250 is on it again. "release"
    // follows each accepted press wherever the pointer ends up; "click" also needs the pointer to
    // be over the button at that moment.
    const ClickCase cases[] = {
        {"press and release inside",
         true,
         {{'d', {150, 150}}, {'u', {160, 150}}},
         {"press", "release", "click"}},
        {"release outside",
         true,
         {{'d', {150, 150}}, {'m', {400, 150}}, {'u', {400, 150}}},
         {"press", "release"}},
        {"dragged out and back in",
         true,
         {{'d', {150, 150}}, {'m', {400, 150}}, {'m', {250, 150}}, {'u', {250, 150}}},
         {"press", "release", "click"}},
        {"press outside, release inside", true, {{'d', {50, 50}}, {'u', {150, 150}}}, {}},
        {"not interactable", false, {{'d', {150, 150}}, {'u', {150, 150}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so each starts with an empty log and sets the interactable
        // state anew.
        log.clear();
        button->SetInteractable(c.interactable);
        for (const Step& s : c.steps) {
            if (s.kind == 'd') router.PointerDown(0, s.at);
            if (s.kind == 'm') router.PointerMove(0, s.at);
            if (s.kind == 'u') router.PointerUp(0, s.at);
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(RouterTest, PressedStateAndTintFollowThePress) {
    // With a white base the drawn colour comes out as the tint itself, which the checks below
    // compare.
    button->color = {1, 1, 1, 1};
    router.PointerDown(0, {150, 150});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->DrawColor().r, button->pressedTint.r);
    // Turning the button off mid-press ends the press at once and no click follows.
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->DrawColor().a, button->disabledTint.a);
    // Turning it back on before the pointer goes up must not revive the ended press: the log shows
    // one release and no click.
    button->SetInteractable(true);
    router.PointerUp(0, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

TEST_F(RouterTest, AButtonHiddenMidPressReleasesWithoutClick) {
    router.PointerDown(0, {150, 150});
    button->SetActive(false);
    router.PointerMove(0, {151, 150});
    // The button is visible again and under the pointer at the release, so a router that looked
    // only at that moment would report a click.
    button->SetActive(true);
    router.PointerUp(0, {150, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release"}));
}

TEST_F(RouterTest, AClickHandlerMayDestroyItsButton) {
    // The button goes away while its own click is still being delivered, so nothing on the way
    // back may touch the widget.
    subs.push_back(button->onClick.Subscribe([this] { button->Destroy(); }));
    // The raw pointer cannot tell whether the widget still exists; the token expires with it.
    auto life = button->LifeToken();
    Tap({150, 150});
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click"}));
    Tap({150, 150});  // nothing left there: the world gets it
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down0", "up0"}));
}

TEST_F(RouterTest, NothingHitGoesToTheWorldAndWidgetsBlockIt) {
    // Covers the full canvas width from y = 1000 to 1280, clear of the button and of the point
    // {10, 500}.
    auto* panel = PlaceTopLeft(root.AddChild<Panel>("Panel"), {0, 1000}, {720, 280});
    Tap({150, 150});
    Tap({10, 1100});  // a plain panel blocks the world too
    EXPECT_TRUE(world.calls.empty());
    Tap({10, 500});
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down0", "up0"}));
    EXPECT_TRUE(router.IsPointerOverWidget({10, 1100}));
    EXPECT_FALSE(router.IsPointerOverWidget({10, 500}));
    // Without raycastTarget the panel is still there but no longer counts as hit.
    panel->raycastTarget = false;
    EXPECT_FALSE(router.IsPointerOverWidget({10, 1100}));
}

TEST_F(RouterTest, WorldDragsStartBeyondTheThresholdAndEndAfterTheRelease) {
    router.PointerDown(3, {400, 600});
    router.PointerMove(3, {405, 600});  // within the 10 px threshold: nothing
    router.PointerMove(3, {420, 600});
    router.PointerMove(3, {150, 150});  // over the button now: still the world's pointer
    router.PointerUp(3, {150, 150});
    // The second move is 20 px from the press and brings begin and drag together; the third adds
    // one more drag. The up comes before the end.
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down3", "begin3", "drag3", "drag3", "up3", "end3"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(RouterTest, DisabledWidgetInputFallsThroughAndDisabledWorldIgnoresToRelease) {
    // With widget input off the button no longer blocks the point it covers, and the tap reaches
    // the world.
    root.SetInputEnabled(false);
    Tap({150, 150});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"down0", "up0"}));
    root.SetInputEnabled(true);

    world.calls.clear();
    router.SetWorldInputEnabled(false);
    // This press meets a disabled world and is dropped for good. Enabling the world before the
    // move does not bring the pointer back, otherwise the world would see a drag or an up without
    // its down.
    router.PointerDown(1, {400, 600});
    router.SetWorldInputEnabled(true);
    router.PointerMove(1, {500, 600});
    router.PointerUp(1, {500, 600});
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(RouterTest, TwoWorldPointersPinch) {
    router.PointerDown(0, {300, 600});
    router.PointerDown(1, {400, 600});
    router.PointerMove(1, {500, 600});
    router.PointerUp(0, {300, 600});
    // The second press begins the pinch, the move updates it and the first pointer's release ends
    // it.
    ASSERT_EQ(world.pinches.size(), 3u);
    EXPECT_EQ(world.pinches[0].phase, PinchPhase::Begin);
    EXPECT_FLOAT_EQ(world.pinches[0].distance, 100.0f);
    EXPECT_EQ(world.pinches[1].phase, PinchPhase::Update);
    EXPECT_FLOAT_EQ(world.pinches[1].previousDistance, 100.0f);
    EXPECT_FLOAT_EQ(world.pinches[1].distance, 200.0f);
    // The distance grows from 400 - 300 = 100 to 500 - 300 = 200, so the scale is 200 / 100 = 2
    // and the centre lies at x = (300 + 500) / 2 = 400.
    EXPECT_FLOAT_EQ(world.pinches[1].scaleDelta, 2.0f);
    EXPECT_EQ(world.pinches[1].centre, (Vec2{400, 600}));
    EXPECT_EQ(world.pinches[2].phase, PinchPhase::End);
    EXPECT_EQ(world.pinches[1].touchCount, 2);
}

TEST_F(RouterTest, WheelAndTrackpadPinchTheWorldOutsideWidgets) {
    router.Scroll({400, 600}, {0, 1});
    router.Pinch({150, 150}, 2.0f);  // over the button: swallowed
    router.Pinch({400, 600}, 0.5f);
    // A wheel step and a trackpad pinch each arrive as a complete Begin, Update and End, so two of
    // them make six events and the swallowed one adds none. Index 1 is the wheel's update; 4 and 5
    // are the trackpad's update and end.
    ASSERT_EQ(world.pinches.size(), 6u);
    const PinchEvent& wheel = world.pinches[1];
    EXPECT_EQ(wheel.phase, PinchPhase::Update);
    EXPECT_NEAR(wheel.scaleDelta, InputRouter::kWheelPinchScale, 1e-6f);
    EXPECT_GT(wheel.distance, wheel.previousDistance);  // wheel away from the user zooms in
    EXPECT_EQ(world.pinches[4].phase, PinchPhase::Update);
    EXPECT_FLOAT_EQ(world.pinches[4].distance, 0.5f * world.pinches[4].previousDistance);
    EXPECT_EQ(world.pinches[5].phase, PinchPhase::End);
}

// A 200x100 vertical scroll view at (0,0) with 300 units of content holding a button row.
class ScrollRouterTest : public ::testing::Test {
protected:
    ScrollRouterTest() : router(root) {
        scroll = root.AddChild<ScrollView>("Scroll");
        PlaceTopLeft(scroll, {0, 0}, {200, 100});
        // 300 units of content in a viewport 100 high leave 200 units to scroll, the number behind
        // the positions expected below.
        scroll->Content()->sizeDelta = {0, 300};
        row = scroll->Content()->AddChild<Button>("Row");
        PlaceTopLeft(row, {0, 0}, {200, 50});
        sub = row->onClick.Subscribe([this] { ++clicks; });
        router.AddWorldInput(&world);
        // Brings the sizes up to date before the first input arrives.
        root.Layout();
    }
    // Goes through the midpoint, so the scroll view gets two moves: from y 80 to 30 the pointer
    // passes 55, already beyond the drag threshold.
    void Drag(Vec2 from, Vec2 to) {
        router.PointerDown(0, from);
        router.PointerMove(0, (from + to) * 0.5f);
        router.PointerMove(0, to);
        router.PointerUp(0, to);
    }

    UIRoot root;
    InputRouter router;
    WorldLog world;
    ScrollView* scroll;
    Button* row;
    Subscription sub;
    int clicks = 0;
};

TEST_F(ScrollRouterTest, DragScrollsContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // starts at the top
    Drag({100, 80}, {100, 30});                                   // finger up 50: content up 50
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 50.0f);
    // 1 is the top and 0 the bottom: with 50 of the 200 units scrolled, 1 - 50 / 200 = 0.75.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
    Drag({100, 90}, {100, -900});  // far past the end: stops with the content's bottom at the viewport's
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 200.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    // The same clamp at the other end: pulling far down stops at offset 0.
    Drag({100, 10}, {100, 900});
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 0.0f);
    Drag({10, 50}, {190, 50});  // horizontal scrolling is off
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(world.calls.empty());
}

TEST_F(ScrollRouterTest, ContentSmallerThanTheViewportStaysAtTheTop) {
    // 60 units fit into the viewport of 100, so there is nothing to scroll, neither by drag nor by
    // wheel.
    scroll->Content()->sizeDelta = {0, 60};
    root.Layout();
    Drag({100, 80}, {100, 10});
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 0.0f);
    router.Scroll({100, 50}, {0, -3});
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollRouterTest, DraggingAButtonRowScrollsInsteadOfClicking) {
    bool released = false;
    Subscription r = row->onRelease.Subscribe([&] { released = true; });
    // The row covers y 0 to 50, so this press lands on the button and not on the bare scroll view.
    router.PointerDown(0, {100, 40});
    EXPECT_TRUE(row->IsPressed());
    router.PointerMove(0, {100, 20});  // beyond the threshold: the scroll view takes the pointer
    EXPECT_TRUE(released);
    router.PointerMove(0, {100, 40});
    router.PointerUp(0, {100, 40});  // back over the row, but the press was lost
    EXPECT_EQ(clicks, 0);
    // A new press on the row clicks as usual, so the lost one has left nothing behind in the
    // router or the button.
    router.PointerDown(0, {100, 40});
    router.PointerUp(0, {100, 40});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRouterTest, WheelSetterAndScrollToShowMoveTheContent) {
    router.Scroll({100, 50}, {0, -1});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, scroll->scrollSensitivity);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // Position 0 is the bottom of the list, which is the full offset of 300 - 100 = 200.
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 200.0f);
    // A row at content 120..170 comes into view with the least move: its top at the viewport's top.
    auto* far = PlaceTopLeft(scroll->Content()->AddChild<Widget>("Far"), {0, 120}, {200, 50});
    // The viewport shows content 200 to 300 here, so the row lies above it and the offset drops to
    // the row's top, 120.
    scroll->ScrollToShow(far);
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 120.0f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->ScrollToShow(far);  // from the top: its bottom at the viewport's bottom
    // From offset 0 the view shows 0 to 100. The row's bottom at 170 has to meet the viewport's
    // lower edge: 170 - 100 = 70.
    EXPECT_FLOAT_EQ(scroll->Content()->anchoredPosition.y, 70.0f);
}

TEST(SliderRouting, PressAndDragSetTheValueInWholeNumbers) {
    UIRoot root;
    InputRouter router(root);
    // The range 0 to 10 over a width of 200 gives 20 px for each whole step, so a press at x = 57
    // means 57 / 20 = 2.85.
    auto* slider = root.AddChild<Slider>("Slider", 0.0f, 10.0f, 0.0f);
    PlaceTopLeft(slider, {0, 0}, {200, 20});
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    Subscription sub = slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    router.PointerDown(0, {57, 10});  // 2.85 rounds to 3
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    router.PointerMove(0, {62, 10});   // 3.1: still 3, no event
    router.PointerMove(0, {500, 10});  // past the end: clamped to 10
    router.PointerUp(0, {500, 10});
    // Only real changes are reported: the move that still rounds to 3 and the release add nothing.
    EXPECT_EQ(seen, (std::vector<float>{3.0f, 10.0f}));
    root.Layout();
    EXPECT_FLOAT_EQ(slider->Fill()->ScreenRect().width, 200.0f);
    // Values set from code are rounded too. 4.4 becomes 4, and the fill is 4 / 10 of 200 = 80 wide
    // after the next layout.
    slider->SetValue(4.4f);
    root.Layout();
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->Fill()->ScreenRect().width, 80.0f);

    slider->SetInteractable(false);
    // x = 190 would stand for 9.5, so the unchanged value shows that the press was ignored.
    router.PointerDown(0, {190, 10});
    router.PointerUp(0, {190, 10});
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
}

// A screen that answers the back key when told to and records the calls.
struct BackScreen : BaseScreen {
    BackScreen(std::string n, bool handlesBack, std::vector<std::string>& sink)
        : BaseScreen(std::move(n)), handles(handlesBack), calls(sink) {}
    bool OnBack() override {
        // Recorded before answering, so screens that decline show up in the list as well.
        calls.push_back(Name());
        return handles;
    }
    bool handles;
    std::vector<std::string>& calls;
};

TEST(BackKeyRouting, TopmostOpenScreenFirstThenLowerOnesThenTheFallback) {
    UIRoot root;
    InputRouter router(root);
    std::vector<std::string> calls;
    // Children added later lie on top, which makes Popup the first to be asked.
    auto* hud = root.AddChild<BackScreen>("Hud", false, calls);
    auto* shop = root.AddChild<BackScreen>("Shop", true, calls);
    auto* popup = root.AddChild<BackScreen>("Popup", false, calls);
    int fallbacks = 0;
    router.SetBackFallback([&] { ++fallbacks; });

    EXPECT_TRUE(router.BackKey());
    // Popup declines and Shop accepts, which ends the search: Hud is not asked.
    EXPECT_EQ(calls, (std::vector<std::string>{"Popup", "Shop"}));
    calls.clear();
    shop->SetActive(false);
    popup->SetActive(false);
    EXPECT_TRUE(router.BackKey());
    // Closed screens are skipped. Hud is the only one left and declines, so the fallback runs, and
    // the key still counts as handled.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hud"}));
    EXPECT_EQ(fallbacks, 1);
    calls.clear();
    root.SetInputEnabled(false);
    // With input disabled the key is reported as unhandled and no screen is asked.
    EXPECT_FALSE(router.BackKey());
    EXPECT_TRUE(calls.empty());
    (void)hud;
}

}  // namespace
}  // namespace lw
