#pragma once
#include <functional>
#include <string>

namespace lw {

// Lines of a script as they arrive on a file descriptor (standard input: a test program writes a
// command, reads the state the game dumps, and decides the next). Either waits for each line or
// only takes what has arrived, so that a window can go on drawing meanwhile. The last line may
// lack its newline. Owned by the script runner; does not close the descriptor.
class ScriptLineSource {
public:
    enum class Status {
        Line,    // `line` holds the next line
        NotYet,  // nothing complete has arrived (only when not waiting)
        End,     // the input has ended (or the stop test said so while waiting)
    };

    // `stop` is asked while waiting; true ends the wait as the end of the input.
    ScriptLineSource(int fd, bool wait, std::function<bool()> stop = {});

    // The next line, without its newline. Throws ScriptError for a line longer than kMaxLine
    // characters or a read error, with `name` in the message.
    Status Next(std::string& line, const std::string& name);

    static constexpr std::size_t kMaxLine = 1 << 20;

private:
    // Reads what is there (waiting for something when `wait_`); false at the end of the input.
    bool Fill(const std::string& name);

    int fd_;
    bool wait_;
    std::function<bool()> stop_;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace lw
