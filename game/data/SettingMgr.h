#pragma once
// The player's five on/off settings, kept in "Setting.json" under "Settings"
// and written as soon as one changes:
//
//   "sound"          sound effects on                     (default on)
//   "music"          background music on                  (default off)
//   "vibration"      vibration on                         (default on)
//   "timer"          the board's time text shown          (default on)
//   "commit_prompt"  an Endless commit checks at once,
//                    without asking first                 (default off)
//
// `SettingApply` pushes the values into the game through one target per
// setting: "sound" and "music" go to the player record from the start; the
// vibration player and the board's info manager install theirs at start-up.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/save/OrderedMap.h"
#include "game/base/SingletonBase.h"

class SettingMgr : public SingletonBase<SettingMgr> {
public:
    static constexpr std::string_view kFile = "Setting.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";
    static constexpr std::string_view kSaveKey = "Settings";

    // The settings with their defaults, in their stored order.
    static constexpr std::array<std::pair<std::string_view, bool>, 5> kDefaults{{
        {"sound", true},
        {"music", false},
        {"vibration", true},
        {"timer", true},
        {"commit_prompt", false},
    }};
    // The order in which `SettingApply` pushes them.
    static constexpr std::array<std::string_view, 5> kApplyOrder{"sound", "music", "vibration",
                                                                 "commit_prompt", "timer"};

    // The current values, key -> on.
    const engine::OrderedMap<std::string, bool>& Settings() const { return settings_; }

    // Puts every setting back to its default (nothing is written).
    void Initialize();
    // Reads the settings from "Setting.json" (`IsNew`) or from the legacy save
    // file, keeping only the five keys; a value that is not a boolean takes
    // its default. With nothing saved the defaults are written.
    void LoadSetting(bool IsNew);
    // The value of a setting; an unknown key logs and answers false.
    bool GetValue(std::string_view key) const;
    // Stores a known setting and applies the settings; an unknown key only
    // logs. Either way the file is written.
    void ChangeValue(std::string_view key, bool value);
    // Writes "Settings" to "Setting.json".
    void SaveSetting();
    // Pushes every value to its target, in `kApplyOrder`.
    void SettingApply();

    // Installs where a setting takes effect (for example "sound" sets the
    // sound player's switch). A setting with no target is skipped.
    void SetApplyTarget(std::string_view key, std::function<void(bool)> target);

private:
    friend class SingletonBase<SettingMgr>;
    // Starts with the defaults and the player record's targets.
    SettingMgr();

    // Key -> on, always the five keys in their stored order.
    engine::OrderedMap<std::string, bool> settings_;
    // Key -> where the value takes effect.
    engine::OrderedMap<std::string, std::function<void(bool)>> targets_;
};
