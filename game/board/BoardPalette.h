#pragma once
// The board's colours and pictures in one place. The colours come from the
// game's look file ("Look/Look.json", its "board" section) when it ships,
// else from the values built in here; either way every list is complete, so
// a file that lacks an entry or holds a bad one falls back entry by entry.
//
// The lists follow the in-game screen's palette: the two background lists of
// the board cells hold one entry per cell shape and theme, the other lists
// one entry per theme (0 light, 1 dark). `Colors` picks the set of one theme
// and cell shape, which the board manager paints with.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

// The colours the board paints with, for one theme and cell shape.
struct BoardColors {
    // Backgrounds of the four cell states.
    engine::Color PlayAreAlready;
    engine::Color PlayAreWait;
    engine::Color DigAreOrRight;
    engine::Color Wrong;
    // Frames: a fixed cell (blue for shape 0, yellow for the others), a
    // waiting blank (the half tones), a tile that is right, a wrong tile.
    engine::Color BlueFrame;
    engine::Color YelloFrame;
    engine::Color HalfBlueFrame;
    engine::Color HalfYelloFranme;
    engine::Color GreenFrame;
    engine::Color RedFrame;
    // Numbers: 0 a tile or a right cell, 1 a fixed or hinted number, 2 a wrong tile.
    std::array<engine::Color, 3> NumberColors;
    // The win sweep, the solved ripple's flash, the special caption and the normal caption.
    engine::Color BrushColor;
    engine::Color TestColor;
    engine::Color SpecialTextColor;
    engine::Color NoramlColor;
    // Behind the board.
    engine::Color Background;
    // The glow around the selected cell or tile (the look's accent text colour).
    engine::Color Glow;
};

// One sliced picture: its resource path under assets/Resources and the
// width of its unstretched border, in sprite pixels, on every side.
struct SlicedPicture {
    std::string path;
    float border = 0;
};

// The pictures of one cell shape.
struct BoardPictures {
    SlicedPicture Cell;
    SlicedPicture CoarseFrame;
    SlicedPicture ThinFrame;
    SlicedPicture Shadow;
    SlicedPicture Light;
};

class BoardPalette {
public:
    // The palette the game ships: the look file's when there is one, read once.
    static const BoardPalette& Shipped();
    // The built-in palette, with the entries of `board` (a look file's
    // "board" object) laid over it; bad entries are logged and skipped.
    static BoardPalette FromJson(const nlohmann::json& board);
    // The same with the theme roles of a whole look file (the glow is its accent text).
    static BoardPalette FromLook(const nlohmann::json& look);
    // The built-in palette alone.
    static BoardPalette BuiltIn();

    // How many cell shapes the palette offers.
    int ShapeCount() const { return static_cast<int>(playAreAlreadys_[0].size()); }
    // The colours of a theme and cell shape; a shape out of range takes the nearest.
    BoardColors Colors(bool dark, int shape) const;
    // The pictures of a cell shape (0 ... ShapeCount() - 1, clamped); the
    // borders are the picture list's ("sprites/Sprites") where it names them.
    const BoardPictures& Pictures(int shape) const;
    // The face of the numbers on cells and tiles, large or normal.
    const std::string& NumberFace(bool large) const { return numberFaces_[large ? 1 : 0]; }
    // The guide board's pointer hand.
    static std::string GuideHand() { return "sprites/Board/GuideHand"; }

private:
    // Takes the borders of the board's pictures from the picture list.
    void ReadBorders();
    // Works out the pictures of every shape once (a board asks for them per cell).
    void MakePictures();

    using ThemePair = std::array<engine::Color, 2>;
    // Per theme (0 light, 1 dark), one colour per shape.
    std::array<std::vector<engine::Color>, 2> playAreAlreadys_;
    std::array<std::vector<engine::Color>, 2> playAreWaits_;
    ThemePair blueFrames_{}, yelloFrames_{}, halfBlueFrames_{}, halfYelloFrames_{};
    ThemePair greenFrames_{}, redFrames_{}, digAreOrRights_{}, wrongs_{};
    std::array<std::array<engine::Color, 3>, 2> numberColors_{};
    ThemePair brushColors_{}, testColors_{}, specialTextColors_{}, noramlColors_{};
    ThemePair backgrounds_{};
    ThemePair glows_{};
    // Picture name ("Board/Cell1") -> its border, from the picture list.
    std::vector<std::pair<std::string, float>> borders_;
    // By shape.
    std::vector<BoardPictures> pictures_;
    // Normal, large.
    std::array<std::string, 2> numberFaces_{"NotoSans-Bold", "NotoSansDisplay-Bold"};
};
