#pragma once
// The game's sounds. Each one's clip is the resource "Audio/" followed by its
// name, so `Little_Button` plays Audio/Little_Button.

#include <array>
#include <string_view>

namespace AudioTypeDefine {

enum class eAudioType {
    BGM = 0,  // the background music, played looping on the music player
    Shake = 1,
    MoveTempF = 2,
    MoveTempS = 3,
    MoveTempT = 4,
    ButtonClick = 5,
    LineFinish = 6,
    Hint = 7,
    LaunchSalute = 8,
    Pop = 9,
    GameShowcase = 10,
    UnloadGift = 11,
    WrongOrLose = 12,
    Brush = 13,
    Win = 14,
    GiftOpen = 15,
    Shuffle = 16,
    Wrong = 17,
    dlg_open = 18,
    Sort = 19,
    Get = 20,
    Put = 21,
    DiamondChoose = 22,
    Right = 23,
    Little_Button = 24,
    New_Record = 25,
    Treasure_Get = 26,
    Coins = 27,
    Coins_Get = 28,
    lose = 29,
};

// How many sounds there are.
inline constexpr int kAudioTypeCount = 30;

// The name of a sound as its clip is named ("Little_Button"); empty for a
// value outside the list.
constexpr std::string_view AudioTypeName(eAudioType type) {
    constexpr std::array<std::string_view, kAudioTypeCount> names = {
        "BGM",           "Shake",      "MoveTempF",    "MoveTempS", "MoveTempT",     "ButtonClick",
        "LineFinish",    "Hint",       "LaunchSalute", "Pop",       "GameShowcase",  "UnloadGift",
        "WrongOrLose",   "Brush",      "Win",          "GiftOpen",  "Shuffle",       "Wrong",
        "dlg_open",      "Sort",       "Get",          "Put",       "DiamondChoose", "Right",
        "Little_Button", "New_Record", "Treasure_Get", "Coins",     "Coins_Get",     "lose",
    };
    int i = static_cast<int>(type);
    return i >= 0 && i < kAudioTypeCount ? names[static_cast<size_t>(i)] : std::string_view{};
}

}  // namespace AudioTypeDefine
