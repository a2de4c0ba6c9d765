#pragma once
// Every picture of the game, drawn from the look. Each drawing function adds
// its family of pictures to a catalogue; the maker writes the catalogue under
// assets/Resources/sprites/ and a manifest beside it, and the content tests
// compare a fresh catalogue with what is committed.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Look.h"
#include "tools/artgen/Svg.h"

namespace look {

struct Picture {
    std::string name;                // resource path under sprites/, no extension
    std::string svg;                 // the document, or empty for a PNG picture
    std::vector<unsigned char> png;  // the encoded PNG when there is no document
    int width = 0, height = 0;       // own size in sprite pixels
    std::array<int, 4> border{};     // 9-slice borders (left, bottom, right, top); zero = simple
    std::string theme;               // "light", "dark", or empty when one picture serves both
    std::string pair;                // the other theme's picture of a pair
    std::string tintRole;            // a white picture a template tints with this role colour
    // For a white picture whose colour comes from elsewhere (the board
    // palette, a particle system): the colours the contact sheet shows it in.
    std::array<Rgba, 2> preview{};
    bool hasPreview = false;
    void Preview(Rgba light, Rgba dark) {
        preview = {light, dark};
        hasPreview = true;
    }
    std::string note;  // what the game uses it for

    std::string FileName() const { return name + (svg.empty() ? ".png" : ".svg"); }
};

class Catalogue {
public:
    explicit Catalogue(const Look& look) : look_(look) {}
    const Look& look() const { return look_; }

    // One picture for both themes.
    Picture& Add(const std::string& name, const Svg& svg, const std::string& note);
    // A light picture `name` and its dark partner `name_Dark`, drawn per theme;
    // both are returned (valid until the next picture is added).
    std::array<Picture*, 2> AddPair(const std::string& name, const std::string& note,
                                    const std::function<Svg(Theme)>& draw);
    // A PNG picture (where a document cannot serve, such as text in many scripts).
    Picture& AddPng(const std::string& name, std::vector<unsigned char> png, int w, int h,
                    const std::string& note);

    const std::vector<Picture>& pictures() const { return pictures_; }

    // The manifest: every picture with its file, size, borders, theme and use.
    std::string ManifestJson() const;

private:
    const Look& look_;
    std::vector<Picture> pictures_;
};

// The families of pictures.
void DrawBoard(Catalogue& c);  // cells per shape, frames, shadows, glow, pause, hand, hint badges
void DrawButtons(
    Catalogue& c);  // in-game buttons, tabs, blue and white buttons, settings and theme icons
void DrawRewards(Catalogue& c);      // coins, hearts, crowns, chests, gift, trophies
void DrawDaily(Catalogue& c);        // calendar day states, progress bars, tasks, decorations
void DrawDecorations(Catalogue& c);  // result screen, particles, window icon, panels
void DrawRate(Catalogue& c);         // the rating dialog's face in parts and its empty star
// Language badges: the language's own short name on a neutral badge (PNG,
// drawn with the Noto fonts); false with a reason when the fonts are missing.
bool DrawLanguages(Catalogue& c, std::string& error);

// Light rays from the centre of a square picture, fading outwards along `fade`.
Svg RayBurst(int size, int count, double halfDegrees,
             const std::vector<std::pair<double, Rgba>>& fade);

// Every family in order; false with a reason when one cannot be drawn.
bool DrawEverything(Catalogue& c, std::string& error);

}  // namespace look
