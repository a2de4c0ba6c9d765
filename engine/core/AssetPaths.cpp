#include "engine/core/AssetPaths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct Index {
    fs::path root;
    bool built = false;
    // Lower-case relative path without extension -> files of that name.
    std::unordered_map<std::string, std::vector<fs::path>> byName;
    // Lower-case relative path with extension -> file.
    std::unordered_map<std::string, fs::path> byFullName;
};

struct State {
    std::mutex mutex;
    fs::path rootOverride;
    std::unordered_map<std::string, Index> indexes;  // by folder
};

State& St() {
    static State s;
    return s;
}

fs::path DefaultRoot() {
    if (const char* env = std::getenv("NUMGRID_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::is_directory(beside / "Resources", ec)) return beside;
    }
    return NUMGRID_ASSETS_DIR;
}

fs::path RootLocked() {
    return St().rootOverride.empty() ? DefaultRoot() : St().rootOverride;
}

// A relative name without its extension ("UI/Panel.json" -> "UI/Panel"),
// as std::filesystem would cut it: a leading dot of a file name is no
// extension.
std::string_view WithoutExtension(std::string_view rel) {
    size_t slash = rel.rfind('/');
    size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    size_t dot = rel.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart) return rel;
    return rel.substr(0, dot);
}

// Every file under `folder`, found by one walk of the tree. Names are the
// walk's own paths less the folder's, so no file is looked up again or
// made canonical: the folder is checked once, links inside it are not
// followed (a linked file could lead out of it), and lookups refuse ".." and
// absolute names (IsSafe), which keeps every answer inside the folder.
const Index& IndexOf(const fs::path& folder) {
    Index& idx = St().indexes[folder.string()];
    if (idx.built) return idx;
    idx.built = true;
    idx.root = folder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return idx;
    const std::string prefix = (folder / "").native();
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_symlink(typeEc) || !it->is_regular_file(typeEc)) continue;
        const std::string& full = it->path().native();
        if (full.compare(0, prefix.size(), prefix) != 0) continue;
        std::string rel = full.substr(prefix.size());
        idx.byName[Lower(WithoutExtension(rel))].push_back(it->path());
        idx.byFullName[Lower(rel)] = it->path();
    }
    for (auto& [name, files] : idx.byName) std::sort(files.begin(), files.end());
    return idx;
}

std::string Normalised(std::string_view path) {
    std::string p(path);
    while (!p.empty() && p.front() == '/') p.erase(p.begin());  // never reached: unsafe
    return Lower(p);
}

std::optional<fs::path> FindFull(const fs::path& folder, std::string_view path) {
    if (!AssetPaths::IsSafe(path)) {
        LogWarning("refused resource path " + std::string(path));
        return std::nullopt;
    }
    std::lock_guard lock(St().mutex);
    const Index& idx = IndexOf(folder);
    auto it = idx.byFullName.find(Normalised(path));
    if (it == idx.byFullName.end()) return std::nullopt;
    return it->second;
}

}  // namespace

fs::path AssetPaths::Root() {
    std::lock_guard lock(St().mutex);
    return RootLocked();
}

void AssetPaths::SetRoot(const fs::path& root) {
    std::lock_guard lock(St().mutex);
    St().rootOverride = root;
    St().indexes.clear();
}

bool AssetPaths::IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char c : path) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '/' || c == '.' ||
                  c == '-' || c == ' ';
        if (!ok) return false;
    }
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

std::optional<fs::path> AssetPaths::Resource(std::string_view path,
                                             std::string_view preferredExtension) {
    if (!IsSafe(path)) {
        LogWarning("refused resource path " + std::string(path));
        return std::nullopt;
    }
    std::lock_guard lock(St().mutex);
    const Index& idx = IndexOf(RootLocked() / "Resources");
    auto it = idx.byName.find(Normalised(path));
    if (it == idx.byName.end() || it->second.empty()) return std::nullopt;
    if (!preferredExtension.empty()) {
        std::string want = Lower(preferredExtension);
        for (const fs::path& f : it->second)
            if (Lower(f.extension().string()) == want) return f;
    }
    return it->second.front();
}

std::optional<std::string> AssetPaths::ReadResourceText(std::string_view path) {
    std::optional<fs::path> file = Resource(path, ".json");
    if (!file) file = Resource(path, ".txt");
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<fs::path> AssetPaths::Streaming(std::string_view path) {
    return FindFull(Root() / "StreamingAssets", path);
}

std::optional<std::string> AssetPaths::ReadStreamingText(std::string_view path) {
    std::optional<fs::path> file = Streaming(path);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<fs::path> AssetPaths::Asset(std::string_view path) {
    return FindFull(Root(), path);
}

std::optional<std::string> AssetPaths::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
