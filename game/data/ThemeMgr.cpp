/*
 * Moves the popup's four toggle positions between memory and the save files. Loading picks the new
 * or the legacy file by `IsNew` and passes each key through ReadIndex, while saving writes to the
 * new file alone, so choices read from the legacy file move over at the next Save.
 */
#include "game/data/ThemeMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/SaveFiles.h"

using engine::SaveFiles;

namespace {

// The saved index when it lies in [0, last]; otherwise the default (logged,
// and the file kept aside before the next save replaces it).
int ReadIndex(std::string_view key, std::string_view file, int last, int fallback) {
    std::optional<SaveFiles::Json> j = SaveFiles::LoadJson(key, file);
    if (!j) return fallback;
    // A value out of range is replaced, not clamped: a stored 3 for "SquaresToggleIdx" gives its
    // default 1, not the highest index 2.
    if (std::optional<int> v = engine::CheckedInt(*j, 0, last)) return *v;
    engine::LogWarning("Theme: " + std::string(key) + " in " + std::string(file) + " is " +
                       SaveFiles::Describe(*j) + ", outside 0.." + std::to_string(last) +
                       "; using " + std::to_string(fallback));
    SaveFiles::NoteDroppedValues(file);
    return fallback;
}

}  // namespace

void ThemeMgr::Initialized(bool IsNew) {
    std::string_view file = IsNew ? kFile : kLegacyFile;
    ThemeToggleIdx = ReadIndex("ThemeToggleIdx", file, 1, 0);
    FontToggleIdx = ReadIndex("FontToggleIdx", file, 1, 0);
    SquaresToggleIdx = ReadIndex("SquaresToggleIdx", file, 2, 1);
    DivTypeTogglesIdx = ReadIndex("DivTypeTogglesIdx", file, 2, 0);
}

void ThemeMgr::Save() {
    // Lives to the end of the function, so the four writes fall inside one batch.
    SaveFiles::Batch batch;
    SaveFiles::Save("ThemeToggleIdx", ThemeToggleIdx, kFile);
    SaveFiles::Save("FontToggleIdx", FontToggleIdx, kFile);
    SaveFiles::Save("SquaresToggleIdx", SquaresToggleIdx, kFile);
    SaveFiles::Save("DivTypeTogglesIdx", DivTypeTogglesIdx, kFile);
}
