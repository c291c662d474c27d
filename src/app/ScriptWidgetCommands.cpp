// Script commands on the controls of the UI by name. A control is tapped only where a player could
// tap it: shown, its centre on the screen, and no other control on top of it there.
#include <fmt/format.h>

#include "app/InputHub.h"
#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "app/ScriptPress.h"
#include "platform/ui/Button.h"

namespace lw {
namespace {

// The widget can be tapped now and, when it is a button, takes the tap.
bool WidgetReady(ScriptContext& ctx, const std::string& name, std::string& whyNot) {
    if (!ctx.WidgetTapPoint(name, whyNot)) return false;
    const auto* button = dynamic_cast<const Button*>(ctx.Input().FindShownWidget(name));
    if (button && !button->IsInteractable()) {
        whyNot = "button '" + name + "' is not interactable";
        return false;
    }
    return true;
}

// wait-widget: ends when the widget is ready; stops the script when it is not within the time.
class WaitWidgetActivity : public ScriptActivity {
public:
    WaitWidgetActivity(ScriptContext& ctx, const ScriptCommand& command) : ctx_(ctx), command_(command) {}
    bool Advance(double dt) override {
        elapsed_ += dt;
        std::string whyNot;
        if (WidgetReady(ctx_, command_.text, whyNot)) return true;
        if (ScriptPress::Progress(elapsed_, command_.numbers[0]) >= 1.0)
            ctx_.Fail(command_, fmt::format("'{}' was not shown and ready within {} s ({})", command_.text,
                                            command_.numbers[0], whyNot));
        return false;
    }

private:
    ScriptContext& ctx_;
    ScriptCommand command_;
    double elapsed_ = 0.0;
};

std::unique_ptr<ScriptActivity> TapAt(ScriptContext& ctx, Vec2 at, double seconds) {
    return std::make_unique<ScriptPress>(ctx.Input(), at, at, seconds, false);
}

}  // namespace

void AddWidgetCommands(ScriptCommandTable& table) {
    table.Add({"tap-widget", "tap-widget NAME", 0, true, {}, [](ScriptContext& ctx, const ScriptCommand& c) {
                   return TapAt(ctx, ctx.WidgetTapPointOrFail(c), 0.0);
               }});
    table.Add({"tap-widget-if-shown",
               "tap-widget-if-shown NAME",
               0,
               true,
               {},
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   std::string whyNot;
                   const std::optional<Vec2> at = ctx.WidgetTapPoint(c.text, whyNot);
                   if (!at) {
                       ctx.Note(c, whyNot + ": no tap");
                       return nullptr;
                   }
                   return TapAt(ctx, *at, 0.0);
               }});
    table.Add({"hold-widget", "hold-widget NAME SECONDS", 1, true, NonNegativeDuration,
               [](ScriptContext& ctx, const ScriptCommand& c) {
                   return TapAt(ctx, ctx.WidgetTapPointOrFail(c), c.numbers[0]);
               }});
    table.Add({"wait-widget", "wait-widget NAME SECONDS", 1, true, NonNegativeDuration,
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   std::string whyNot;
                   if (WidgetReady(ctx, c.text, whyNot)) return nullptr;
                   return std::make_unique<WaitWidgetActivity>(ctx, c);
               }});
}

}  // namespace lw
