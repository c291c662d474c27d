/*
 * Turns script lines into checked statements. Read splits a line into words, and ReadCommand
 * matches them against the command table. open_ is a stack of the repeat blocks not yet ended: a
 * finished statement goes into the innermost one, or to the caller when there is none. Finish has
 * to follow the last line, since only then is a missing "end" known; ReadAll does both for a whole
 * text.
 */
#include "app/ScriptReader.h"

#include <charconv>
#include <cmath>

namespace lw {
namespace {

// The words are views into `line` and last only as long as its text. '\r' counts as a blank, so
// lines ending in "\r\n" read the same.
std::vector<std::string_view> Tokens(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r\v\f";
    std::vector<std::string_view> out;
    std::size_t pos = line.find_first_not_of(kBlanks);
    while (pos != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, pos), line.size());
        out.push_back(line.substr(pos, end - pos));
        pos = line.find_first_not_of(kBlanks, end);
    }
    return out;
}

// The whole token has to be used up: for an integer, "12x" stops at the x and "2.5" at the point,
// and both are refused, as is a value out of range.
template <class T>
bool Whole(std::string_view token, T& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

ScriptReader::ScriptReader(const ScriptCommandTable& table, std::string fileName, ScriptReadOptions options)
    : table_(table), fileName_(std::move(fileName)), options_(options) {}

std::string ScriptReader::Where() const { return fileName_ + ":" + std::to_string(lineNo_) + ": "; }

ScriptCommand ScriptReader::ReadCommand(const std::vector<std::string_view>& tokens) const {
    const ScriptCommandEntry* entry = table_.Find(tokens[0]);
    if (!entry) throw ScriptError(Where() + "unknown command '" + std::string(tokens[0]) + "'");
    auto bad = [&](const std::string& why) {
        return ScriptError(Where() + why + " (usage: " + entry->usage + ")");
    };

    ScriptCommand cmd;
    cmd.name = entry->name;
    cmd.line = lineNo_;
    const int args = static_cast<int>(tokens.size()) - 1;
    // Text words come first and the numbers last. "tap 3" has one argument where two numbers are
    // due, which gives -1 here and is refused below.
    const int textTokens = args - entry->numbers;
    if (entry->takesText ? textTokens < 1 : textTokens != 0) throw bad("wrong number of arguments");
    for (int i = 0; i < textTokens; ++i) {
        // The words are joined by single spaces, so a run of blanks inside a text argument shrinks
        // to one.
        if (i) cmd.text += ' ';
        cmd.text += tokens[1 + i];
    }
    for (std::size_t i = 1 + textTokens; i < tokens.size(); ++i) {
        double v = 0.0;
        if (!Whole(tokens[i], v) || !std::isfinite(v))
            throw bad("'" + std::string(tokens[i]) + "' is not a number");
        cmd.numbers.push_back(v);
    }
    // Runs last, so a check can rely on every number being present and finite.
    if (entry->check) {
        if (const std::string why = entry->check(cmd, options_); !why.empty()) throw bad(why);
    }
    return cmd;
}

std::optional<ScriptStatement> ScriptReader::Read(std::string_view line) {
    // Counted before a line can be skipped or refused, so blank lines and comments keep the
    // numbers in messages right.
    ++lineNo_;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty()) return std::nullopt;

    ScriptStatement statement;
    if (tokens[0] == "repeat") {
        long long count = 0;
        if (tokens.size() != 2 || !Whole(tokens[1], count) || count < 1)
            throw ScriptError(Where() + "repeat needs a whole count of at least 1 (usage: repeat COUNT)");
        open_.push_back({ScriptBlock{count, {}}, lineNo_});
        return std::nullopt;
    }
    if (tokens[0] == "end") {
        if (tokens.size() != 1) throw ScriptError(Where() + "end takes no arguments");
        if (open_.empty()) throw ScriptError(Where() + "end without repeat");
        OpenBlock closed = std::move(open_.back());
        open_.pop_back();
        // Kept, an empty block would make the runner go round `count` times without finding a
        // command. An outer block holding only such blocks is empty too and goes the same way.
        if (closed.block.body.empty()) return std::nullopt;  // nothing to play, however often
        statement.command.name = "repeat";
        statement.command.line = closed.line;
        statement.block = std::make_shared<const ScriptBlock>(std::move(closed.block));
    } else {
        statement.command = ReadCommand(tokens);
    }
    if (open_.empty()) return statement;
    // A block just ended is already off the stack, so back() is its parent here.
    open_.back().block.body.push_back(std::move(statement));
    return std::nullopt;
}

void ScriptReader::Finish() const {
    if (!open_.empty())
        throw ScriptError(fileName_ + ":" + std::to_string(open_.back().line) + ": repeat without end");
}

std::vector<ScriptStatement> ScriptReader::ReadAll(std::string_view text, const ScriptCommandTable& table,
                                                   const std::string& fileName, ScriptReadOptions options) {
    ScriptReader reader(table, fileName, options);
    std::vector<ScriptStatement> out;
    std::size_t pos = 0;
    // With <=, a text that ends in a newline gives one more, empty line, which Read skips.
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        if (std::optional<ScriptStatement> s = reader.Read(text.substr(pos, eol - pos)))
            out.push_back(std::move(*s));
        pos = eol + 1;
    }
    reader.Finish();
    return out;
}

}  // namespace lw
