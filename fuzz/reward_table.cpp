// fuzz-link: lw_tilematch
// Fuzzes the puzzle's reward table reader: any text must give a table or a LevelContentError,
// never a crash, and every reward of a table read stays within its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/SavedGameLimits.h"
#include "platform/base/Log.h"
#include "tilematch/QivoRewardTable.h"
#include "tilematch/Types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (lw::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const lw::QivoRewardTable table = lw::QivoRewardTable::Read(text, "fuzz");
        for (int level : {-1, 0, 1, 2, 10, 11, 1000, lw::SavedGameLimits::kMaxLevel, 2147483647}) {
            const lw::QivoLevelReward r = table.RewardFor(level);
            for (int amount : {r.bizCoins, r.gems, r.managerCards})
                if (amount < 0 || amount > lw::SavedGameLimits::kMaxLevel) std::abort();
        }
    } catch (const lw::LevelContentError&) {
    }
    return 0;
}
