#pragma once
// The player record's calls into the parts of the game that are built on top
// of it: the settings, calendar, daily tasks and theme files, the board save,
// the open panels, the music and the analytics events. Each starts out doing
// nothing; the subsystem that owns the call fills it in at start-up.

#include <functional>
#include <string>

#include "game/board/model/Equalitys.h"

// What the in-game hint button shows; one refresh sets every part of it.
struct HintButtonLook {
    bool adShown = false;        // the advertisement sign `Ad`
    bool countShown = false;     // the count badge `CountBase`
    std::string countText;       // its text `HintCount`
    bool coinHintShown = false;  // the coin-price sign `CoinHint`
    friend bool operator==(const HintButtonLook&, const HintButtonLook&) = default;
};

struct DataHooks {
    // The hooks in use; tests put back a fresh set with `Get() = DataHooks{}`.
    static DataHooks& Get();

    // Whether a panel of that class name is open ("GameUI", "DeskTopUI").
    std::function<bool(const std::string& panel)> IsPanelOpen = [](const std::string&) {
        return false;
    };

    // The loads of the other save files, with `isNew` false for the legacy file.
    std::function<void(bool isNew)> LoadSettings = [](bool) {};
    std::function<void(bool isNew)> LoadDaily = [](bool) {};
    std::function<void(bool isNew)> LoadTheme = [](bool) {};
    std::function<void(bool isNew)> LoadDailyTasks = [](bool) {};

    // The writers that the full save runs, in this order after the statistics.
    std::function<void()> SaveTheme = [] {};
    std::function<void()> SaveFont = [] {};
    std::function<void()> SaveDaily = [] {};
    std::function<void()> SaveDailyTasks = [] {};

    // Writes the board in play into the player record (only while "GameUI" is open).
    std::function<void()> SaveBoard = [] {};

    // The coin counters of the in-game and home screens, the hint button and
    // the level-select star total.
    std::function<void(int coins)> ShowGameCoins = [](int) {};
    std::function<void(int coins)> ShowDeskCoins = [](int) {};
    std::function<void(const HintButtonLook&)> ShowHintButton = [](const HintButtonLook&) {};
    std::function<void(int stars)> ShowStarCount = [](int) {};

    // The background music.
    std::function<bool()> IsMusicPlaying = [] { return false; };
    std::function<void()> PlayMusic = [] {};
    std::function<void()> StopMusic = [] {};

    // The device's locale country ("BR"), as the phone reports it.
    std::function<std::string()> DeviceCountry = [] { return std::string(); };

    // Analytics: the experiment arm drawn at the first start, and the Relax and
    // Master level starts and wins (`level` counts from 1).
    std::function<void(int levelFlag)> LevelFlagDrawn = [](int) {};
    std::function<void(int level, equalitys::GameMode, equalitys::Mode)> PuzzleEnter =
        [](int, equalitys::GameMode, equalitys::Mode) {};
    std::function<void(int level, equalitys::GameMode, equalitys::Mode)> PuzzleDone =
        [](int, equalitys::GameMode, equalitys::Mode) {};

    // A random index in [0, count); empty uses the game's own generator.
    std::function<int(int count)> RandomIndex;
};
