/*
 * Gives the process its own data folder and a private copy of the shipped assets, and resets the
 * game between inputs. The first Get() builds the single world: it removes folders of dead
 * processes, copies the assets, shortens the tables and points the engine at both folders. A
 * target then calls FreshRun() before writing its input, since that empties the data folder.
 * Assets written by a target stay until they are overwritten or the process ends.
 */
#include "tests/fuzz/targets/FuzzWorld.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "engine/save/SaveFiles.h"
#include "game/base/GlobalObjects.h"
#include "game/data/model/ZTType.h"
#include "tests/fuzz/targets/FuzzTargets.h"

namespace numgrid_fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "numgrid-fuzz-";

fs::path TempBase() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
    return fs::temp_directory_path(ec);
}

// Worlds of fuzzers that died (a crash ends a fuzzer without its cleanup).
void RemoveDeadWorlds(const fs::path& base) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        // "numgrid-fuzz-4321" gives 4321. A suffix that is not a number gives 0 and is skipped
        // below.
        const long pid = std::strtol(name.c_str() + kPrefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it
        // is gone; a refusal for lack of permission means it still runs, so its folder stays.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

// Cuts every recipe table of the copy to its first few recipes: a start-up
// reads them all, and the fuzzers start the game thousands of times.
void ShortenTables(const fs::path& assets) {
    constexpr size_t kKept = 6;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "Resources/TableJson", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::optional<ZTType::ZTTypeList> list = ZTType::ParseList(ReadBytes(entry.path()));
        // A table that does not parse stays in the copy as it shipped.
        if (!list) continue;
        if (list->ztTypes.size() > kKept) list->ztTypes.resize(kKept);
        std::ofstream(entry.path(), std::ios::trunc) << ZTType::DumpList(list->ztTypes);
    }
}

}  // namespace

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

fs::path FuzzWorld::ShippedAssets() {
    return NUMGRID_ASSETS_DIR;
}

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    const fs::path base = TempBase();
    RemoveDeadWorlds(base);
    root_ = base / (std::string(kPrefix) + std::to_string(::getpid()));
    data_ = root_ / "data";
    assets_ = root_ / "assets";
    std::error_code ec;
    // An earlier process with the same id may have left this folder behind, and its files must not
    // mix with the new copy.
    fs::remove_all(root_, ec);
    fs::create_directories(data_);
    fs::copy(ShippedAssets(), assets_, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "fuzz world: cannot copy the assets to %s: %s\n", assets_.c_str(),
                     ec.message().c_str());
        std::abort();
    }
    // This rewrites tables in place, so it must run after the copy and only ever on the copy.
    ShortenTables(assets_);
    engine::UserData::SetFolder(data_);
    engine::AssetPaths::SetRoot(assets_);
    engine::SetLogToStderr(false);
}

FuzzWorld::~FuzzWorld() {
    // At exit the game's globals may be gone already: only the folders go.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void FuzzWorld::DropGlobals() {
    engine::Engine::ResetForTests();
    GlobalObjects::DropAll();
    engine::SaveFiles::ForgetCache();
    engine::Resources::ClearCache();
}

void FuzzWorld::FreshRun() {
    DropGlobals();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data_, ec)) fs::remove_all(entry.path(), ec);
    // A fixed date and time keeps anything that depends on the day the same when an input is
    // replayed.
    engine::WallClock::SetLocal({2026, 3, 14, 9, 30, 0});
    // Whatever a test around us pointed elsewhere, the world's folders hold.
    engine::UserData::SetFolder(data_);
}

void FuzzWorld::WriteAsset(std::string_view relative, std::string_view bytes) {
    const fs::path file = assets_ / relative;
    const bool isNew = !fs::exists(file);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    // The root is set again only when the file is new, so that the engine takes notice of it.
    // Later inputs overwrite the same path and skip this step.
    if (isNew) engine::AssetPaths::SetRoot(assets_);
}

void FuzzWorld::WriteData(std::string_view name, std::string_view bytes) const {
    std::ofstream(data_ / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), bytes.size());
}

}  // namespace numgrid_fuzz
