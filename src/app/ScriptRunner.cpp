/*
 * Plays a script by pulling one command at a time and driving the activity it starts. Step asks
 * NextCommand for work, which looks first in the stack of open repeat blocks, then in the queue of
 * top-level statements, and last lets ReadMore fetch a line. Start runs the table's function for
 * the command and keeps the activity it returns until Advance reports the end. A script read
 * beforehand begins with its queue full and its input marked as ended, so it needs no line source
 * or reader.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/base/Log.h"

namespace lw {

const ScriptCommandTable& ScriptRunner::TableOf(const Setup& setup) {
    return setup.table ? *setup.table : ScriptCommandTable::Standard();
}

ScriptRunner::ScriptRunner(std::vector<ScriptStatement> statements, std::string fileName, GameHost& host,
                           InputHub& input, Setup setup)
    : context_(host, input, TableOf(setup), std::move(fileName), std::move(setup.screenshot),
               setup.stateOut ? *setup.stateOut : std::cout),
      pending_(std::make_move_iterator(statements.begin()), std::make_move_iterator(statements.end())) {
    context_.SetResizeFn(std::move(setup.resize));
}

// The name and the screenshot function are copied into the context here, not moved, because the
// reader's initializer further down still uses both.
ScriptRunner::ScriptRunner(std::unique_ptr<ScriptLineSource> lines, std::string fileName, GameHost& host,
                           InputHub& input, Setup setup)
    : context_(host, input, TableOf(setup), fileName, setup.screenshot,
               setup.stateOut ? *setup.stateOut : std::cout),
      lines_(std::move(lines)),
      reader_(std::in_place, TableOf(setup), std::move(fileName),
              ScriptReadOptions{static_cast<bool>(setup.screenshot)}),
      inputEnded_(false) {
    context_.SetResizeFn(std::move(setup.resize));
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::string& path, GameHost& host, InputHub& input,
                                                     Setup setup) {
    if (path == "-") {
        // The line source gets copies, since the setup itself is moved into the runner on the next
        // line. No input is read yet, so a bad line is reported from Step.
        auto lines = std::make_unique<ScriptLineSource>(STDIN_FILENO, setup.waitForInput, setup.stopWaiting);
        return std::make_unique<ScriptRunner>(std::move(lines), "stdin", host, input, std::move(setup));
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(path + ": is a folder, not a script file");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw ScriptError(path + ": cannot open the script: " + std::strerror(errno));
    std::string text;
    char chunk[4096];
    std::size_t n = 0;
    // A file of exactly 16777216 bytes gets one more read, which returns nothing, and passes; one
    // byte more makes the text longer than the limit and is refused below.
    while (text.size() <= kMaxScriptBytes && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, n);
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) throw ScriptError(path + ": cannot read the script: " + std::strerror(error));
    if (text.size() > kMaxScriptBytes)
        throw ScriptError(path + ": more than " + std::to_string(kMaxScriptBytes) +
                          " bytes; a script may hold at most that");
    auto statements = ScriptReader::ReadAll(text, TableOf(setup), path,
                                            ScriptReadOptions{static_cast<bool>(setup.screenshot)});
    return std::make_unique<ScriptRunner>(std::move(statements), path, host, input, std::move(setup));
}

bool ScriptRunner::Finished() const {
    return QuitRequested() || (!active_ && stack_.empty() && pending_.empty() && inputEnded_);
}

// Keeps reading past lines that complete no statement. The first test also guards lines_, which is
// null for a script read beforehand.
bool ScriptRunner::ReadMore() {
    if (inputEnded_) return false;
    std::string line;
    for (;;) {
        switch (lines_->Next(line, context_.FileName())) {
            case ScriptLineSource::Status::Line:
                if (std::optional<ScriptStatement> s = reader_->Read(line)) {
                    pending_.push_back(std::move(*s));
                    return true;
                }
                break;
            case ScriptLineSource::Status::NotYet:
                waitingForInput_ = true;
                return false;
            case ScriptLineSource::Status::End:
                // Set before Finish, which throws on an open block, so the source is not asked
                // again after its end.
                inputEnded_ = true;
                reader_->Finish();
                return false;
        }
    }
}

std::optional<ScriptCommand> ScriptRunner::NextCommand() {
    for (;;) {
        if (!stack_.empty()) {
            Cursor& c = stack_.back();
            // With count 2 and a body of A and B, index reaches 2 after B, round becomes 1 and
            // index returns to 0; after the second B round is 2 and the cursor is popped.
            if (c.index == c.block->body.size()) {
                if (++c.round < c.block->count)
                    c.index = 0;
                else
                    stack_.pop_back();
                continue;
            }
            // The index moves on before an inner block is pushed: the outer block then resumes
            // behind it, and the push may move the cursors and leave c dangling.
            const ScriptStatement& s = c.block->body[c.index++];
            if (s.block) {
                std::shared_ptr<const ScriptBlock> inner = s.block;
                stack_.push_back({std::move(inner)});
                continue;
            }
            return s.command;
        }
        if (pending_.empty() && !ReadMore()) return std::nullopt;
        ScriptStatement s = std::move(pending_.front());
        pending_.pop_front();
        if (!s.block) return std::move(s.command);
        stack_.push_back({std::move(s.block)});
    }
}

void ScriptRunner::Start(const ScriptCommand& command) {
    std::string args = command.text;
    for (double n : command.numbers) args += (args.empty() ? "" : " ") + fmt::format("{}", n);
    Log::Info("script {}:{}: {} {}", context_.FileName(), command.line, command.name, args);
    // Find's result is used unchecked, so the command must have been read against this same table.
    // A null activity means the command is already done.
    active_ = context_.Table().Find(command.name)->run(context_, command);
}

bool ScriptRunner::Step(double dt) {
    waitingForInput_ = false;
    if (context_.AwaitingFrame() || QuitRequested()) return true;
    if (active_) {
        if (!active_->Advance(dt)) return true;
        active_.reset();
    }
    // Stops at a command that takes time, asks for a frame or quits. Of 2500 instant commands,
    // 1000, 1000 and 500 run in three steps, so a long repeat cannot hold up one step.
    for (int started = 0;
         !active_ && !context_.AwaitingFrame() && !QuitRequested() && started < kMaxInstantPerStep;
         ++started) {
        const std::optional<ScriptCommand> command = NextCommand();
        if (!command) break;
        Start(*command);
    }
    // When this is false no activity is left running, so calling Step again for the held game step
    // counts no time twice.
    return !waitingForInput_;
}

}  // namespace lw
