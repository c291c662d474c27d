/*
 * Fills one table on the first call of Standard(), each family adding its entries to it in turn;
 * afterwards it is only read.
 */
#include "app/ScriptCommandTable.h"

#include <stdexcept>

namespace lw {

std::string NonNegativeDuration(const ScriptCommand& c, const ScriptReadOptions&) {
    // back() needs at least one number, so only commands that take numbers may use this check.
    if (c.numbers.back() < 0.0) return "a duration cannot be negative";
    if (c.numbers.back() > kMaxScriptSeconds) return "a duration may be at most 1000000 seconds";
    return "";
}

void ScriptCommandTable::Add(ScriptCommandEntry entry) {
    // "repeat" and "end" are refused as well, so Find returns null for both.
    if (Find(entry.name) || entry.name == "repeat" || entry.name == "end")
        throw std::logic_error("script command '" + entry.name + "' is added twice");
    commands_.push_back(std::move(entry));
}

void ScriptCommandTable::AddStateSection(ScriptStateSection section) {
    for (const ScriptStateSection& s : sections_)
        if (s.key == section.key)
            throw std::logic_error("state section '" + section.key + "' is added twice");
    sections_.push_back(std::move(section));
}

const ScriptCommandEntry* ScriptCommandTable::Find(std::string_view name) const {
    // The pointer goes into the vector: a later Add may move the entries and leave it dangling.
    for (const ScriptCommandEntry& entry : commands_)
        if (entry.name == name) return &entry;
    return nullptr;
}

const ScriptCommandTable& ScriptCommandTable::Standard() {
    static const ScriptCommandTable table = [] {
        ScriptCommandTable t;
        AddPointerCommands(t);
        AddWidgetCommands(t);
        AddNodeCommands(t);
        AddFlowCommands(t);
        // Sections keep this order: "money" comes before "tilematch".
        AddGameStateSections(t);
        AddPuzzleStateSections(t);
        AddTutorialCommands(t);
        return t;
    }();
    return table;
}

}  // namespace lw
