/*
 * Walks a path part by part to turn down one that could leave the resource root, and joins strings
 * into layout paths without running that check on them.
 */
#include "game/board/model/LevelPaths.h"

#include <cctype>

namespace boardmodel {

bool IsConfinedPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::string_view rest = path;
    while (true) {
        const size_t slash = rest.find('/');
        // Without a slash, substr takes all of the rest, so "a/.." fails on its last part while
        // "a..b" passes.
        if (rest.substr(0, slash) == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

std::string ModeSelectLayoutPath(equalitys::Mode mode, int id) {
    return std::string("Board/ModeSelect/") + equalitys::ModeName(mode) + "/Level-" +
           std::to_string(id);
}

std::string GuideLayoutPath(std::string_view name) {
    return "Board/Guide/" + std::string(name);
}

}  // namespace boardmodel
