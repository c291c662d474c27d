// Script commands on world objects by name or path: tapped only where a player could tap them,
// shown, on the screen and not behind a control.
#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "app/ScriptPress.h"

namespace lw {

void AddNodeCommands(ScriptCommandTable& table) {
    table.Add({"tap-node", "tap-node NAME", 0, true, {}, [](ScriptContext& ctx, const ScriptCommand& c) {
                   const Vec2 at = ctx.NodeTapPointOrFail(c);
                   return std::make_unique<ScriptPress>(ctx.Input(), at, at, 0.0, false);
               }});
    table.Add({"tap-node-if-shown",
               "tap-node-if-shown NAME",
               0,
               true,
               {},
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   std::string whyNot;
                   const std::optional<Vec2> at = ctx.NodeTapPoint(c.text, whyNot);
                   if (!at) {
                       ctx.Note(c, whyNot + ": no tap");
                       return nullptr;
                   }
                   return std::make_unique<ScriptPress>(ctx.Input(), *at, *at, 0.0, false);
               }});
}

}  // namespace lw
