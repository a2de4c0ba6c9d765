#pragma once
// The four choices of the theme popup, kept in "Theme.json" as integers under
// their field names and written by the player record's full save. The states
// the board uses (dark theme, large numbers) live with their owners; these
// are the popup's toggle positions.

#include <string_view>

#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"

class ThemeMgr : public SingletonBase<ThemeMgr> {
public:
    static constexpr std::string_view kFile = "Theme.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";

    // 0 light theme, 1 dark theme.
    int ThemeToggleIdx = 0;
    // 0 large board numbers, 1 normal.
    int FontToggleIdx = 0;
    // The style of the board's filled cells, 0 to 2.
    int SquaresToggleIdx = 1;
    // The division sign on the board, 0 to 2.
    int DivTypeTogglesIdx = 0;

    // Raised by the theme popup once it has stored a new choice, so an open
    // board follows at once (the theme itself travels as "UpdateTheme").
    Signal<int> SquaresChanged;  // the cell shape, 0 to 2
    Signal<bool> FontChanged;    // large board numbers on
    Signal<int> DivTypeChanged;  // the division sign, 0 to 2

    // Reads the four fields from "Theme.json" (`IsNew`) or the legacy save
    // file. An absent field, or one outside its range, takes its default.
    void Initialized(bool IsNew);
    // Writes the four fields to "Theme.json".
    void Save();

private:
    friend class SingletonBase<ThemeMgr>;
    ThemeMgr() = default;
};
