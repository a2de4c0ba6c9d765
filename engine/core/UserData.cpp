/*
 * Picks the folder for the player's files, from an override if one is set and else from the
 * environment, with one mutex guarding the override.
 */
#include "engine/core/UserData.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::filesystem::path& Override() {
    static std::filesystem::path p;
    return p;
}

std::filesystem::path DefaultFolder() {
    // A variable that is set but empty counts as unset; otherwise the result would be a relative
    // path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "numgrid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/numgrid";
    return std::filesystem::temp_directory_path() / "numgrid";
}

}  // namespace

std::filesystem::path UserData::Folder() {
    std::lock_guard lock(Mutex());
    std::filesystem::path p = Override().empty() ? DefaultFolder() : Override();
    std::error_code ec;
    // The error_code form reports failure without throwing, and the path is returned either way.
    std::filesystem::create_directories(p, ec);
    return p;
}

void UserData::SetFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(Mutex());
    Override() = folder;
}

}  // namespace engine
