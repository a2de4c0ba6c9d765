#pragma once
// Lays a string out in lines: splits it into runs that each use one font
// (fallback by script), wraps greedily where ICU's line breaker allows a
// break (Chinese and Japanese between characters but never before "。" or
// after "「", Thai between the words of its dictionary, Latin and Korean at
// spaces), and records where every character starts, so the renderer can
// draw each run from one cached texture and still give every character its
// own quad. A word wider than the whole line is cut between characters
// (never inside a Thai cluster), and said so; a text with more lines than
// its height holds ends its last line with an ellipsis. Distances are in the
// font's pixels, y down from the block's top.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"

namespace engine {

// What to lay out.
struct TextLayoutRequest {
    std::string_view text;
    std::string_view font;  // the text's font name (empty: Noto Sans)
    FontStyle style = FontStyle::Normal;
    int pixelSize = 40;
    float wrapWidth = 0;  // in pixels; <= 0 never wraps
    float lineSpacing = 1;
    // In pixels; > 0 keeps only the lines that fit (at least one), the last
    // of them ending in "…" when text was left out.
    float maxHeight = 0;
};

// A piece of one line drawn with one font: one texture when drawn.
struct TextSegment {
    FontFace face;
    Script script = Script::Latin;  // shapes the run
    std::string text;               // UTF-8, valid
    int line = 0;
    int firstChar = 0;         // index of its first code point in the whole string (an
                               // ellipsis takes the index of the first character it hides)
    float x = 0;               // left edge within the line
    float top = 0;             // top of the font's box, from the block's top
    float width = 0;           // as drawn
    float height = 0;          // the font's height
    std::vector<float> charX;  // left edge of each character, from x; one more at the end
};

// A laid-out text.
struct TextBlock {
    std::vector<TextSegment> segments;
    std::vector<float> lineWidths;
    float lineHeight = 0;  // baseline to baseline
    int pixelSize = 0;
    FontStyle style = FontStyle::Normal;
    bool wordsCut = false;  // a word wider than the line had to be cut
    bool ellipsis = false;  // lines were left out (maxHeight)
    // The widest line and the height of all lines.
    Vec2 Size() const;
};

// The ISO 15924 tag HarfBuzz shapes a script with ("Latn", "Hani", "Thai").
const char* ScriptTag(Script script);

// Lays `request` out; the result is shared from a cache, so unchanged texts
// cost one lookup. Without fonts, the block is empty.
std::shared_ptr<const TextBlock> LayoutText(const TextLayoutRequest& request);
// Drops every cached layout (fonts changed, tests).
void ClearTextLayouts();

// Where each character's quad came from: its segment, and the slice of the
// segment's texture it shows (0..1 across the texture's width).
struct GlyphSource {
    int segment = 0;
    float u0 = 0, u1 = 1;
};

// The character quads of `block` placed in a text's rectangle (local space,
// y up, canvas units): `unitsPerPixel` turns font pixels into canvas units,
// `alignment` places the lines, `truncate` drops lines below the rectangle.
void PlaceGlyphs(const TextBlock& block, const Rect& rect, TextAnchor alignment,
                 float unitsPerPixel, bool truncate, const Color& color,
                 std::vector<TextGlyphQuad>& quads, std::vector<GlyphSource>& sources);

// The font size a best-fit text draws at: the largest in [min, max] whose
// layout fits `box` (canvas units) without cutting a word, or min when none
// fits.
int BestFitSize(const Text& text, Vec2 box);
// The font size `text` draws at in `box`: BestFitSize for a best-fit text;
// for a shrink-to-fit one its own size when that fits, else the largest
// smaller one down to its minimum; otherwise its font size.
int FittedSize(const Text& text, Vec2 box);

// Makes Text::PreferredSize measure with the real fonts.
void InstallTextMeasurer();

}  // namespace engine
