#pragma once
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Types.h"

namespace lw {

// The debug log: free-text lines at two levels, written to stderr through spdlog (and to a file
// once AddFileSink is called). Lines carry no contract; tests read them through LogCapture.
class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // fmt-style forms: Log::Info("loaded {} levels", n).
    template <class... A>
    requires(sizeof...(A) > 0) static void Info(fmt::format_string<A...> format, A&&... args) {
        Info(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }
    template <class... A>
    requires(sizeof...(A) > 0) static void Error(fmt::format_string<A...> format, A&&... args) {
        Error(std::string_view(fmt::format(format, std::forward<A>(args)...)));
    }

    static void Write(LogLevel level, std::string_view text);

    // Also writes every later line to the file at `path` (appending). Returns false, with an error
    // line, when the file cannot be opened.
    static bool AddFileSink(const std::string& path);
    // Quiet: nothing goes to stderr (files and captures still get every line).
    static void SetQuiet(bool quiet);
    static bool IsQuiet();
};

}  // namespace lw
