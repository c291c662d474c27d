// fuzz-link: lw_platform_store
// Feeds arbitrary text to the JSON record reader. Reading may fail only with JsonRecordError;
// a record that was read must write and read back to an equal record with the same text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/JsonRecord.h"

namespace {

enum class Kind { Boobin, Loom };

struct Amount {  // shaped like a stored currency amount
    double m_value = 0.0;
    int m_exp = 0;
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
        v("m_exp", m_exp);
    }
};

struct Machine {
    std::string machineId = "bobbin_1";
    bool isUnLock = false;
    Kind machineType = Kind::Boobin;
    Amount income{40.2, 0};
    float speed = 10.3f;
    double incomeMultiplier = 1.027;
    std::vector<int> levels{1, 25, 25, 75};
    template <class V>
    void Fields(V& v) {
        v("machineId", machineId);
        v("isUnLock", isUnLock);
        v("machineType", machineType);
        v("income", income);
        v("speed", speed);
        v("incomeMultiplier", incomeMultiplier);
        v("levels", levels);
    }
};

struct Save {
    Amount userMoney;
    int seedingIndex = 0;
    long long clicks = 0;
    std::vector<Machine> machineDataTests{Machine{}, Machine{"loom_1", false, Kind::Loom}};
    std::vector<std::vector<float>> grid;
    std::optional<Amount> bonus;
    template <class V>
    void Fields(V& v) {
        v("userMoney", userMoney);
        v("seedingIndex", seedingIndex);
        v("clicks", clicks);
        v("machineDataTests", machineDataTests);
        v("grid", grid);
        v("bonus", bonus);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Save save;
    try {
        save = lw::FromJson<Save>(text);
    } catch (const lw::JsonRecordError&) {
        return 0;
    }
    const std::string written = lw::ToJson(save);
    const Save back = lw::FromJson<Save>(written);
    if (!lw::RecordsEqual(save, back) || lw::ToJson(back) != written) __builtin_trap();
    return 0;
}
