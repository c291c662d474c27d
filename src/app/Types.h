#pragma once
#include <memory>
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

// One command of a scripted-input file, as read: its name ("tap", "wait-widget", …), the line it
// was written on, its numbers in the order written, and its name or path (the text between the
// command and its trailing numbers; names may hold spaces).
struct ScriptCommand {
    std::string name;
    int line = 0;
    std::vector<double> numbers;
    std::string text;
};

struct ScriptBlock;

// One statement of a script: a command, or a repeat block (then `block` is set and `command`
// only carries the line of its "repeat").
struct ScriptStatement {
    ScriptCommand command;
    std::shared_ptr<const ScriptBlock> block;
};

// "repeat COUNT" … "end": the body is kept once and played COUNT times.
struct ScriptBlock {
    long long count = 1;
    std::vector<ScriptStatement> body;
};

// Sizes of the window or, headless, of the imagined screen, in pixels.
struct ScreenSize {
    int width = 720;
    int height = 1280;
    Vec2 AsVec2() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

}  // namespace lw
