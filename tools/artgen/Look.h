#pragma once
// The game's look as the file "Look/Look.json" holds it: the role colours of
// both themes, the board palette, type, radii and spacing. The picture maker
// draws from it and the content tests hold it to its promises. Pure: no SDL.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace look {

// An sRGB colour with alpha, 0..255 per channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Rgba&) const = default;
};

// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Rgba> ParseHex(const std::string& text);
// "#RRGGBB", with "AA" appended only when not opaque.
std::string ToHex(Rgba c);
// Mixes two colours: t = 0 gives a, 1 gives b (alpha too).
Rgba Mix(Rgba a, Rgba b, double t);
// The colour with another alpha (0..1).
Rgba WithAlpha(Rgba c, double alpha);

enum class Theme { Light, Dark };
inline constexpr std::array<Theme, 2> kThemes{Theme::Light, Theme::Dark};
inline const char* ThemeName(Theme t) {
    return t == Theme::Light ? "light" : "dark";
}

// One cell shape of the theme popup's square styles.
struct CellShape {
    std::string name;
    int radius = 0;  // corner radius in sprite pixels of a 128-pixel cell
};

struct Look {
    // Role name -> colour, per theme.
    std::map<std::string, Rgba> light, dark;
    // Text role -> the background roles it is drawn on.
    std::map<std::string, std::vector<std::string>> textOn;
    // The board lists by their names in the in-game screen.
    std::map<std::string, std::vector<Rgba>> board;
    std::vector<CellShape> shapes;
    int defaultShape = 1;
    std::map<std::string, int> radii, spacing, sizes, icons;

    const std::map<std::string, Rgba>& Roles(Theme t) const {
        return t == Theme::Light ? light : dark;
    }
    // A role colour of a theme; magenta (and a note on stderr) when the role is missing,
    // so a typo shows on the contact sheet instead of crashing the maker.
    Rgba Role(Theme t, const std::string& role) const;
    // Entry `index` of a board list; magenta when out of range.
    Rgba Board(const std::string& list, size_t index) const;
    // Entry of a theme list (entry 0 light, 1 dark).
    Rgba Board(const std::string& list, Theme t) const {
        return Board(list, t == Theme::Light ? 0 : 1);
    }
    int Radius(const std::string& name) const;
};

// Reads the look from JSON text; the reason in `error` when it cannot.
std::optional<Look> ParseLook(const std::string& json, std::string& error);
// Reads "Look/Look.json" under the given resources folder.
std::optional<Look> LoadLook(const std::string& resourcesDir, std::string& error);

}  // namespace look
