/*
 * Turns two JSON files into the scene's configuration, prestige table first, and reports failures
 * with the path of the file concerned. The file-shaped structs exist only for parsing; their
 * contents are copied into the result.
 */
#include "content/SceneConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PrestigeFile {
    std::vector<PrestigeDetails> prestigeDetails;
    template <class V>
    void Fields(V& v) {
        v("prestigeDetails", prestigeDetails);
    }
};

struct SettingsFile {
    std::string adAppKey;
    template <class V>
    void Fields(V& v) {
        v("adAppKey", adAppKey);
    }
};

template <class T>
T ReadRecord(const std::filesystem::path& path) {
    try {
        return FromJson<T>(ReadFile(path));
    } catch (const JsonRecordError& e) {
        // Puts the path before the parser's message; an error from ReadFile passes through, as it
        // already names the path.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

}  // namespace

SceneConfig SceneConfig::Load(const std::filesystem::path& sceneDir) {
    SceneConfig config;
    const auto prestigePath = sceneDir / "prestige.json";
    config.prestige.prestigeDetails = ReadRecord<PrestigeFile>(prestigePath).prestigeDetails;
    if (config.prestige.prestigeDetails.empty())
        throw std::runtime_error(prestigePath.string() + ": the mill table is empty");
    const SettingsFile settings = ReadRecord<SettingsFile>(sceneDir / "settings.json");
    config.adAppKey = settings.adAppKey;
    return config;
}

}  // namespace lw
