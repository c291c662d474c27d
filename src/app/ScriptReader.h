#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommandTable.h"
#include "app/Types.h"

namespace lw {

// Reads script text a line at a time into statements: one command a line, words separated by
// blanks, '#' starts a comment, blank lines are skipped; "repeat COUNT" … "end" (blocks nest)
// makes a block whose body is kept once, however large the count. A block with nothing to play
// in it is dropped. Commands and their arguments are checked against the table as they are read.
//
// Errors throw ScriptError "file:line: message" (with the command's usage for a wrong line): an
// unknown command, a wrong number or kind of arguments, what the command's own check refuses, a
// repeat block without its end, count or repeat.
class ScriptReader {
public:
    ScriptReader(const ScriptCommandTable& table, std::string fileName, ScriptReadOptions options);

    // Reads the next line. Returns the statement it completes at the top level (a command, or a
    // block whose "end" it is); none for a blank line, a comment or a line inside an open block.
    std::optional<ScriptStatement> Read(std::string_view line);
    // The text has ended: throws when a block is still open.
    void Finish() const;
    // Lines read so far.
    int LineCount() const { return lineNo_; }

    // A whole text, read and finished.
    static std::vector<ScriptStatement> ReadAll(std::string_view text, const ScriptCommandTable& table,
                                                const std::string& fileName, ScriptReadOptions options);

private:
    struct OpenBlock {
        ScriptBlock block;
        int line = 0;
    };
    std::string Where() const;
    ScriptCommand ReadCommand(const std::vector<std::string_view>& tokens) const;

    const ScriptCommandTable& table_;
    std::string fileName_;
    ScriptReadOptions options_;
    std::vector<OpenBlock> open_;
    int lineNo_ = 0;
};

}  // namespace lw
