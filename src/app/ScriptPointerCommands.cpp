// Script commands of raw input: taps, drags, wheel notches, pinches and the back key.
#include <algorithm>
#include <cmath>

#include "app/InputHub.h"
#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "app/ScriptPress.h"

namespace lw {
namespace {

Vec2 Point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Spreads a pinch to SCALE over its duration: the pinch so far is scale^t, and each step applies
// what is new since the last one.
class PinchActivity : public ScriptActivity {
public:
    PinchActivity(InputHub& input, Vec2 centre, double scale, double duration)
        : input_(input), centre_(centre), scale_(scale), duration_(duration) {}
    // Sends the ratio of the new total to the one already applied, so the factors multiply up to
    // the scale. A scale of 4 over 2 s in steps of 1 s: t is 0.5, the target 2 and the factor 2/1;
    // then t is 1, the target 4 and the factor 4/2. A step past the end cannot overshoot, as t
    // stops at 1.
    bool Advance(double dt) override {
        elapsed_ += dt;
        const double t = ScriptPress::Progress(elapsed_, duration_);
        const double target = std::pow(scale_, t);
        input_.Pinch(centre_, static_cast<float>(target / applied_));
        applied_ = target;
        return t >= 1.0;
    }

private:
    InputHub& input_;
    Vec2 centre_;
    double scale_, duration_;
    // applied_ is the product of the factors sent so far, so it starts at 1 and is never 0 for a
    // scale above 0.
    double elapsed_ = 0.0, applied_ = 1.0;
};

}  // namespace

void AddPointerCommands(ScriptCommandTable& table) {
    table.Add({"tap", "tap X Y", 2, false, {}, [](ScriptContext& ctx, const ScriptCommand& c) {
                   const Vec2 at = Point(c.numbers[0], c.numbers[1]);
                   return std::make_unique<ScriptPress>(ctx.Input(), at, at, 0.0, false);
               }});
    table.Add({"drag", "drag X1 Y1 X2 Y2 SECONDS", 5, false, NonNegativeDuration,
               [](ScriptContext& ctx, const ScriptCommand& c) {
                   return std::make_unique<ScriptPress>(ctx.Input(), Point(c.numbers[0], c.numbers[1]),
                                                        Point(c.numbers[2], c.numbers[3]), c.numbers[4],
                                                        true);
               }});
    table.Add(
        {"wheel",
         "wheel X Y STEPS",
         3,
         false,
         {},
         [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
             // Done at once: with no activity returned, the runner may start the next command in
             // the same step.
             ctx.Input().Scroll(Point(c.numbers[0], c.numbers[1]), {0.0f, static_cast<float>(c.numbers[2])});
             return nullptr;
         }});
    table.Add({"pinch", "pinch X Y SCALE SECONDS", 4, false,
               [](const ScriptCommand& c, const ScriptReadOptions& o) {
                   // A scale of 0 would make applied_ 0 and the next step divide by it; a negative
                   // one has no real power at a fractional t.
                   if (!(c.numbers[2] > 0.0)) return std::string("the scale must be above 0");
                   return NonNegativeDuration(c, o);
               },
               [](ScriptContext& ctx, const ScriptCommand& c) {
                   return std::make_unique<PinchActivity>(ctx.Input(), Point(c.numbers[0], c.numbers[1]),
                                                          c.numbers[2], c.numbers[3]);
               }});
    table.Add({"key", "key escape|back", 0, true,
               [](const ScriptCommand& c, const ScriptReadOptions&) {
                   // Both words lead to the same BackKey call, so the text matters only to this
                   // check.
                   return c.text == "escape" || c.text == "back" ? std::string()
                                                                 : "unknown key '" + c.text + "'";
               },
               [](ScriptContext& ctx, const ScriptCommand&) -> std::unique_ptr<ScriptActivity> {
                   ctx.Input().BackKey();
                   return nullptr;
               }});
}

}  // namespace lw
