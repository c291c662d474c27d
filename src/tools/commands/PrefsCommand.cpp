#include "tools/commands/PrefsCommand.h"

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/store/DataPaths.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tools/ToolRegistry.h"

namespace lw::tools {

void DumpPreferences(const std::filesystem::path& dataDir, std::ostream& out) {
    using Json = nlohmann::ordered_json;
    Json entries = Json::array();
    const std::filesystem::path file = PreferenceFilePath(dataDir);
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        SqlitePreferenceStore store(file, SqlitePreferenceStore::Mode::ReadOnly);
        store.ForEachKey([&](const std::string& key, PrefKind kind) {
            Json value;
            switch (kind) {
                case PrefKind::Int:
                    value = *store.FindInt(key);
                    break;
                case PrefKind::Float:
                    value = FloatToJson(*store.FindFloat(key));
                    break;
                case PrefKind::Text:
                    value = *store.FindText(key);
                    break;
            }
            entries.push_back(Json{{"key", key}, {"kind", PrefKindName(kind)}, {"value", std::move(value)}});
        });
    }
    out << WriteJsonText(entries, 2) << '\n';
}

void RunPrefsDump(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err) {
    try {
        const std::filesystem::path dir = FindDataDir(dataDir);
        std::error_code error;
        if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
            throw std::runtime_error("The data folder " + dir.string() + " is not a folder");
        }
        DumpPreferences(dir, out);
    } catch (const std::exception& e) {
        err << "prefs dump: " << e.what() << '\n';
        throw CLI::RuntimeError(2);
    }
}

void AddPrefsCommands(CLI::App& root) {
    CLI::App* prefs = root.add_subcommand("prefs", "Inspect the preference store");
    prefs->require_subcommand(1);
    CLI::App* dump = prefs->add_subcommand("dump", "Print every stored key, its kind and value as JSON");
    auto dataDir = std::make_shared<std::string>();
    dump->add_option("--data-dir", *dataDir, "Data folder (default: the game's own)");
    dump->callback([dataDir] {
        RunPrefsDump(dataDir->empty() ? std::nullopt : std::optional<std::string>(*dataDir), std::cout,
                     std::cerr);
    });
}

static ToolCommandRegistrar prefsRegistrar{"prefs", &AddPrefsCommands};

}  // namespace lw::tools
