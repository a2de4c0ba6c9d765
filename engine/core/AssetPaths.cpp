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

#include <dirent.h>
#include <sys/stat.h>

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
    std::unordered_map<std::string, std::vector<std::string>> byName;
    // Lower-case relative path with extension -> file.
    std::unordered_map<std::string, std::string> byFullName;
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
    // Plain strings and readdir's own file types: building a path object per
    // file would cost more than the walk itself.
    std::vector<std::string> pending{(folder / "").native()};
    const size_t prefix = pending.front().size();
    while (!pending.empty()) {
        std::string dir = std::move(pending.back());
        pending.pop_back();
        DIR* d = ::opendir(dir.c_str());
        if (!d) continue;
        while (dirent* e = ::readdir(d)) {
            std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string full = dir;
            full += name;
            unsigned char type = e->d_type;
            if (type == DT_UNKNOWN) {  // some file systems do not say: ask, without following links
                struct stat st {};
                if (::lstat(full.c_str(), &st) != 0) continue;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
            }
            if (type == DT_DIR) {
                pending.push_back(full + "/");
            } else if (type == DT_REG) {
                std::string_view rel = std::string_view(full).substr(prefix);
                idx.byName[Lower(WithoutExtension(rel))].push_back(full);
                idx.byFullName.emplace(Lower(rel), std::move(full));
            }
        }
        ::closedir(d);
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
    return fs::path(it->second);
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
        for (const std::string& f : it->second)
            if (Lower(fs::path(f).extension().string()) == want) return fs::path(f);
    }
    return fs::path(it->second.front());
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
