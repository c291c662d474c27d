// Script commands of the run itself: waits, screenshots, window size, state dumps and quitting; and the
// game's own sections of the state dump.
#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "app/ScriptPress.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "core/GameDatabase.h"
#include "core/GameplayView.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

// Game time passes: kept in double, so that waits of days still end.
class WaitActivity : public ScriptActivity {
public:
    explicit WaitActivity(double seconds) : seconds_(seconds) {}
    bool Advance(double dt) override {
        elapsed_ += dt;
        return ScriptPress::Progress(elapsed_, seconds_) >= 1.0;
    }

private:
    double seconds_;
    double elapsed_ = 0.0;
};

// The window sizes a script may ask for, in pixels.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

GameScene& LoadedGame(ScriptContext& ctx, const ScriptCommand& c) {
    GameScene* game = ctx.Host().Game();
    if (!game || !game->gameplayView) ctx.Fail(c, c.name + ": the game scene is not loaded yet");
    return *game;
}

// The game scene's view while it is up; none before (the section is then left out).
GameplayView* View(ScriptContext& ctx) {
    GameScene* game = ctx.Host().Game();
    return game ? game->gameplayView : nullptr;
}

}  // namespace

void AddFlowCommands(ScriptCommandTable& table) {
    table.Add(
        {"wait", "wait SECONDS", 1, false, NonNegativeDuration, [](ScriptContext&, const ScriptCommand& c) {
             return std::make_unique<WaitActivity>(c.numbers[0]);
         }});
    table.Add({"screenshot", "screenshot PATH", 0, true,
               [](const ScriptCommand&, const ScriptReadOptions& o) {
                   return o.screenshots ? std::string() : "screenshot needs a window (this run is headless)";
               },
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   ctx.Screenshot(c.text);
                   return nullptr;
               }});
    // The window takes a new shape while the game runs, through the path a player's resize takes.
    table.Add({"resize", "resize WIDTH HEIGHT", 2, false,
               [](const ScriptCommand& c, const ScriptReadOptions&) {
                   for (const double n : c.numbers)
                       if (n != std::floor(n) || n < kMinSide || n > kMaxSide)
                           return fmt::format("a side is a whole number of pixels from {} to {}", kMinSide,
                                              kMaxSide);
                   return std::string();
               },
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   ctx.Resize(static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]));
                   return nullptr;
               }});
    // "dump-state -" writes the state as one line on standard output, for a program that drives the
    // game through a script on standard input; any other text is a file path.
    table.Add({"dump-state",
               "dump-state PATH|-",
               0,
               true,
               {},
               [](ScriptContext& ctx, const ScriptCommand& c) -> std::unique_ptr<ScriptActivity> {
                   LoadedGame(ctx, c);
                   const nlohmann::ordered_json state = ctx.State();
                   if (c.text == "-") {
                       ctx.StateOut() << WriteJsonText(state) << std::endl;
                       if (!ctx.StateOut()) ctx.Fail(c, "cannot write the state to standard output");
                       return nullptr;
                   }
                   std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
                   out << WriteJsonText(state, 2) << "\n";
                   if (!out) ctx.Fail(c, "cannot write '" + c.text + "'");
                   return nullptr;
               }});
    table.Add({"quit",
               "quit",
               0,
               false,
               {},
               [](ScriptContext& ctx, const ScriptCommand&) -> std::unique_ptr<ScriptActivity> {
                   ctx.RequestQuit();
                   return nullptr;
               }});
}

void AddGameStateSections(ScriptCommandTable& table) {
    using Json = std::optional<nlohmann::ordered_json>;
    table.AddStateSection({"money", [](ScriptContext& ctx) -> Json {
                               if (GameplayView* v = View(ctx)) return v->income().ToString();
                               return std::nullopt;
                           }});
    table.AddStateSection({"gems", [](ScriptContext& ctx) -> Json {
                               if (GameplayView* v = View(ctx)) return v->gem().ToString();
                               return std::nullopt;
                           }});
    table.AddStateSection({"bizCoins", [](ScriptContext& ctx) -> Json {
                               if (GameplayView* v = View(ctx)) return v->bizCoin().ToString();
                               return std::nullopt;
                           }});
    table.AddStateSection({"gameData", [](ScriptContext& ctx) -> Json {
                               GameScene* game = ctx.Host().Game();
                               if (!game || !game->gameDatabase) return std::nullopt;
                               return ToJsonValue(game->gameDatabase->gameData);
                           }});
}

}  // namespace lw
