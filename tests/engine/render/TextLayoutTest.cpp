/*
 * Tests text from font choice to pixels. The first tests call the font library and the layout
 * directly and look at segments, line widths and glyph quads; a later group draws Text components
 * on the fixture's canvas and counts lit pixels. A layout is a list of segments, each with one
 * font face and a line number, beside a list of line widths, and the helpers here rebuild the
 * lines from the two. The tests need the Noto fonts to be installed, since they expect their file
 * names.
 */
#include "engine/render/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

// Uses at(), so a layout with fewer segments than expected raises an exception, which fails the
// test, instead of reading past the end.
std::string FontFileOf(const TextBlock& block, int segment) {
    return block.segments.at(segment).face.file;
}

TEST(TextLayoutTest, EachScriptFindsAFontWithItsGlyphs) {
    struct Case {
        const char* text;
        const char* fontFile;  // the part of the file name expected
    };
    const Case cases[] = {
        {"Level 12", "NotoSans-Regular"}, {"Ελληνικά", "NotoSans-Regular"},
        {"Уровень", "NotoSans-Regular"},  {"每日挑战", "NotoSansCJK"},
        {"デイリー", "NotoSansCJK"},      {"레벨", "NotoSansCJK"},
        {"ระดับ", "NotoSansThai"},         {"स्तर १२", "NotoSansDevanagari"},
    };
    FontLibrary& fonts = FontLibrary::Get();
    ASSERT_TRUE(fonts.Available());
    for (const Case& c : cases) {
        auto block = LayoutText({c.text, "", FontStyle::Normal, 32, 0, 1});
        // One segment means that one font serves the whole text, including spaces and digits. It
        // also makes segment 0 enough for the checks below.
        ASSERT_EQ(block->segments.size(), 1u) << c.text;
        EXPECT_THAT(FontFileOf(*block, 0), ::testing::HasSubstr(c.fontFile)) << c.text;
        TTF_Font* font = fonts.Open(block->segments[0].face, 32);
        // A matching file name doesn't prove that the glyphs exist, so every code point is looked
        // up in the opened font.
        for (const CodePoint& cp : DecodeUtf8(c.text))
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp.value)) << c.text << " U+" << cp.value;
        EXPECT_GT(block->Size().x, 0) << c.text;
    }
}

TEST(TextLayoutTest, NotoFamiliesResolveByNameWithTheirWeight) {
    struct Case {
        const char* name;
        FontStyle style;
        const char* file;  // the font file expected
    };
    // A name may spell its weight with a hyphen or with spaces. A weight in the name stands
    // against the style passed in: "Noto Sans Display Bold" asked for as italic still gives the
    // bold file.
    const Case cases[] = {
        {"", FontStyle::Normal, "NotoSans-Regular.ttf"},
        {"NotoSans", FontStyle::Bold, "NotoSans-Bold.ttf"},
        {"NotoSans-Bold", FontStyle::Normal, "NotoSans-Bold.ttf"},
        {"Noto Sans Bold", FontStyle::Normal, "NotoSans-Bold.ttf"},
        {"NotoSansDisplay", FontStyle::Normal, "NotoSansDisplay-Regular.ttf"},
        {"NotoSansDisplay-Bold", FontStyle::Normal, "NotoSansDisplay-Bold.ttf"},
        {"Noto Sans Display Bold", FontStyle::Italic, "NotoSansDisplay-Bold.ttf"},
        {"NotoSansDisplay-BoldItalic", FontStyle::Normal, "NotoSansDisplay-BoldItalic.ttf"},
        {"NotoSansThai", FontStyle::Bold, "NotoSansThai-Bold.ttf"},
        // Not an installed Noto family, or not a plain name: Noto Sans in the asked style.
        {"NotoSansNoSuchFamily", FontStyle::Bold, "NotoSans-Bold.ttf"},
        {"Noto/../../etc/passwd", FontStyle::Normal, "NotoSans-Regular.ttf"},
    };
    FontLibrary& fonts = FontLibrary::Get();
    for (const Case& c : cases) {
        FontFace face = fonts.PrimaryFace(c.name, c.style);
        // Only the file name is compared, as the font folder differs between systems.
        EXPECT_EQ(std::filesystem::path(face.file).filename(), c.file) << c.name;
        EXPECT_NE(fonts.Open(face, 24), nullptr) << c.name;
    }
}

// With digits of equal width, a number keeps its width when one digit replaces another.
TEST(TextLayoutTest, BoardNumberFacesHaveTabularDigits) {
    FontLibrary& fonts = FontLibrary::Get();
    for (const char* name : {"NotoSansDisplay-Bold", "NotoSans-Bold"}) {
        TTF_Font* font = fonts.Open(fonts.PrimaryFace(name, FontStyle::Normal), 64);
        ASSERT_NE(font, nullptr) << name;
        std::set<int> advances;
        for (uint32_t digit = '0'; digit <= '9'; ++digit) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            ASSERT_EQ(TTF_GlyphMetrics32(font, digit, &minX, &maxX, &minY, &maxY, &advance), 0);
            // The set keeps each distinct advance once, so ten equal digits leave a single entry.
            advances.insert(advance);
        }
        EXPECT_EQ(advances.size(), 1u) << name << " digits differ in width";
    }
}

TEST(TextLayoutTest, MixedScriptsSplitIntoRunsAndNeutralsStayInTheirRun) {
    auto block = LayoutText({"Level: ระดับ ที่ดี", "", FontStyle::Normal, 32, 0, 1});
    ASSERT_EQ(block->segments.size(), 2u);
    // The colon and the space stay with the Latin run before them, and the space between the two
    // Thai words doesn't start a new run.
    EXPECT_EQ(block->segments[0].text, "Level: ");
    EXPECT_EQ(block->segments[1].text, "ระดับ ที่ดี");
    EXPECT_THAT(FontFileOf(*block, 1), ::testing::HasSubstr("Thai"));
    // The second run starts exactly where the first one ends, with no gap or overlap.
    EXPECT_FLOAT_EQ(block->segments[1].x, block->segments[0].width);
    // Bold asks for the bold faces of every script.
    auto bold = LayoutText({"Go 每日", "", FontStyle::Bold, 32, 0, 1});
    EXPECT_THAT(FontFileOf(*bold, 0), ::testing::HasSubstr("NotoSans-Bold"));
    EXPECT_THAT(FontFileOf(*bold, 1), ::testing::HasSubstr("CJK-Bold"));
}

TEST(TextLayoutTest, WrapsAtSpacesOrBetweenCjkCharactersAndAtNewlines) {
    struct Case {
        const char* text;
        float wrapEm;                    // wrap width in font sizes; 0 never wraps
        std::vector<std::string> lines;  // empty: cut somewhere, nothing lost
    };
    // At size 40, a wrap of 4.2 is 168 units: four full-width characters take 160, and a fifth
    // would need 200. At a wrapped space the space belongs to neither line, so "one two" has none
    // at its end.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 4.5f, {"one two", "three"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 0, {"one", "", "two"}},
        {"abcdefghijklmnop", 3, {}},  // no space: cut where the glyphs run out
        {"每日挑战每日挑战", 4.2f, {"每日挑战", "每日挑战"}},
    };
    for (const Case& c : cases) {
        auto block = LayoutText({c.text, "", FontStyle::Normal, 40, c.wrapEm * 40, 1});
        // Sized by the line widths and not by the segments, so the empty line in "one\n\ntwo"
        // still gets its entry.
        std::vector<std::string> lines(block->lineWidths.size());
        for (const TextSegment& s : block->segments) lines.at(s.line) += s.text;
        if (c.lines.empty()) {
            EXPECT_GT(lines.size(), 1u);
            std::string joined;
            for (auto& l : lines) joined += l;
            // A cut inside a word may fall anywhere, but the lines joined together must give back
            // the text without an added hyphen or a lost letter.
            EXPECT_EQ(joined, c.text);
        } else {
            EXPECT_EQ(lines, c.lines) << c.text;
        }
        if (c.wrapEm > 0) {
            // Half a unit of slack allows for rounding in the measured widths.
            for (float w : block->lineWidths) EXPECT_LE(w, c.wrapEm * 40 + 0.5f) << c.text;
        }
    }
}

// Rebuilds the text of each line by appending its segments in order. A line without segments comes
// out as an empty string, and a segment whose line has no width entry raises an exception.
std::vector<std::string> LinesOf(const TextBlock& block) {
    std::vector<std::string> lines(block.lineWidths.size());
    for (const TextSegment& s : block.segments) lines.at(s.line) += s.text;
    return lines;
}

// Each text is too long for its wrap width, so it has to break somewhere; the checks are about
// where. The exact lines aren't fixed, only the rules they must keep, so small changes in glyph
// widths don't fail the test.
TEST(TextLayoutTest, EachScriptBreaksWhereItsWritingAllows) {
    struct Case {
        const char* what;
        const char* text;
        float wrapEm;
        // No line may start with these (as UTF-8 prefixes); none may end with `noEnd`.
        std::vector<std::string> noStart;
        std::string noEnd;
        int minLines;
    };
    const Case cases[] = {
        {"Japanese keeps 。 and small kana off a line's start",
         "現在視聴できる動画がありません。しばらくしてからもう一度お試しください。",
         16.2f,
         {"。", "、", "ー", "ぁ", "ゃ", "ょ"},
         "「",
         2},
        {"Chinese keeps ， off a line's start",
         "暂时没有可观看的视频，请稍后再试。",
         9.3f,
         {"，", "。"},
         "",
         2},
        {"Thai wraps between dictionary words",
         "ขณะนี้ยังไม่มีวิดีโอโปรดลองอีกครั้งภายหลัง",
         8,
         {"\u0E31", "ั", "ิ", "ี", "ุ", "่", "้", "ะ", "า"},
         "",
         2},
        {"Korean wraps only at spaces", "지금은 볼 수 있는 동영상이 없습니다", 7, {}, "", 2},
    };
    for (const Case& c : cases) {
        auto block = LayoutText({c.text, "", FontStyle::Normal, 40, c.wrapEm * 40, 1});
        std::vector<std::string> lines = LinesOf(*block);
        EXPECT_GE(static_cast<int>(lines.size()), c.minLines) << c.what;
        // Says that every break was found at a permitted place, without splitting a word to make
        // it fit.
        EXPECT_FALSE(block->wordsCut) << c.what;
        for (float w : block->lineWidths) EXPECT_LE(w, c.wrapEm * 40 + 0.5f) << c.what;
        for (const std::string& line : lines) {
            for (const std::string& bad : c.noStart)
                EXPECT_FALSE(line.starts_with(bad)) << c.what << ": " << line;
            if (!c.noEnd.empty()) {
                EXPECT_FALSE(line.ends_with(c.noEnd)) << c.what;
            }
        }
        // The label itself switches this check on, so a case renamed to start otherwise would skip
        // it.
        if (std::string(c.what).starts_with("Thai")) {
            // Lines end only between the words of the sentence.
            std::set<size_t> ends{0};
            // Collects the byte offset after each word. Thai letters take three bytes in UTF-8, so
            // the first word, with six code points, ends at 18 and the second, with three, at 27.
            size_t at = 0;
            for (const char* word :
                 {"ขณะนี้", "ยัง", "ไม่", "มี", "วิดีโอ", "โปรด", "ลอง", "อีก", "ครั้ง", "ภายหลัง"})
                ends.insert(at += std::string(word).size());
            // Adding up line lengths gives offsets in the text only because this sentence has no
            // spaces that a line break could drop.
            size_t offset = 0;
            for (const std::string& line : lines)
                EXPECT_TRUE(ends.count(offset += line.size())) << "cut inside a word: " << line;
        }
        if (std::string(c.what).starts_with("Korean")) {
            // Every line is made of whole words of the text.
            std::string text = c.text;
            // The added spaces let the first and last words match like the others. A line cut
            // inside a word finds no space at that place in the text, so the search fails.
            for (const std::string& line : lines)
                EXPECT_NE((" " + text + " ").find(" " + line + " "), std::string::npos) << line;
        }
    }
}

TEST(TextLayoutTest, WhatDoesNotFitEndsInAnEllipsis) {
    const char* text = "one two three four five six seven eight nine ten";
    auto full = LayoutText({text, "", FontStyle::Normal, 40, 300, 1});
    // The full text must need more than two lines, or the height limit below would have nothing to
    // cut.
    ASSERT_GT(full->lineWidths.size(), 2u);
    EXPECT_FALSE(full->ellipsis);
    // The last value limits the height. Room for 2.5 lines gives two, as a line that fits only in
    // part is dropped.
    auto cut = LayoutText({text, "", FontStyle::Normal, 40, 300, 1, full->lineHeight * 2.5f});
    ASSERT_EQ(cut->lineWidths.size(), 2u);
    EXPECT_TRUE(cut->ellipsis);
    std::vector<std::string> lines = LinesOf(*cut);
    EXPECT_TRUE(lines[1].ends_with("…")) << lines[1];
    // The ellipsis counts towards the width, so the last line has to give up characters to make
    // room for it.
    EXPECT_LE(cut->lineWidths[1], 300.5f);
    // Even one line's height keeps one line.
    auto tiny = LayoutText({text, "", FontStyle::Normal, 40, 300, 1, 5});
    EXPECT_EQ(tiny->lineWidths.size(), 1u);
    EXPECT_TRUE(LinesOf(*tiny)[0].ends_with("…"));
    // A text that fits keeps every character.
    auto fits = LayoutText({"one two", "", FontStyle::Normal, 40, 300, 1, 200});
    EXPECT_FALSE(fits->ellipsis);
    EXPECT_EQ(LinesOf(*fits), std::vector<std::string>{"one two"});
}

TEST(TextLayoutTest, GlyphQuadsFollowTheAlignment) {
    auto block = LayoutText({"ab\nabcd", "", FontStyle::Normal, 40, 0, 1});
    const Rect rect{-200, -100, 400, 200};
    struct Case {
        TextAnchor anchor;
        float firstLineLeft;  // of the first line's first character
        float topOfText;
    };
    float w0 = block->lineWidths[0], h = block->Size().y;
    // The rectangle spans x -200 to 200 and y -100 to 100, with y up. Lower right therefore puts
    // the first line's left edge at 200 - w0 and the top of the text one text height above -100.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -200, 100},
        {TextAnchor::MiddleCenter, -w0 / 2, h / 2},
        {TextAnchor::LowerRight, 200 - w0, -100 + h},
    };
    std::vector<TextGlyphQuad> quads;
    std::vector<GlyphSource> sources;
    for (const Case& c : cases) {
        // The same two vectors are passed in each time, so the size check below also shows that
        // old quads are replaced and not added to.
        PlaceGlyphs(*block, rect, c.anchor, 1, false, Color::White(), quads, sources);
        ASSERT_EQ(quads.size(), 6u);  // one per character, none for the newline
        EXPECT_NEAR(quads[0].corners[0].x, c.firstLineLeft, 0.5f);
        // A quad's upper edge lies below the top of the text by the segment's own `top`, which is
        // added back before comparing.
        float top = quads[0].corners[1].y + block->segments[0].top;
        EXPECT_NEAR(top, c.topOfText, 0.5f);
        EXPECT_EQ(quads[2].line, 1);
        // The index counts characters of the text with the newline included: a is 0, b is 1, the
        // newline 2, and the second line starts at 3.
        EXPECT_EQ(quads[2].charIndex, 3);
        EXPECT_LT(quads[2].corners[0].y, quads[0].corners[0].y);  // second line below
    }
    // Truncated to one line's height, the second line goes.
    PlaceGlyphs(*block, {0, 0, 400, block->lineHeight * 1.5f}, TextAnchor::UpperLeft, 1, true,
                Color::White(), quads, sources);
    // Room for 1.5 lines keeps only the first, and its two characters leave two quads.
    EXPECT_EQ(quads.size(), 2u);
}

// Runs without the fixture, so it resets the engine itself on both sides. The measurer is
// installed first because PreferredSize is expected to give laid-out sizes.
TEST(TextLayoutTest, MeasurerReportsTheLaidOutSize) {
    InstallTextMeasurer();
    Engine::ResetForTests();
    Text* text = CreateObject("Label")->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Hello");
    Vec2 one = text->PreferredSize();
    text->SetText("Hello\nHello");
    Vec2 two = text->PreferredSize();
    EXPECT_GT(one.x, 40);
    // The width is that of the widest line, so a second equal line adds height only.
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, one.y * 2);
    text->SetText("Hello Hello");
    // Five units more than one "Hello" is too narrow for two, so the text breaks at the space.
    EXPECT_FLOAT_EQ(text->PreferredSize(one.x + 5).y, two.y);  // wrapped onto two lines
    Engine::ResetForTests();
}

using TextRenderTest = RenderFixture;

// How many pixels in a canvas rectangle are lit.
int Ink(const OffscreenTarget& target, Rect canvasRect) {
    // Goes the opposite way to At, from pixels to canvas units: pixel (135, 240) becomes (0, 0)
    // and pixel (0, 0) becomes (-540, 960). Only red above 0.3 counts, which leaves out the
    // faintest edge pixels and means that the text must have a good share of red.
    int lit = 0;
    for (int y = 0; y < RenderFixture::kH; ++y)
        for (int x = 0; x < RenderFixture::kW; ++x) {
            Vec2 c{(x - RenderFixture::kW / 2.0f) * 4, (RenderFixture::kH / 2.0f - y) * 4};
            if (canvasRect.Contains(c) && target.PixelAt(x, y).r > 0.3f) ++lit;
        }
    return lit;
}

TEST_F(TextRenderTest, TextsOfEveryScriptLeaveInk) {
    Text* text = Box("Label", canvasObject, {0, 0}, {1000, 400})->AddComponent<Text>();
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    for (const char* sample : {"Numgrid 42", "每日挑战", "ระดับ", "Уровень", "स्तर"}) {
        text->SetText(sample);
        Draw();
        EXPECT_GT(Ink(target, {-500, -200, 1000, 400}), 30) << sample;
        // The strip from y = 300 to 900 lies clear above the label, which ends at 200, so ink
        // there would mean misplaced glyphs.
        EXPECT_EQ(Ink(target, {-540, 300, 1080, 600}), 0) << sample;
    }
}

TEST_F(TextRenderTest, MeshModifiersMoveEachCharacter) {
    Text* text = Box("Label", canvasObject, {0, 0}, {1000, 300})->AddComponent<Text>();
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText("HI");
    Draw();
    ASSERT_GT(Ink(target, {-500, -150, 1000, 300}), 30);
    int seen = 0;
    // The modifier changes the quads in place during Draw. It holds `seen` by reference, so the
    // text must not be drawn after this test body ends.
    text->SetMeshModifier([&](const Text&, std::vector<TextGlyphQuad>& quads) {
        seen = static_cast<int>(quads.size());
        for (auto& q : quads)
            for (Vec2& p : q.corners) p.y += 600;
    });
    Draw();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(Ink(target, {-500, -150, 1000, 300}), 0);
    // Moved up by 600, the label's range of -150 to 150 becomes 450 to 750, the strip counted
    // here.
    EXPECT_GT(Ink(target, {-500, 450, 1000, 300}), 30);
}

// The text's own font size is the upper limit and the minimum size the lower one; the fitted size
// stays between them.
TEST_F(TextRenderTest, ShrinkToFitKeepsItsSizeWhenItFitsAndShrinksWhenNot) {
    Text* text = Box("Label", canvasObject, {0, 0}, {600, 120})->AddComponent<Text>();
    text->SetFontSize(46);
    text->SetShrinkToFit(true);
    text->SetMinFontSize(20);
    text->SetText("Short");
    EXPECT_EQ(FittedSize(*text, {600, 120}), 46) << "never grows";
    text->SetText("Gerade ist kein Video verfügbar. Bitte versuche es später erneut.");
    int size = FittedSize(*text, {600, 120});
    EXPECT_LT(size, 46);
    EXPECT_GE(size, 20);
    // Laying the text out again at the returned size checks the fit independently: it must stay
    // within 120 units of height without splitting a word.
    auto block = LayoutText({text->text(), "", FontStyle::Normal, size, 600, 1});
    EXPECT_LE(block->Size().y, 120.5f);
    EXPECT_FALSE(block->wordsCut);
    text->SetText(std::string(400, 'x'));  // nothing fits: the minimum, and an ellipsis when drawn
    // A single 400-letter word fits at no permitted size, so the minimum comes back although the
    // text still overflows.
    EXPECT_EQ(FittedSize(*text, {600, 120}), 20);
    text->SetShrinkToFit(false);
    EXPECT_EQ(FittedSize(*text, {600, 120}), 46);
}

// The corner's curve is centred at (-280, 80) with radius 120. The point (-396, 196) is about 164
// away and must be cut, while (-300, 150) is about 73 away and must stay.
TEST_F(TextRenderTest, RoundedImagesLeaveTheirCornersOut) {
    Image* image = ImageBox(canvasObject, {0, 0}, {800, 400}, Color::White());
    image->SetCornerRadius(120);
    Draw();
    EXPECT_GT(At({0, 0}).r, 0.99f);
    EXPECT_GT(At({-390, 0}).r, 0.99f) << "the edges stay straight";
    EXPECT_LT(At({-396, 196}).r, 0.01f) << "the corner is cut";
    EXPECT_GT(At({-300, 150}).r, 0.99f) << "inside the curve";
    // A radius of zero must bring the square corner back.
    image->SetCornerRadius(0);
    Draw();
    EXPECT_GT(At({-396, 196}).r, 0.99f);
}

TEST_F(TextRenderTest, BestFitShrinksUntilTheTextFits) {
    Text* text = Box("Label", canvasObject, {0, 0}, {300, 100})->AddComponent<Text>();
    text->SetText("A rather long title");
    text->SetBestFit(true);
    text->SetBestFitSizes(10, 80);
    int size = BestFitSize(*text, {300, 100});
    // Strictly below the maximum, which also keeps size + 1 below within the permitted range.
    EXPECT_LT(size, 80);
    EXPECT_GE(size, 10);
    Vec2 fitted = LayoutText({text->text(), "", FontStyle::Normal, size, 300, 1})->Size();
    EXPECT_LE(fitted.y, 100.5f);
    auto bigger = LayoutText({text->text(), "", FontStyle::Normal, size + 1, 300, 1})->Size();
    // The size must be the largest that fits and not merely one that does: a single step up has to
    // overflow in width or in height.
    EXPECT_TRUE(bigger.x > 300.5f || bigger.y > 100.5f);
}

}  // namespace
}  // namespace engine::testing
