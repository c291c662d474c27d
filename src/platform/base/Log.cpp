/*
 * Sends each line to the registered captures, to stderr and to added files, all through one shared
 * state. Captures come first and also get the lines kept off the console; the quiet flag or a
 * single silencing capture is enough to keep a line off stderr.
 */
#include "platform/base/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <vector>

#include "platform/base/LogCapture.h"

namespace lw {

namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> files;
    bool quiet = false;
    std::vector<LogCapture*> captures;

    LogState() {
        console =
            std::make_shared<spdlog::logger>("loomworks", std::make_shared<spdlog::sinks::stderr_sink_st>());
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
        // Starts without sinks; AddFileSink supplies them, and until then Write skips this logger.
        files = std::make_shared<spdlog::logger>("loomworks-files");
        files->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        files->set_level(spdlog::level::info);
        // Both log levels reach this threshold, so each line is flushed as it is written.
        files->flush_on(spdlog::level::info);
    }
};

// Built on first use, so a line logged during static initialisation still finds its loggers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// Captures register themselves with the log while they live.
namespace detail {
// The list holds plain pointers, so a capture must be removed before it is destroyed.
void RegisterCapture(LogCapture* capture, bool add) {
    auto& list = State().captures;
    if (add) {
        list.push_back(capture);
    } else {
        std::erase(list, capture);
    }
}
}  // namespace detail

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    bool silenced = state.quiet;
    for (LogCapture* capture : state.captures) {
        capture->Record(level, text);
        silenced = silenced || capture->SilencesConsole();
    }
    const auto spdLevel = level == LogLevel::Error ? spdlog::level::err : spdlog::level::info;
    if (!silenced) state.console->log(spdLevel, text);
    if (!state.files->sinks().empty()) state.files->log(spdLevel, text);
}

bool Log::AddFileSink(const std::string& path) {
    try {
        // The sink is built before it is added, so a failed open throws and leaves the list
        // unchanged.
        State().files->sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Error(fmt::format("cannot open log file {}: {}", path, e.what()));
        return false;
    }
}

void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
bool Log::IsQuiet() { return State().quiet; }

}  // namespace lw
