// fuzz-link: lw_tilematch
// Fuzzes the level-table reader: any text must give rows or logged, skipped lines, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/Log.h"
#include "tilematch/CSVParser.h"
#include "tilematch/LevelsScriptableWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (lw::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lw::LevelRCWrapper table = lw::CSVParser::Parse(text);
    // Feed the rows to a small catalogue, as opening the mini-game does.
    lw::LevelsScriptableWrapper catalogue(std::vector<lw::LevelData>(20));
    catalogue.UpdateRCData(table);
    if (!catalogue.levels.empty()) {
        for (int n : {1, 17, 18, 19, 1000, 2147483647}) catalogue.GetLevelDataRepeatBasedOnNumber(n);
    }
    return 0;
}
