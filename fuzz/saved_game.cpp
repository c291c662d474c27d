// fuzz-link: lw_content
// Fuzzes the whole restore: the input is a saved store in the form `loomworks-tool prefs dump`
// prints (a list of {"key", "kind", "value"}); the game boots on it, loads it and plays two
// seconds. Whatever the store holds, the game must load it (or start a new game) and run its
// frames: no crash, no exception out of a frame, no runaway allocation or frame time (libFuzzer's
// -rss_limit_mb and -timeout catch those).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/AssetPaths.h"
#include "content/GameHost.h"
#include "content/GameScene.h"
#include "content/HeadlessServices.h"
#include "content/SceneConfig.h"
#include "core/GameStartFromHere.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonTextLimits.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace {

const lw::SceneConfig& Config() {
    static const lw::SceneConfig config = [] {
        lw::Log::SetQuiet(true);
        return lw::SceneConfig::Load(lw::FindAssetsDir() / "scene");
    }();
    return config;
}

// Fills the store from the dump; false for input that is not one.
bool Fill(const nlohmann::json& entries, lw::MemoryPreferenceStore& store) {
    if (!entries.is_array()) return false;
    for (const auto& entry : entries) {
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) continue;
        const std::string key = entry["key"].get<std::string>();
        const auto& value = entry.contains("value") ? entry["value"] : nlohmann::json();
        const bool isFloat = entry.contains("kind") && entry["kind"] == "float";
        if (value.is_number() && isFloat)
            store.SetFloat(key, value.get<float>());
        else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                 value.get<std::int64_t>() <= INT32_MAX)
            store.SetInt(key, static_cast<int>(value.get<std::int64_t>()));
        else if (value.is_number())
            store.SetFloat(key, value.get<float>());
        else if (value.is_string())
            store.SetText(key, value.get<std::string>());
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The dump itself is the harness's input, not the game's: keep it to what the parser can hold.
    if (lw::JsonTextProblem(text, lw::JsonTextLimits::Content())) return 0;
    const nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
    if (entries.is_discarded()) return 0;
    lw::MemoryPreferenceStore store;
    if (!Fill(entries, store)) return 0;
    lw::DataManager prefs(store);
    lw::HeadlessServices services;
    auto host = std::make_unique<lw::GameHost>(prefs, services.View(), Config(), "fuzz");
    int played = 0;
    for (int frame = 0; frame < 600 && played < 120; ++frame) {
        host->Frame(1.0f / 60.0f);
        if (host->Game() && host->Game()->gameStart->CurrentStep() > 7) ++played;
    }
    if (played == 0) __builtin_trap();  // the game never started
    host->Quit();
    return 0;
}
