#pragma once
// A text on the canvas: the string, its font, size, colour, alignment in its
// rectangle, line spacing, wrapping and best fit. Shaping and drawing are the
// renderer's; this holds what to draw. The text's lower-left offset that the
// game nudges (the division sign) is its rect's offsetMin.
//
// Text effects (a curve, letter spacing) are mesh modifiers: whenever the
// renderer builds the text's glyph quads it passes them through every enabled
// TextMeshModifier component on the same object, in component order, and then
// through the text's own modifier callback.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TemplateFields.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Where a text (or a layout's children) sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// The horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom,
// 0.5 middle, 1 top) fractions of an anchor.
Vec2 AnchorFractions(TextAnchor a);

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
// What happens to a line wider than the rectangle: wrap onto the next line,
// or run past the edge.
enum class HorizontalOverflow { Wrap, Overflow };
// What happens to lines below the rectangle: cut off, or drawn anyway.
enum class VerticalOverflow { Truncate, Overflow };

// One character's quad as the renderer builds it, in the text's local space
// (canvas units, origin at the rect's pivot). Modifiers may move the corners
// and change their colours.
struct TextGlyphQuad {
    int charIndex = 0;  // index of the character (code point) in the string
    int line = 0;       // line number, from 0 at the top
    // lower-left, upper-left, upper-right, lower-right
    std::array<Vec2, 4> corners{};
    std::array<Color, 4> colors{};
};

class Text;

// A component that reshapes a text's glyphs (put it on the text's object).
class TextMeshModifier {
public:
    virtual ~TextMeshModifier() = default;
    // Called on every rebuild of the text's glyph quads.
    virtual void ModifyTextMesh(const Text& text, std::vector<TextGlyphQuad>& quads) = 0;
};

class Text : public Graphic {
public:
    // Measures a text's laid-out size in canvas units, wrapping at `wrapWidth`
    // (<= 0: no wrapping). The renderer installs the real one (font metrics).
    using Measurer = std::function<Vec2(const Text&, float wrapWidth)>;
    using MeshModifierFn = std::function<void(const Text&, std::vector<TextGlyphQuad>&)>;

    const std::string& text() const { return text_; }
    void SetText(std::string s);

    // A font by name ("NotoSans", or a resource path); empty = the default font.
    // Characters the font lacks fall back by script (the renderer's job).
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    // Size in canvas units (the height of a line before line spacing).
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);

    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // Line height as a multiple of the font's (1 = the font's own).
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);

    HorizontalOverflow horizontalOverflow() const { return hOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o);
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o);

    // Best fit: the renderer shrinks the size (down to the minimum, never
    // above the maximum) until the text fits its rectangle.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on);
    int bestFitMinSize() const { return bestFitMin_; }
    int bestFitMaxSize() const { return bestFitMax_; }
    void SetBestFitSizes(int minSize, int maxSize);

    // Shrink to fit: the text draws at its font size when it fits its
    // rectangle, else at the largest smaller size that fits without cutting
    // a word, down to minFontSize; below that, a text that still does not fit
    // ends its last line with an ellipsis. Template fields "shrinkToFit" and
    // "minFontSize".
    bool shrinkToFit() const { return shrinkToFit_; }
    void SetShrinkToFit(bool on);
    int minFontSize() const { return minFontSize_; }
    void SetMinFontSize(int size);

    // The size the text wants, in canvas units, wrapped at `wrapWidth` (<= 0: unwrapped).
    Vec2 PreferredSize(float wrapWidth = 0) const;
    static void SetMeasurer(Measurer m);

    // Changes each time the glyphs must be rebuilt (text, font, size,
    // alignment, spacing, overflow, or a modifier said so).
    unsigned meshVersion() const { return meshVersion_; }
    // A modifier whose parameters changed asks for a rebuild with this.
    void SetMeshDirty();
    // An extra modifier run after the modifier components (empty to clear).
    void SetMeshModifier(MeshModifierFn fn);
    // Runs every enabled modifier component on this object, then the callback.
    void ApplyMeshModifiers(std::vector<TextGlyphQuad>& quads) const;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

private:
    std::string text_;
    std::string font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
    HorizontalOverflow hOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    bool shrinkToFit_ = false;
    int minFontSize_ = 10;
    unsigned meshVersion_ = 0;
    MeshModifierFn meshModifier_;
};

}  // namespace engine
