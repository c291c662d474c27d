#pragma once
// Saved stores kept as test fixtures in the form `loomworks-tool prefs dump` prints: a JSON list
// of {"key", "kind": "int" | "float" | "text", "value"}.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/IPreferenceStore.h"

namespace lw::test {

// The file under the source tree's tests/ folder (LW_SOURCE_DIR, which CTest sets).
inline std::filesystem::path TestFile(const std::string& relative) {
    const char* source = std::getenv("LW_SOURCE_DIR");
    if (!source) throw std::runtime_error("LW_SOURCE_DIR is not set (run the tests through ctest)");
    return std::filesystem::path(source) / "tests" / relative;
}

// Writes every entry of the dump in `file` into `store`.
inline void FillFromDump(const std::filesystem::path& file, IPreferenceStore& store) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& entry : nlohmann::json::parse(text.str())) {
        const std::string key = entry.at("key");
        const std::string kind = entry.at("kind");
        if (kind == "int")
            store.SetInt(key, entry.at("value").get<int>());
        else if (kind == "float")
            store.SetFloat(key, entry.at("value").get<float>());
        else
            store.SetText(key, entry.at("value").get<std::string>());
    }
}

}  // namespace lw::test
