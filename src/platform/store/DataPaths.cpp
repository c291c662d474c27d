/*
 * Picks the data folder from the first source that is set and, on request, creates it. FindDataDir
 * only computes a path; ResolveDataDir adds the work on the file system.
 */
#include "platform/store/DataPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace lw {
namespace {

std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    // Without the empty check, an empty XDG_DATA_HOME would give the relative path "loomworks".
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::filesystem::path FindDataDir(const std::optional<std::string>& override) {
    if (override && !override->empty()) return *override;
    if (auto dir = Env("LOOMWORKS_DATA_DIR")) return *dir;
    // XDG_DATA_HOME=/data gives /data/loomworks, while the two sources above are used exactly as
    // given.
    if (auto xdg = Env("XDG_DATA_HOME")) return std::filesystem::path(*xdg) / "loomworks";
    if (auto home = Env("HOME")) return std::filesystem::path(*home) / ".local" / "share" / "loomworks";
    throw std::runtime_error(
        "No data folder: give --data-dir or set LOOMWORKS_DATA_DIR, XDG_DATA_HOME or HOME");
}

std::filesystem::path ResolveDataDir(const std::optional<std::string>& override) {
    std::filesystem::path dir = FindDataDir(override);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A folder that already exists is no error. The second test covers a path that is not a folder
    // though no error was reported, where there is no system message to show.
    if (error || !std::filesystem::is_directory(dir)) {
        throw std::runtime_error("Cannot create the data folder " + dir.string() + ": " +
                                 (error ? error.message() : std::string("it is not a folder")));
    }
    return dir;
}

}  // namespace lw
