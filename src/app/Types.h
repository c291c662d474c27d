#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lw {

// A script that cannot be read or run: the message starts with "file:line: ".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The commands of a scripted-input file (one a line).
enum class ScriptOp {
    Tap,               // tap X Y
    Drag,              // drag X1 Y1 X2 Y2 SECONDS
    Wheel,             // wheel X Y STEPS
    Pinch,             // pinch X Y SCALE SECONDS
    Key,               // key escape|back
    TapNode,           // tap-node NAME
    TapNodeIfShown,    // tap-node-if-shown NAME (goes on without a tap when the object is not shown)
    TapWidget,         // tap-widget NAME
    TapWidgetIfShown,  // tap-widget-if-shown NAME (goes on without a tap when the widget is not shown)
    HoldWidget,        // hold-widget NAME SECONDS
    Wait,              // wait SECONDS
    WaitWidget,        // wait-widget NAME SECONDS
    Screenshot,        // screenshot PATH
    DumpState,         // dump-state PATH
    Quit,              // quit
};

// One parsed command: its numbers in the order written, and its name or path.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    std::vector<float> numbers;
    std::string text;
};

// Sizes of the window or, headless, of the imagined screen, in pixels.
struct ScreenSize {
    int width = 720;
    int height = 1280;
    Vec2 AsVec2() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace lw
