#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/InputHub.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "core/GameDatabase.h"
#include "core/GameplayView.h"
#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

struct Syntax {
    const char* name;
    ScriptOp op;
    int numbers;     // numbers after the name (or after the command when it has no name)
    bool takesName;  // a name or path: the rest of the line, before any trailing numbers
    const char* usage;
};

constexpr Syntax kSyntax[] = {
    {"tap", ScriptOp::Tap, 2, false, "tap X Y"},
    {"drag", ScriptOp::Drag, 5, false, "drag X1 Y1 X2 Y2 SECONDS"},
    {"wheel", ScriptOp::Wheel, 3, false, "wheel X Y STEPS"},
    {"pinch", ScriptOp::Pinch, 4, false, "pinch X Y SCALE SECONDS"},
    {"key", ScriptOp::Key, 0, true, "key escape|back"},
    {"tap-node", ScriptOp::TapNode, 0, true, "tap-node NAME"},
    {"tap-node-if-shown", ScriptOp::TapNodeIfShown, 0, true, "tap-node-if-shown NAME"},
    {"tap-widget", ScriptOp::TapWidget, 0, true, "tap-widget NAME"},
    {"tap-widget-if-shown", ScriptOp::TapWidgetIfShown, 0, true, "tap-widget-if-shown NAME"},
    {"hold-widget", ScriptOp::HoldWidget, 1, true, "hold-widget NAME SECONDS"},
    {"wait", ScriptOp::Wait, 1, false, "wait SECONDS"},
    {"wait-widget", ScriptOp::WaitWidget, 1, true, "wait-widget NAME SECONDS"},
    {"screenshot", ScriptOp::Screenshot, 0, true, "screenshot PATH"},
    {"dump-state", ScriptOp::DumpState, 0, true, "dump-state PATH"},
    {"quit", ScriptOp::Quit, 0, false, "quit"},
};

std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

bool ParseNumber(const std::string& token, float& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, GameHost& host,
                           InputHub& input, ScreenshotFn screenshot)
    : commands_(std::move(commands)),
      fileName_(std::move(fileName)),
      host_(host),
      input_(input),
      screenshot_(std::move(screenshot)) {}

ScriptRunner ScriptRunner::FromFile(const std::string& path, GameHost& host, InputHub& input,
                                    ScreenshotFn screenshot) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot open the script");
    std::ostringstream text;
    text << in.rdbuf();
    auto commands = Parse(text.str(), path, static_cast<bool>(screenshot));
    return ScriptRunner(std::move(commands), path, host, input, std::move(screenshot));
}

std::vector<ScriptCommand> ScriptRunner::Parse(std::string_view text, const std::string& fileName,
                                               bool screenshots) {
    std::vector<ScriptCommand> out;
    // Open repeat blocks: where each began in `out`, its count and its line.
    struct Block {
        std::size_t start;
        int count;
        int line;
    };
    std::vector<Block> blocks;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;

        if (tokens[0] == "repeat" || tokens[0] == "end") {
            const std::string where = Where(fileName, lineNo);
            if (tokens[0] == "repeat") {
                int count = 0;
                const bool whole =
                    tokens.size() == 2 &&
                    std::from_chars(tokens[1].data(), tokens[1].data() + tokens[1].size(), count).ptr ==
                        tokens[1].data() + tokens[1].size();
                if (!whole || count < 1)
                    throw ScriptError(where +
                                      "repeat needs a whole count of at least 1 (usage: repeat COUNT)");
                blocks.push_back({out.size(), count, lineNo});
            } else {
                if (tokens.size() != 1) throw ScriptError(where + "end takes no arguments");
                if (blocks.empty()) throw ScriptError(where + "end without repeat");
                const Block b = blocks.back();
                blocks.pop_back();
                const std::vector<ScriptCommand> body(out.begin() + static_cast<std::ptrdiff_t>(b.start),
                                                      out.end());
                for (int i = 1; i < b.count; ++i) out.insert(out.end(), body.begin(), body.end());
            }
            continue;
        }

        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax)
            if (tokens[0] == s.name) syntax = &s;
        if (!syntax) throw ScriptError(Where(fileName, lineNo) + "unknown command '" + tokens[0] + "'");
        auto bad = [&](const std::string& why) {
            return ScriptError(Where(fileName, lineNo) + why + " (usage: " + syntax->usage + ")");
        };

        ScriptCommand cmd;
        cmd.op = syntax->op;
        cmd.line = lineNo;
        const int args = static_cast<int>(tokens.size()) - 1;
        const int nameTokens = args - syntax->numbers;
        if (syntax->takesName ? nameTokens < 1 : nameTokens != 0) throw bad("wrong number of arguments");
        for (int i = 0; i < nameTokens; ++i) cmd.text += (i ? " " : "") + tokens[1 + i];
        for (int i = 1 + nameTokens; i < static_cast<int>(tokens.size()); ++i) {
            float v = 0.0f;
            if (!ParseNumber(tokens[i], v)) throw bad("'" + tokens[i] + "' is not a number");
            cmd.numbers.push_back(v);
        }

        switch (cmd.op) {
            case ScriptOp::Drag:
            case ScriptOp::Pinch:
            case ScriptOp::HoldWidget:
            case ScriptOp::Wait:
            case ScriptOp::WaitWidget:
                if (cmd.numbers.back() < 0.0f) throw bad("a duration cannot be negative");
                if (cmd.op == ScriptOp::Pinch && !(cmd.numbers[2] > 0.0f))
                    throw bad("the scale must be above 0");
                break;
            case ScriptOp::Key:
                if (cmd.text != "escape" && cmd.text != "back") throw bad("unknown key '" + cmd.text + "'");
                break;
            case ScriptOp::Screenshot:
                if (!screenshots)
                    throw ScriptError(Where(fileName, lineNo) +
                                      "screenshot needs a window (this run is headless)");
                break;
            default:
                break;
        }
        out.push_back(std::move(cmd));
    }
    if (!blocks.empty()) throw ScriptError(Where(fileName, blocks.back().line) + "repeat without end");
    return out;
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) const {
    throw ScriptError(Where(fileName_, command.line) + message);
}

Vec2 ScriptRunner::WidgetCentre(const ScriptCommand& command) {
    std::string why;
    Widget* w = input_.FindShownWidget(command.text, &why);
    if (!w) Fail(command, why);
    const Rect r = w->LocalRect();
    return w->LocalToScreen().Apply(r.Center());
}

std::optional<Vec2> ScriptRunner::NodeTapPoint(const ScriptCommand& command, std::string& whyNot) {
    input_.Sync();
    GameScene* game = host_.Game();
    if (!game) {
        whyNot = "no world to tap: the game scene is not loaded yet";
        return std::nullopt;
    }
    const Node* node = command.text.find('/') != std::string::npos ? game->world->Find(command.text)
                                                                   : game->world->FindByName(command.text);
    const std::string object = "world object '" + command.text + "'";
    if (!node) {
        whyNot = "no world object named '" + command.text + "'";
        return std::nullopt;
    }
    if (!node->IsActiveInHierarchy()) {
        whyNot = object + " is not shown";
        return std::nullopt;
    }
    const Vec3 at = node->collider ? node->TransformPoint(node->collider->center) : node->Position();
    const Vec3 screen = game->mainCamera->WorldToScreenPoint(at);
    const Vec2 size = input_.ScreenSize();
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f || screen.x > size.x || screen.y > size.y) {
        whyNot = object + " is off screen";
        return std::nullopt;
    }
    // A player cannot tap what a control covers: the press would go to the control.
    if (const Widget* cover = input_.WidgetAt({screen.x, screen.y})) {
        whyNot = object + " is behind '" + cover->Name() + "'";
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}

Vec2 ScriptRunner::NodeOnScreen(const ScriptCommand& command) {
    std::string whyNot;
    const std::optional<Vec2> at = NodeTapPoint(command, whyNot);
    if (!at) Fail(command, whyNot);
    return *at;
}

void ScriptRunner::DumpState(const ScriptCommand& command) {
    GameScene* game = host_.Game();
    if (!game || !game->gameplayView) Fail(command, "dump-state: the game scene is not loaded yet");
    nlohmann::ordered_json state;
    state["money"] = game->gameplayView->income().ToString();
    state["gems"] = game->gameplayView->gem().ToString();
    state["bizCoins"] = game->gameplayView->bizCoin().ToString();
    state["gameData"] = ToJsonValue(game->gameDatabase->gameData);
    std::ofstream out(command.text, std::ios::binary | std::ios::trunc);
    out << WriteJsonText(state, 2) << "\n";
    if (!out) Fail(command, "cannot write '" + command.text + "'");
}

void ScriptRunner::Start(const ScriptCommand& command) {
    const auto& n = command.numbers;
    Active a;
    a.command = command;
    if (command.op == ScriptOp::TapNodeIfShown) {
        std::string whyNot;
        if (!NodeTapPoint(command, whyNot)) {
            Log::Info("script {}:{}: {}: no tap", fileName_, command.line, whyNot);
            return;
        }
        a.command.op = ScriptOp::TapNode;
    }
    if (command.op == ScriptOp::TapWidgetIfShown) {
        if (!input_.FindShownWidget(command.text)) {
            Log::Info("script {}:{}: '{}' is not shown: no tap", fileName_, command.line, command.text);
            return;
        }
        a.command.op = ScriptOp::TapWidget;
    }
    switch (a.command.op) {
        case ScriptOp::TapNodeIfShown:
        case ScriptOp::TapWidgetIfShown:
            return;  // replaced above by the tap, or skipped
        case ScriptOp::Tap:
        case ScriptOp::TapNode:
        case ScriptOp::TapWidget:
        case ScriptOp::HoldWidget: {
            const ScriptOp op = a.command.op;
            const Vec2 at = op == ScriptOp::Tap       ? Vec2{n[0], n[1]}
                            : op == ScriptOp::TapNode ? NodeOnScreen(command)
                                                      : WidgetCentre(command);
            a.from = a.to = at;
            a.duration = op == ScriptOp::HoldWidget ? n[0] : 0.0f;
            input_.PointerDown(kPointerId, at);
            active_ = a;
            return;
        }
        case ScriptOp::Drag:
            a.from = {n[0], n[1]};
            a.to = {n[2], n[3]};
            a.duration = n[4];
            input_.PointerDown(kPointerId, a.from);
            active_ = a;
            return;
        case ScriptOp::Pinch:
            a.from = a.to = {n[0], n[1]};
            a.duration = n[3];
            active_ = a;
            return;
        case ScriptOp::Wait:
            a.duration = n[0];
            active_ = a;
            return;
        case ScriptOp::WaitWidget:
            a.duration = n[0];
            active_ = a;
            if (WidgetReady(command.text)) active_.reset();
            return;
        case ScriptOp::Wheel:
            input_.Scroll({n[0], n[1]}, {0.0f, n[2]});
            return;
        case ScriptOp::Key:
            input_.BackKey();
            return;
        case ScriptOp::Screenshot:
            screenshot_(command.text);
            awaitingFrame_ = true;
            return;
        case ScriptOp::DumpState:
            DumpState(command);
            return;
        case ScriptOp::Quit:
            quit_ = true;
            next_ = commands_.size();
            return;
    }
}

bool ScriptRunner::WidgetReady(const std::string& name) {
    Widget* w = input_.FindShownWidget(name);
    if (!w) return false;
    const auto* button = dynamic_cast<const Button*>(w);
    return !button || button->IsInteractable();
}

bool ScriptRunner::Advance(float dt) {
    Active& a = *active_;
    a.elapsed += dt;
    if (a.command.op == ScriptOp::WaitWidget) {
        if (WidgetReady(a.command.text)) return true;
        if (a.elapsed >= a.duration)
            Fail(a.command, "'" + a.command.text + "' was not shown and ready within " +
                                fmt::format("{}", a.duration) + " s");
        return false;
    }
    const float t = a.duration > 0.0f ? std::min(1.0f, a.elapsed / a.duration) : 1.0f;
    switch (a.command.op) {
        case ScriptOp::Drag:
            input_.PointerMove(kPointerId, Lerp(a.from, a.to, t));
            break;
        case ScriptOp::Pinch: {
            // The pinch so far is scale^t; each step applies what is new since the last one.
            const float target = std::pow(a.command.numbers[2], t);
            input_.Pinch(a.from, target / a.appliedScale);
            a.appliedScale = target;
            break;
        }
        default:
            break;
    }
    if (t < 1.0f) return false;
    switch (a.command.op) {
        case ScriptOp::Tap:
        case ScriptOp::TapNode:
        case ScriptOp::TapWidget:
        case ScriptOp::HoldWidget:
        case ScriptOp::Drag:
            input_.PointerUp(kPointerId, a.to);
            break;
        default:
            break;
    }
    return true;
}

void ScriptRunner::Step(float dt) {
    if (awaitingFrame_) return;
    if (active_) {
        if (!Advance(dt)) return;
        active_.reset();
    }
    while (!active_ && !awaitingFrame_ && next_ < commands_.size()) {
        const ScriptCommand& command = commands_[next_++];
        std::string args = command.text;
        for (float n : command.numbers) args += (args.empty() ? "" : " ") + fmt::format("{}", n);
        for (const Syntax& s : kSyntax)
            if (s.op == command.op) Log::Info("script {}:{}: {} {}", fileName_, command.line, s.name, args);
        Start(command);
    }
}

}  // namespace lw
