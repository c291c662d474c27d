// Kills a writing process at random moments and checks that the store always reopens with the
// complete state of one flush.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/JsonRecord.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/TempDir.h"

namespace lw {
namespace {

struct Cell {
    int index = 0;
    float weight = 0.0f;
    std::string tag;
    std::vector<int> marks;
    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("weight", weight);
        v("tag", tag);
        v("marks", marks);
    }
};

struct BigRecord {
    long long sequence = 0;
    std::string note;
    std::vector<Cell> cells;
    std::vector<double> series;
    template <class V>
    void Fields(V& v) {
        v("sequence", sequence);
        v("note", note);
        v("cells", cells);
        v("series", series);
    }
};

// A record of several hundred values, all following from the sequence number; its size changes
// from one flush to the next.
BigRecord MakeRecord(long long sequence) {
    BigRecord record;
    record.sequence = sequence;
    record.note = "flush " + std::to_string(sequence);
    const int cells = 80 + static_cast<int>(sequence % 40);
    for (int i = 0; i < cells; ++i) {
        const auto n = static_cast<int>(sequence) * 31 + i;
        record.cells.push_back(
            {i, static_cast<float>(n) * 0.1f, "cell-" + std::to_string(n), {n, n + 1, n % 7, -n}});
    }
    for (int i = 0; i < 60; ++i) record.series.push_back(static_cast<double>(sequence) / (i + 1));
    return record;
}

// Flushes a new state over and over, reporting each sequence number once its Flush returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    try {
        SqlitePreferenceStore store(file);
        long long sequence = store.FindInt("sequence").value_or(0);
        for (;;) {
            ++sequence;
            store.SetText("record", ToJson(MakeRecord(sequence)));
            store.SetInt("sequence", static_cast<int>(sequence));
            store.SetFloat("half", static_cast<float>(sequence) * 0.5f);
            store.SetText("tag", "seq-" + std::to_string(sequence));
            if (sequence % 2 == 0) {
                store.DeleteKey("odd");
            } else {
                store.SetInt("odd", static_cast<int>(sequence));
            }
            store.Flush();
            if (write(reportFd, &sequence, sizeof sequence) != sizeof sequence) _exit(4);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer failed: %s\n", e.what());
        _exit(3);
    }
}

long long LastReported(int readFd, long long previous) {
    long long sequence = 0;
    while (read(readFd, &sequence, sizeof sequence) == sizeof sequence) previous = sequence;
    return previous;
}

TEST(CrashSafetyTest, KilledWritesLeaveTheStateOfOneWholeFlush) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "prefs.sqlite";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(2, 40);
    constexpr int kKills = 40;

    long long confirmed = 0;  // the last sequence whose Flush returned before a kill
    int killsAfterProgress = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);
        // Every other round waits for the writer's first flush, so that at least half of the
        // kills land among flushes even on a loaded machine; the others may land while it opens.
        long long firstReported = confirmed;
        if (round % 2 == 1) {
            long long sequence = 0;
            if (read(fds[0], &sequence, sizeof sequence) == sizeof sequence) firstReported = sequence;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
        const long long reported = LastReported(fds[0], firstReported);
        close(fds[0]);
        if (reported > confirmed) ++killsAfterProgress;

        SqlitePreferenceStore store(file);
        ASSERT_EQ(store.MovedAsideTo(), std::nullopt);
        const long long stored = store.FindInt("sequence").value_or(0);
        // A returned Flush is durable; the one in progress is either wholly in or wholly out.
        ASSERT_TRUE(stored == reported || stored == reported + 1)
            << "stored " << stored << ", last confirmed " << reported;
        if (stored == 0) {
            EXPECT_FALSE(store.HasKey("record"));
            continue;
        }
        const std::string text = store.FindText("record").value_or("");
        BigRecord record;
        ASSERT_NO_THROW(record = FromJson<BigRecord>(text)) << text.substr(0, 80);
        EXPECT_EQ(FirstDifference(record, MakeRecord(stored)), std::nullopt);
        EXPECT_EQ(store.FindFloat("half"), static_cast<float>(stored) * 0.5f);
        EXPECT_EQ(store.FindText("tag"), "seq-" + std::to_string(stored));
        EXPECT_EQ(store.FindInt("odd"),
                  stored % 2 == 1 ? std::optional<int>(static_cast<int>(stored)) : std::nullopt);
        confirmed = stored;
    }
    std::printf("[ crash    ] %d kills, %d after progress, %lld flushes in all\n", kKills, killsAfterProgress,
                confirmed);
}

}  // namespace
}  // namespace lw
