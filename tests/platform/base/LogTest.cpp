/*
 * Checks where a log line goes: to live captures, to the console on stderr and to file sinks.
 * Captures nest, and an outer one also records what an inner one sees. Silencing, by SetQuiet or
 * by a default LogCapture, affects the console only, so captures and files still get the line.
 */
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/LogCapture.h"

namespace lw {
namespace {

TEST(LogTest, CapturesRecordLevelsAndTextWhileAlive) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("Game Start");
        Log::Error("cannot read {} at {}", "gameData", 3);
        EXPECT_EQ(inner.Lines().size(), 2u);
        EXPECT_EQ(inner.Count(LogLevel::Error), 1u);
        EXPECT_EQ(inner.Lines()[1].text, "cannot read gameData at 3");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "Game"));
        // The search is case-sensitive: the error line holds "gameData", which does not match
        // "Game".
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "Game"));
    }
    Log::Info("after inner");
    // Two lines from the inner block and one after it.
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_TRUE(outer.Contains("after inner"));
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

TEST(LogTest, ConsoleCanBeSilencedAndFileSinkGetsEveryLine) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("lw_log_test_" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    ::testing::internal::CaptureStderr();
    {
        // With false, the capture records without silencing the console.
        LogCapture loud(false);
        Log::Info("to the console");
        ASSERT_TRUE(Log::AddFileSink(path.string()));
        Log::SetQuiet(true);
        Log::Error("quiet line");
        Log::SetQuiet(false);
        {
            LogCapture silent;  // silences while alive
            Log::Info("silenced line");
        }
        // The console, quiet and silenced lines; adding the sink logged nothing of its own.
        EXPECT_EQ(loud.Lines().size(), 3u);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("to the console"), std::string::npos);
    EXPECT_EQ(err.find("quiet line"), std::string::npos);
    EXPECT_EQ(err.find("silenced line"), std::string::npos);
    // Nothing here closes the sink first, so its lines must reach the file as they are logged.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("quiet line"), std::string::npos);
    EXPECT_NE(text.str().find("silenced line"), std::string::npos);

    // A path below a plain file cannot be opened (or created).
    LogCapture capture;
    // Treats the log file as a directory, which makes opening fail; the error must name the path.
    const std::string bad = path.string() + "/below-a-file.log";
    EXPECT_FALSE(Log::AddFileSink(bad));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, bad));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace lw
