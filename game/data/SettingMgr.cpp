/*
 * Keeps a table of switches in step with a save file and with the functions that act on them.
 * Every load starts from the defaults and lays the saved values over them, so the table's keys are
 * fixed by `kDefaults` and not by the file. A change goes through `ChangeValue`, which updates the
 * table, runs the targets and writes the file. Loading runs no target, so `SettingApply` has to
 * follow `LoadSetting` for the loaded values to take effect.
 */
#include "game/data/SettingMgr.h"

#include "engine/core/Log.h"
#include "engine/save/SaveFiles.h"
#include "game/data/DataMgr.h"

using engine::SaveFiles;

namespace {

void LogNotFound(std::string_view key) {
    engine::LogWarning("Setting [" + std::string(key) + "] not found");
}

}  // namespace

SettingMgr::SettingMgr() {
    Initialize();
    // The player record holds the two sound switches; the others belong to
    // subsystems made later, which install their own targets.
    SetApplyTarget("sound", [](bool on) { DataMgr::Instance().SoundEnable = on; });
    SetApplyTarget("music", [](bool on) { DataMgr::Instance().MusicEnable(on); });
}

void SettingMgr::Initialize() {
    settings_.clear();
    for (const auto& [key, value] : kDefaults) settings_.Set(std::string(key), value);
}

void SettingMgr::LoadSetting(bool IsNew) {
    // Without this reset, a key the file lacks would keep its value from before the load.
    Initialize();
    std::string_view source = IsNew ? kFile : kLegacyFile;
    std::optional<SaveFiles::Json> saved = SaveFiles::LoadJson(kSaveKey, source);
    if (!saved) {
        SaveSetting();
        return;
    }
    if (!saved->is_object()) {
        engine::LogWarning("Setting: \"Settings\" in " + std::string(source) +
                           " is not a dictionary; the defaults stay");
        SaveFiles::NoteDroppedValues(source);
    } else {
        for (const auto& [key, value] : saved->items()) {
            auto it = settings_.find(key);
            if (it == settings_.end()) {
                engine::LogInfo("Setting: dropped the unknown saved setting [" +
                                engine::LogEscape(key) + "]");
            } else if (!value.is_boolean()) {
                engine::LogWarning("Setting [" + key + "] is not true or false: " +
                                   SaveFiles::Describe(value) + "; it keeps its default");
                SaveFiles::NoteDroppedValues(source);
            } else {
                it->second = value.get<bool>();
            }
        }
    }
    // Values from the legacy file are written to `kFile` at once, so a later load with `IsNew`
    // finds them there.
    if (!IsNew) SaveSetting();
}

bool SettingMgr::GetValue(std::string_view key) const {
    auto it = settings_.find(std::string(key));
    if (it == settings_.end()) {
        LogNotFound(key);
        return false;
    }
    return it->second;
}

void SettingMgr::ChangeValue(std::string_view key, bool value) {
    auto it = settings_.find(std::string(key));
    if (it == settings_.end()) {
        LogNotFound(key);
    } else {
        it->second = value;
        // Runs every installed target, not just that of the changed key, so a target must bear a
        // repeated call with an unchanged value.
        SettingApply();
    }
    SaveSetting();
}

void SettingMgr::SaveSetting() {
    SaveFiles::Json dict = SaveFiles::Json::object();
    for (const auto& [key, value] : settings_) dict[key] = value;
    SaveFiles::SaveJson(kSaveKey, std::move(dict), kFile);
}

void SettingMgr::SettingApply() {
    for (std::string_view key : kApplyOrder) {
        auto target = targets_.find(std::string(key));
        // An empty function may have been installed, and calling one throws, so it is tested
        // first.
        if (target != targets_.end() && target->second) target->second(GetValue(key));
    }
}

void SettingMgr::SetApplyTarget(std::string_view key, std::function<void(bool)> target) {
    targets_.Set(std::string(key), std::move(target));
}
