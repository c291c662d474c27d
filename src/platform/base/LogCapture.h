#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

namespace lw {

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Test helper: records every log line written while it is alive (several captures may be alive
// at once; each sees every line). With silenceConsole, stderr output is suppressed while it lives.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // True when some line of the level (any level when omitted) contains `fragment`.
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { lines.clear(); }

    // Called by Log for every line.
    void Record(LogLevel level, std::string_view text);
    bool SilencesConsole() const { return silence; }

private:
    std::vector<LogLine> lines;
    bool silence;
};

}  // namespace lw
