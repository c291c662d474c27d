/*
 * Reads the level table from comma-separated text, one LevelRCData per line. Parse cuts the text
 * into lines and hands each one after the header to ReadRow, which splits it and converts the
 * columns in order. A bad line is logged and left out, and the lines after it are still read. The
 * pieces are views into the caller's text, so nothing is copied until a row or a message is built.
 */
#include "tilematch/CSVParser.h"

#include <charconv>
#include <string>

#include "platform/base/Log.h"

namespace lw {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// Gives an empty view when the text is white space only. It also removes the carriage return that
// a CRLF line leaves on its last field.
std::string_view Trim(std::string_view s) {
    auto first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(kWhiteSpace);
    return s.substr(first, last - first + 1);
}

// Splits at `sep`, dropping empty pieces.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs up to and including size(), so text that ends in a separator stops cleanly: the last
    // pass sets start to size() + 1.
    while (start <= text.size()) {
        auto end = text.find(sep, start);
        if (end == std::string_view::npos) end = text.size();
        // Drops only pieces of length zero. A field of blanks is kept and holds its column, so it
        // fails there as unreadable.
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A decimal integer with an optional sign; white space around it is allowed.
bool ReadInt(std::string_view field, int& value) {
    auto s = Trim(field);
    // from_chars does not accept a leading plus, so one is taken off here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+' || (s.front() == '-' && s.size() > 1 && s[1] == '+')) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: the first rejects text without digits and values too large for int,
    // the second rejects leftovers such as the "a" in "12a".
    return ec == std::errc{} && end == s.data() + s.size();
}

// Only `a` is folded to lower case, so `b` must be given in lower case; letters outside A to Z
// must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char ca = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (ca != b[i]) return false;
    }
    return true;
}

// Accepts just the two words, in any case; 1 and 0 are refused. On failure `value` is left
// untouched.
bool ReadBool(std::string_view field, bool& value) {
    auto s = Trim(field);
    if (EqualsIgnoringCase(s, "true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(s, "false")) {
        value = false;
        return true;
    }
    return false;
}

// Indexed by column number, so the order must match the order in which ReadRow reads the fields.
constexpr const char* kColumnNames[] = {"uniqueLevelId",         "levelOrder",
                                        "isLevelEnable",         "maxCardValues[Easy]",
                                        "maxCardValues[Medium]", "maxCardValues[Hard]"};

std::string ColumnFailure(int column, std::string_view field, const char* expected) {
    // Ends in "Line: " because the callers append the whole line when they log it.
    return "Column " + std::to_string(column) + " (" + kColumnNames[column] + ") \"" +
           std::string(Trim(field)) + "\" is not " + expected + ". Line: ";
}

}  // namespace

std::optional<LevelRCData> CSVParser::ReadRow(std::string_view line, std::string& failure) {
    // Columns are read in order, so a line that lost a field fails at the first column the
    // shift makes unreadable (5,,true,4,6,8 fails at column 1, "true").
    const auto fields = SplitDroppingEmpty(line, ',');
    // Fetches a column, or sets `failure` when the line is too short. Since it is asked column by
    // column, an unreadable early field is reported before a missing later one. Fields after the
    // sixth are ignored.
    auto field = [&](int column, std::string_view& out) {
        if (static_cast<std::size_t>(column) < fields.size()) {
            out = fields[static_cast<std::size_t>(column)];
            return true;
        }
        failure = "Expected 6 fields, found " + std::to_string(fields.size()) + ". Line: ";
        return false;
    };
    LevelRCData row;
    std::string_view text;
    if (!field(0, text)) return std::nullopt;
    if (!ReadInt(text, row.uniqueLevelId)) {
        failure = ColumnFailure(0, text, "a whole number");
        return std::nullopt;
    }
    if (!field(1, text)) return std::nullopt;
    if (!ReadInt(text, row.levelOrder)) {
        failure = ColumnFailure(1, text, "a whole number");
        return std::nullopt;
    }
    if (!field(2, text)) return std::nullopt;
    if (!ReadBool(text, row.isLevelEnable)) {
        failure = ColumnFailure(2, text, "true or false");
        return std::nullopt;
    }
    // Columns 3, 4 and 5 fill maxCardValues 0, 1 and 2.
    for (int m = 0; m < 3; ++m) {
        if (!field(3 + m, text)) return std::nullopt;
        if (!ReadInt(text, row.maxCardValues[static_cast<std::size_t>(m)])) {
            failure = ColumnFailure(3 + m, text, "a whole number");
            return std::nullopt;
        }
    }
    return row;
}

// For a single data line; it has no notion of a header, so a header line fails at column 0.
std::optional<LevelRCData> CSVParser::GetObjectFromString(std::string_view line) {
    std::string failure;
    auto row = ReadRow(line, failure);
    if (!row) Log::Error(failure + std::string(line));
    return row;
}

LevelRCWrapper CSVParser::Parse(std::string_view text, std::vector<Problem>* problems) {
    LevelRCWrapper table;
    bool headerSkipped = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        auto line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The first line that is not empty is taken as the header, whatever it says, so a table
        // without one loses its first row.
        if (!headerSkipped) {
            headerSkipped = true;
            continue;
        }
        std::string failure;
        if (auto row = ReadRow(line, failure)) {
            table.levels.push_back(*row);
        } else {
            Log::Error(failure + std::string(line));
            // `problems` may be null; the error has been logged by then either way.
            if (problems) problems->push_back({lineNumber, std::string(line), failure});
        }
    }
    return table;
}

}  // namespace lw
