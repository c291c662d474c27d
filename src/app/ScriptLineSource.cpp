/*
 * Collects bytes from a descriptor into buffer_ and cuts them into script lines. Next serves what
 * is already buffered before asking Fill for more, and Fill adds at most one chunk a call, so
 * lines that arrived together come out over several calls. Once Fill reports the end, ended_ stays
 * set and the descriptor is not read again.
 */
#include "app/ScriptLineSource.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/Types.h"

namespace lw {

ScriptLineSource::ScriptLineSource(int fd, bool wait, std::function<bool()> stop)
    : fd_(fd), wait_(wait), stop_(std::move(stop)) {}

bool ScriptLineSource::Fill(const std::string& name) {
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        // While waiting, look at the stop test a few times a second.
        const int ready = ::poll(&p, 1, wait_ ? 200 : 0);
        if (ready < 0 && errno != EINTR)
            throw ScriptError(name + ": cannot read the script: " + std::strerror(errno));
        if (ready <= 0) {
            // True with nothing added: Next sees the unchanged buffer size and answers NotYet.
            if (!wait_) return true;
            if (stop_ && stop_()) return false;
            continue;
        }
        char chunk[4096];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            throw ScriptError(name + ": cannot read the script: " + std::strerror(errno));
        }
        if (n == 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
}

ScriptLineSource::Status ScriptLineSource::Next(std::string& line, const std::string& name) {
    for (;;) {
        if (const std::size_t eol = buffer_.find('\n'); eol != std::string::npos) {
            line.assign(buffer_, 0, eol);
            buffer_.erase(0, eol + 1);
            return Status::Line;
        }
        // Reached only with no newline buffered, so this measures one unfinished line and keeps
        // the buffer from growing without limit.
        if (buffer_.size() > kMaxLine)
            throw ScriptError(name + ": a line of the script is longer than " + std::to_string(kMaxLine) +
                              " characters");
        if (ended_) {
            if (buffer_.empty()) return Status::End;
            line = std::move(buffer_);
            // A moved-from string may still hold text; it must be empty for the next call to
            // return End.
            buffer_.clear();
            return Status::Line;
        }
        const std::size_t before = buffer_.size();
        if (!Fill(name)) {
            ended_ = true;
            continue;
        }
        if (buffer_.size() == before) return Status::NotYet;
    }
}

}  // namespace lw
