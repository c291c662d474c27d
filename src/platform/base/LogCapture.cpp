/*
 * Collects log lines in memory for searching and counting: construction and destruction pass the
 * object's own address to RegisterCapture to add and withdraw it, Record appends, and the queries
 * scan the stored lines.
 */
#include "platform/base/LogCapture.h"

#include <algorithm>

namespace lw {

namespace detail {
void RegisterCapture(LogCapture* capture, bool add);  // Log.cpp
}

LogCapture::LogCapture(bool silenceConsole) : silence(silenceConsole) { detail::RegisterCapture(this, true); }

LogCapture::~LogCapture() { detail::RegisterCapture(this, false); }

void LogCapture::Record(LogLevel level, std::string_view text) {
    // The view is copied into an owned string, so the caller's buffer need not outlive the call.
    lines.push_back({level, std::string(text)});
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace lw
