/*
 * Gives script commands their access to the running game: it turns widget and world object names
 * into screen points, reports errors with the script's file and line, and collects the state dump.
 * The two tap point searches return nothing and a reason when a player could not press there,
 * which lets a caller try again later; the OrFail forms turn that reason into a ScriptError.
 */
#include "app/ScriptContext.h"

#include <fmt/format.h>

#include "app/InputHub.h"
#include "app/ScriptCommandTable.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widget.h"

namespace lw {
namespace {

// The edges count as on screen: with a width of 1280, x = 1280 passes and x = -1 does not.
bool OnScreen(Vec2 at, Vec2 size) { return at.x >= 0.0f && at.y >= 0.0f && at.x <= size.x && at.y <= size.y; }

std::string OffScreen(const std::string& what, Vec2 at, Vec2 size) {
    return fmt::format("{} is off screen (its centre is at {:.0f}, {:.0f}; the screen is {:.0f}x{:.0f})",
                       what, at.x, at.y, size.x, size.y);
}

}  // namespace

ScriptContext::ScriptContext(GameHost& host, InputHub& input, const ScriptCommandTable& table,
                             std::string fileName, ScreenshotFn screenshot, std::ostream& stateOut)
    : host_(host),
      input_(input),
      table_(table),
      fileName_(std::move(fileName)),
      screenshot_(std::move(screenshot)),
      stateOut_(stateOut) {}

// Never returns. The OrFail methods rely on this, since they read their optional right after the
// call.
void ScriptContext::Fail(const ScriptCommand& command, const std::string& message) const {
    throw ScriptError(fileName_ + ":" + std::to_string(command.line) + ": " + message);
}

// Without a resize callback only the input's screen size changes.
void ScriptContext::Resize(int width, int height) {
    if (resize_)
        resize_(width, height);
    else
        input_.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

void ScriptContext::Note(const ScriptCommand& command, const std::string& message) const {
    Log::Info("script {}:{}: {}", fileName_, command.line, message);
}

// `whyNot` is meaningful only when nothing is returned. The point is the centre of the widget's
// rectangle, so a widget whose centre is off screen is refused even if part of it shows.
std::optional<Vec2> ScriptContext::WidgetTapPoint(std::string_view name, std::string& whyNot) {
    Widget* w = input_.FindShownWidget(name, &whyNot);
    if (!w) return std::nullopt;
    const std::string what = "widget '" + std::string(name) + "'";
    const Vec2 at = w->LocalToScreen().Apply(w->LocalRect().Center());
    const Vec2 size = input_.ScreenSize();
    if (!OnScreen(at, size)) {
        whyNot = OffScreen(what, at, size);
        return std::nullopt;
    }
    // The press goes to the topmost target under the point: the widget or one of its parts. A
    // widget that takes no presses itself (a label) is reached when nothing else is on top of it.
    const Widget* hit = input_.WidgetAt(at);
    // A button's label can be what is hit when the button is wanted, and the other way round: a
    // label that takes no presses passes when the hit is a widget that contains it, or when
    // nothing is hit at all.
    const bool reached = hit == w || (hit && hit->IsDescendantOf(w)) ||
                         (!w->raycastTarget && (!hit || w->IsDescendantOf(hit)));
    if (!reached) {
        whyNot = hit ? what + " is behind '" + hit->Name() + "'" : what + " is clipped out of view";
        return std::nullopt;
    }
    return at;
}

// The checks run from the object's existence to its visibility, its place on screen and what
// covers it, so the reason names the first obstacle.
std::optional<Vec2> ScriptContext::NodeTapPoint(std::string_view name, std::string& whyNot) {
    input_.Sync();
    GameScene* game = host_.Game();
    if (!game) {
        whyNot = "no world to tap: the game scene is not loaded yet";
        return std::nullopt;
    }
    const std::string path(name);
    // A name with a slash, such as RenderCheck/Crate, is looked up as a path, a plain one such as
    // Crate by name alone.
    const Node* node =
        path.find('/') != std::string::npos ? game->world->Find(path) : game->world->FindByName(path);
    const std::string what = "world object '" + path + "'";
    if (!node) {
        whyNot = "no world object named '" + path + "'";
        return std::nullopt;
    }
    if (!node->IsActiveInHierarchy()) {
        whyNot = what + " is not shown";
        return std::nullopt;
    }
    // The collider's centre may be offset from the node, so it is carried into world space through
    // the node's transform.
    const Vec3 point = node->collider ? node->TransformPoint(node->collider->center) : node->Position();
    const Vec3 screen = game->mainCamera->WorldToScreenPoint(point);
    const Vec2 at{screen.x, screen.y};
    const Vec2 size = input_.ScreenSize();
    // Depth has to be tested as well, because a point behind the camera can still project to
    // coordinates inside the screen.
    if (screen.z <= 0.0f || !OnScreen(at, size)) {
        whyNot = screen.z <= 0.0f ? what + " is behind the camera" : OffScreen(what, at, size);
        return std::nullopt;
    }
    // A player cannot tap what a control covers: the press would go to the control.
    if (const Widget* cover = input_.WidgetAt(at)) {
        whyNot = what + " is behind '" + cover->Name() + "'";
        return std::nullopt;
    }
    return at;
}

Vec2 ScriptContext::WidgetTapPointOrFail(const ScriptCommand& command) {
    std::string whyNot;
    const std::optional<Vec2> at = WidgetTapPoint(command.text, whyNot);
    if (!at) Fail(command, whyNot);
    return *at;
}

Vec2 ScriptContext::NodeTapPointOrFail(const ScriptCommand& command) {
    std::string whyNot;
    const std::optional<Vec2> at = NodeTapPoint(command.text, whyNot);
    if (!at) Fail(command, whyNot);
    return *at;
}

// Keys appear in the order the sections were added, as ordered_json keeps insertion order. A
// section without a value is left out and not written as null.
nlohmann::ordered_json ScriptContext::State() {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    for (const ScriptStateSection& section : table_.StateSections()) {
        if (std::optional<nlohmann::ordered_json> value = section.value(*this)) state[section.key] = *value;
    }
    return state;
}

// The flag is set after the callback returns, so a callback that throws leaves it as it was.
void ScriptContext::Screenshot(const std::string& path) {
    screenshot_(path);
    awaitingFrame_ = true;
}

}  // namespace lw
