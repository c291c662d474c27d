#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tilematch/LevelRCWrapper.h"

namespace lw {

// Reads the level table "QivoGameLevels": LF-separated lines, the first non-empty line a header
// that is skipped, then one row per line with the comma-separated columns uniqueLevelId,
// levelOrder, isLevelEnable, maxCardValues[Easy], [Medium], [Hard]. Empty fields are dropped
// before the columns are counted; further fields are ignored; white space around a value
// (a CR of CRLF line ends included) does no harm. Stateless.
class CSVParser {
public:
    // One line that could not be read: its 1-based line number in the text (counting every LF),
    // the line itself and what was wrong.
    struct Problem {
        int lineNumber = 0;
        std::string line;
        std::string failure;
    };

    // Reads the table; an unreadable line is logged as an error (the failure text immediately
    // followed by the line) and skipped. Problems are also appended to `problems` when given.
    static LevelRCWrapper Parse(std::string_view text, std::vector<Problem>* problems = nullptr);

    // One row from one line, or none for an unreadable line (logged as in Parse).
    static std::optional<LevelRCData> GetObjectFromString(std::string_view line);

    // As GetObjectFromString without logging: on failure `failure` says what is wrong.
    static std::optional<LevelRCData> ReadRow(std::string_view line, std::string& failure);
};

}  // namespace lw
