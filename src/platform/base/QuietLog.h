#pragma once
#include "platform/base/Log.h"

namespace lw {

// Silences the console log for its lifetime and restores the earlier setting after (tools that
// run the game print their own report, not a line per station step).
class QuietLog {
public:
    QuietLog() { Log::SetQuiet(true); }
    ~QuietLog() { Log::SetQuiet(was_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool was_ = Log::IsQuiet();
};

}  // namespace lw
