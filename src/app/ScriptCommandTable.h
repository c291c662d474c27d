#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptActivity.h"
#include "app/Types.h"

namespace lw {

class ScriptContext;

// What a script reader needs to know about the run it reads for.
struct ScriptReadOptions {
    bool screenshots = false;  // the run has a window that can write screenshots
};

// One script command: how it is written and what it does.
struct ScriptCommandEntry {
    std::string name;        // the first word of the line
    std::string usage;       // shown with every error of the line, e.g. "tap X Y"
    int numbers = 0;         // numbers at the end of the line
    bool takesText = false;  // a name or path (one or more words) before the numbers
    // Further checks of the read arguments: a message when the line is wrong, else empty.
    std::function<std::string(const ScriptCommand&, const ScriptReadOptions&)> check;
    // Starts the command in the game step about to happen: null when it is done at once, else
    // what goes on over the next steps. Throws ScriptError (ScriptContext::Fail) when it cannot run.
    std::function<std::unique_ptr<ScriptActivity>(ScriptContext&, const ScriptCommand&)> run;
};

// The longest duration a script command may take: a bit over eleven days of play.
inline constexpr double kMaxScriptSeconds = 1e6;
// The check of a command whose last number is a duration: none may be negative or above
// kMaxScriptSeconds.
std::string NonNegativeDuration(const ScriptCommand& c, const ScriptReadOptions&);

// A section of dump-state's object: its key and its value now (none leaves the key out, e.g. the
// puzzle's section while the puzzle is closed).
struct ScriptStateSection {
    std::string key;
    std::function<std::optional<nlohmann::ordered_json>(ScriptContext&)> value;
};

// Every command a script may use and every section of its state dump. Each family of commands
// lives in its own file and adds itself through one Add…Commands function called by Standard();
// a subsystem's commands or state section are added the same way. Names are unique: adding a
// name twice throws std::logic_error.
class ScriptCommandTable {
public:
    void Add(ScriptCommandEntry entry);
    void AddStateSection(ScriptStateSection section);

    const ScriptCommandEntry* Find(std::string_view name) const;
    const std::vector<ScriptCommandEntry>& Commands() const { return commands_; }
    const std::vector<ScriptStateSection>& StateSections() const { return sections_; }

    // The game's table: every family below, made once.
    static const ScriptCommandTable& Standard();

private:
    std::vector<ScriptCommandEntry> commands_;
    std::vector<ScriptStateSection> sections_;
};

// The command families (ScriptPointerCommands.cpp, ScriptWidgetCommands.cpp, …).
void AddPointerCommands(ScriptCommandTable& table);      // tap, drag, wheel, pinch, key
void AddWidgetCommands(ScriptCommandTable& table);       // tap-widget, hold-widget, wait-widget, …
void AddNodeCommands(ScriptCommandTable& table);         // tap-node, tap-node-if-shown
void AddFlowCommands(ScriptCommandTable& table);         // wait, screenshot, dump-state, quit
void AddGameStateSections(ScriptCommandTable& table);    // money, gems, bizCoins, gameData
void AddPuzzleStateSections(ScriptCommandTable& table);  // tilematch (while the puzzle is open)
void AddTutorialCommands(ScriptCommandTable& table);     // tap-hand, tap-dialog, …; the "tutorial" state

}  // namespace lw
