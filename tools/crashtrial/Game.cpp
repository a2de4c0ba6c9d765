/*
 * Restarts the game inside the running process and reduces a save file's bytes to a short text
 * that can be compared.
 */
#include "tools/crashtrial/Game.h"

#include <cstdint>
#include <cstdio>

#include "engine/core/AssetPaths.h"
#include "engine/save/SaveFiles.h"
#include "game/base/GlobalObjects.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"

namespace crashtrial {

void StartGame() {
    // Globals and cached files must go before the load, or it could answer from memory instead of
    // the disk.
    GlobalObjects::DropAll();
    engine::SaveFiles::ForgetCache();
    DailyMgr::ConnectToPlayerRecord();
    DataMgr::Instance().OtherScload();
}

std::string Fingerprint(const std::filesystem::path& file) {
    std::optional<std::string> bytes = engine::AssetPaths::ReadFile(file);
    // Cannot equal a real fingerprint, which contains a dash.
    if (!bytes) return "absent";
    // FNV-1a: enough to tell two versions of a file apart.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : *bytes) h = (h ^ c) * 1099511628211ull;
    char text[40];
    std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h),
                  bytes->size());
    return text;
}

}  // namespace crashtrial
