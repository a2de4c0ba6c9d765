/*
 * Stores a label's string and style, measures it and lets modifiers edit its glyph quads. The
 * setters store a value and, if it differs from the old one, call SetMeshDirty, which raises the
 * mesh version, drops the layout snapshot and reports the change. PreferredSize asks the one
 * measurer shared by all texts, or falls back to a rough estimate while none is installed.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

Text::Measurer& InstalledMeasurer() {
    // A static inside a function is built on first use, so a measurer can be installed even during
    // static initialisation.
    static Text::Measurer m;
    return m;
}

// Rough measure used until a renderer installs one: each code point half a
// font size wide, wrapped greedily by characters.
Vec2 EstimateSize(const Text& t, float wrapWidth) {
    float charWidth = t.fontSize() * 0.5f;
    float lineHeight = t.fontSize() * t.lineSpacing();
    float widest = 0, width = 0;
    int lines = t.text().empty() ? 0 : 1;
    for (size_t i = 0; i < t.text().size(); ++i) {
        unsigned char c = static_cast<unsigned char>(t.text()[i]);
        if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        // The width > 0 test keeps a character wider than wrapWidth from leaving an empty line
        // before it.
        if (wrapWidth > 0 && width + charWidth > wrapWidth && width > 0) {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        }
        width += charWidth;
    }
    widest = std::max(widest, width);
    return {widest, lines * lineHeight};
}

// Tells the setters whether anything changed, so setting the same value again costs no rebuild or
// new layout.
template <typename T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

Vec2 AnchorFractions(TextAnchor a) {
    // Relies on the anchors being numbered row by row from the top, three to a row. Index 5 is
    // column 2 of row 1, giving {1, 0.5}: right edge, half way up.
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

void Text::SetText(std::string s) {
    if (Assign(text_, std::move(s))) SetMeshDirty();
}
void Text::SetFont(std::string name) {
    if (Assign(font_, std::move(name))) SetMeshDirty();
}
void Text::SetFontStyle(FontStyle s) {
    if (Assign(fontStyle_, s)) SetMeshDirty();
}
void Text::SetFontSize(int size) {
    if (Assign(fontSize_, std::max(size, 0))) SetMeshDirty();
}
void Text::SetAlignment(TextAnchor a) {
    if (Assign(alignment_, a)) SetMeshDirty();
}
void Text::SetLineSpacing(float s) {
    if (Assign(lineSpacing_, s)) SetMeshDirty();
}
void Text::SetHorizontalOverflow(HorizontalOverflow o) {
    if (Assign(hOverflow_, o)) SetMeshDirty();
}
void Text::SetVerticalOverflow(VerticalOverflow o) {
    if (Assign(vOverflow_, o)) SetMeshDirty();
}
void Text::SetBestFit(bool on) {
    if (Assign(bestFit_, on)) SetMeshDirty();
}
void Text::SetBestFitSizes(int minSize, int maxSize) {
    minSize = std::max(minSize, 0);
    // A maximum below the minimum is raised to it: 20 and 10 become 20 and 20.
    maxSize = std::max(maxSize, minSize);
    if (minSize == bestFitMin_ && maxSize == bestFitMax_) return;
    bestFitMin_ = minSize;
    bestFitMax_ = maxSize;
    SetMeshDirty();
}

void Text::SetShrinkToFit(bool on) {
    if (Assign(shrinkToFit_, on)) SetMeshDirty();
}
void Text::SetMinFontSize(int size) {
    if (Assign(minFontSize_, std::max(size, 1))) SetMeshDirty();
}

Vec2 Text::PreferredSize(float wrapWidth) const {
    auto& m = InstalledMeasurer();
    return m ? m(*this, wrapWidth) : EstimateSize(*this, wrapWidth);
}

void Text::SetMeasurer(Measurer m) {
    InstalledMeasurer() = std::move(m);
}

void Text::SetMeshDirty() {
    ++meshVersion_;
    LayoutSnapshot::Invalidate();  // its preferred size may have changed
    Changed();
}

void Text::SetMeshModifier(MeshModifierFn fn) {
    meshModifier_ = std::move(fn);
    SetMeshDirty();
}

void Text::ApplyMeshModifiers(std::vector<TextGlyphQuad>& quads) const {
    if (SceneObject* o = Object()) {
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            auto* m = dynamic_cast<TextMeshModifier*>(c);
            // Modifiers run in component order, each on the quads the one before left; disabled
            // ones and those awaiting destruction are skipped. The function set on the text itself
            // runs last.
            if (m && c->enabled() && !c->IsDestroyPending()) m->ModifyTextMesh(*this, quads);
        }
    }
    if (meshModifier_) meshModifier_(*this, quads);
}

void Text::ReadFields(const TemplateFields& f) {
    Graphic::ReadFields(f);
    SetText(f.Get("text", text_));
    SetFont(f.Get("font", font_));
    // Enums are read into a local copy first, so that the setter can still compare with the old
    // value and mark the mesh dirty when it differs.
    FontStyle style = fontStyle_;
    ReadEnum(f, "fontStyle", style,
             std::array<std::string_view, 4>{"Normal", "Bold", "Italic", "BoldItalic"});
    SetFontStyle(style);
    SetFontSize(f.Get("fontSize", fontSize_));
    TextAnchor a = alignment_;
    ReadEnum(f, "alignment", a, kAnchorNames);
    SetAlignment(a);
    SetLineSpacing(f.Get("lineSpacing", lineSpacing_));
    HorizontalOverflow h = hOverflow_;
    ReadEnum(f, "horizontalOverflow", h, std::array<std::string_view, 2>{"Wrap", "Overflow"});
    SetHorizontalOverflow(h);
    VerticalOverflow v = vOverflow_;
    ReadEnum(f, "verticalOverflow", v, std::array<std::string_view, 2>{"Truncate", "Overflow"});
    SetVerticalOverflow(v);
    SetBestFit(f.Get("bestFit", bestFit_));
    SetBestFitSizes(f.Get("bestFitMinSize", bestFitMin_), f.Get("bestFitMaxSize", bestFitMax_));
    SetShrinkToFit(f.Get("shrinkToFit", shrinkToFit_));
    SetMinFontSize(f.Get("minFontSize", minFontSize_));
}

}  // namespace engine
