// Holds the look's palette to its promises: the colour arithmetic agrees with
// published values; right, wrong, waiting and ordinary cells stay apart for
// players with each kind of colour blindness, on every cell shape of both
// themes; every text colour reads at 4.5:1 on what it is drawn on; the board
// lists have one entry per cell shape or theme; and the number faces exist
// with digits of one width.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "tools/artgen/ColourScience.h"
#include "tools/artgen/Look.h"

namespace {

using namespace look;

// Tests the shipped look, its parser and the colour functions under it. DeltaE2000, ContrastRatio
// and Simulate are first pinned to known values, because the palette tests measure with those same
// functions. Each palette test on the shipped data loads its own Look through LoadShippedLook,
// then compares colour distances with kMinDistance or contrast with kMinContrast, across themes
// and, for cells, shapes. StatesOf supplies the cell colours to both cell tests, so they judge the
// same four states. The digit test needs no Look, only SDL_ttf and the installed fonts.
constexpr double kMinDistance = 15;
// Contrast ratios run from 1 to 21, and 4.5 is what WCAG level AA asks of normal-size text. The
// tests use >=, so exactly 4.5 passes, while #777777 on white, at about 4.48, falls just short.
constexpr double kMinContrast = 4.5;

// ASSERT cannot be used in a function that returns a value, so a failed load is recorded by EXPECT
// and the caller goes on with a default Look. Further failures in that test may then only be
// consequences of this one.
Look LoadShippedLook() {
    std::string error;
    auto l = LoadLook((engine::AssetPaths::Root() / "Resources").string(), error);
    EXPECT_TRUE(l) << error;
    return l.value_or(Look{});
}

// value() throws for a string that ParseHex refuses, so a mistyped literal fails the test instead
// of yielding some other colour.
Rgba Hex(const char* s) {
    return ParseHex(s).value();
}

TEST(LookColourScience, Ciede2000MatchesSharmasPublishedPairs) {
    // The pairs range from barely different (1.0000) to far apart (31.9030). The second starts
    // from a pure grey, where a and b are both 0 and hue is undefined, a case the formula has to
    // treat specially.
    struct Case {
        Lab a, b;
        double expected;
    };
    // From Sharma, Wu and Dalal (2005), the CIEDE2000 test data.
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    };
    for (const Case& c : cases) {
        // The expected values carry four decimals, hence the tolerance of 1e-4.
        EXPECT_NEAR(DeltaE2000(c.a, c.b), c.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(c.b, c.a), c.expected, 1e-4) << "the difference is symmetric";
    }
}

TEST(LookColourScience, ContrastAndSimulationBehaveAsPublished) {
    // The largest possible ratio: white has luminance 1 and black 0, so (1 + 0.05) / (0 + 0.05) =
    // 21.
    EXPECT_NEAR(ContrastRatio(Hex("#FFFFFF"), Hex("#000000")), 21, 1e-9);
    EXPECT_NEAR(ContrastRatio(Hex("#777777"), Hex("#FFFFFF")), 4.48, 0.01);
    // A grey looks the same to everyone: each simulation keeps white white.
    for (Vision v : kVisions)
        for (double channel : Simulate(Hex("#808080"), v))
            EXPECT_NEAR(channel, ToLinear(Hex("#808080"))[0], 2e-3);
    // Red against green is the classic confusion of the red-green deficiencies; blue against yellow
    // is not.
    auto apart = [](const char* x, const char* y, Vision v) {
        // Simulate yields linear RGB, which ToLab takes as input, so the simulation has to come
        // before the conversion to Lab.
        return DeltaE2000(ToLab(Simulate(Hex(x), v)), ToLab(Simulate(Hex(y), v)));
    };
    EXPECT_GT(apart("#CC3333", "#339933", Vision::Normal), 60);
    // The pair that is over 60 apart in normal vision drops below 6 here, far under kMinDistance.
    // This is why the cell states are compared after simulation.
    EXPECT_LT(apart("#CC3333", "#339933", Vision::Deuteranopia), 6);
    EXPECT_GT(apart("#3366CC", "#CCAA33", Vision::Deuteranopia), 50);
    // Tritanopia weakens the blue-yellow difference, but these two colours also differ clearly in
    // lightness, so they stay apart.
    EXPECT_GT(apart("#3366CC", "#CCAA33", Vision::Tritanopia), 40);
}

TEST(LookPalette, BoardListsHoldOneEntryPerShapeOrTheme) {
    Look l = LoadShippedLook();
    ASSERT_GE(l.shapes.size(), 2u) << "the theme popup offers at least two cell shapes";
    EXPECT_EQ(l.defaultShape, 1);
    // These lists are indexed by cell shape, and the dark theme has its own list under the _Dark
    // name. Adding a shape therefore means adding an entry to all four.
    for (const char* list :
         {"PlayAreAlreadys", "PlayAreAlreadys_Dark", "PlayAreWaits", "PlayAreWaits_Dark"})
        EXPECT_EQ(l.board[list].size(), l.shapes.size()) << list;
    for (const char* list : {"BlueFrames", "YelloFrames", "HalfBlueFrames", "HalfYelloFrames",
                             "GreenFrames", "RedFrames", "DigAreOrRights", "Wrongs", "BrushColors",
                             "TestColors", "SpecialTextColors", "NoramlColors", "BoardBackground"})
        EXPECT_EQ(l.board[list].size(), 2u) << list;
    // The three entries are read by position in BoardNumbersReadOnTheirCells: 0 for a tile number,
    // 1 for a fixed one, 2 for a wrong one.
    EXPECT_EQ(l.board["NumberColors"].size(), 3u);
    EXPECT_EQ(l.board["NumberColors_Dark"].size(), 3u);
}

// The four states a board cell shows, for one theme and cell shape.
struct CellStates {
    Rgba ordinary, waiting, right, wrong;
};

// Ordinary and waiting colours depend on theme and shape, right and wrong ones on the theme alone.
// For the dark theme and shape 1, the first two come from entry 1 of the _Dark lists, the last two
// from the dark entries of DigAreOrRights and Wrongs.
CellStates StatesOf(const Look& l, Theme t, size_t shape) {
    bool dark = t == Theme::Dark;
    return {l.Board(dark ? "PlayAreAlreadys_Dark" : "PlayAreAlreadys", shape),
            l.Board(dark ? "PlayAreWaits_Dark" : "PlayAreWaits", shape),
            l.Board("DigAreOrRights", t), l.Board("Wrongs", t)};
}

TEST(LookPalette, CellStatesStayApartForEveryKindOfVision) {
    Look l = LoadShippedLook();
    for (Theme t : kThemes)
        for (size_t s = 0; s < l.shapes.size(); ++s) {
            CellStates c = StatesOf(l, t, s);
            const std::pair<const char*, Rgba> states[] = {{"ordinary", c.ordinary},
                                                           {"waiting", c.waiting},
                                                           {"right", c.right},
                                                           {"wrong", c.wrong}};
            for (Vision v : kVisions)
                for (size_t i = 0; i < 4; ++i)
                    for (size_t j = i + 1; j < 4; ++j) {
                        // Starting j at i + 1 compares each pair once, so four states give six
                        // distances for each vision, shape and theme.
                        double d = DeltaE2000(ToLab(Simulate(states[i].second, v)),
                                              ToLab(Simulate(states[j].second, v)));
                        EXPECT_GE(d, kMinDistance)
                            << ThemeName(t) << " theme, shape " << s << ", " << VisionName(v)
                            << ": " << states[i].first << " " << ToHex(states[i].second)
                            << " against " << states[j].first << " " << ToHex(states[j].second);
                    }
        }
}

TEST(LookPalette, BoardNumbersReadOnTheirCells) {
    Look l = LoadShippedLook();
    for (Theme t : kThemes) {
        const std::string numbers = t == Theme::Dark ? "NumberColors_Dark" : "NumberColors";
        Rgba tileNumber = l.Board(numbers, 0), fixedNumber = l.Board(numbers, 1),
             wrongNumber = l.Board(numbers, 2);
        for (size_t s = 0; s < l.shapes.size(); ++s) {
            CellStates c = StatesOf(l, t, s);
            // A fixed number keeps its colour when its equation comes right.
            struct Pair {
                const char* what;
                Rgba text, background;
            };
            // Only combinations listed here are measured. A new kind of number, or a number on
            // another cell state, needs its own Pair.
            for (const Pair& p : {Pair{"fixed number on an ordinary cell", fixedNumber, c.ordinary},
                                  Pair{"fixed number on a right cell", fixedNumber, c.right},
                                  Pair{"tile number", tileNumber, c.right},
                                  Pair{"wrong tile number", wrongNumber, c.wrong}})
                EXPECT_GE(ContrastRatio(p.text, p.background), kMinContrast)
                    << ThemeName(t) << " theme, shape " << s << ": " << p.what;
        }
        // The page colour does not vary with the cell shape, so these checks stand outside the
        // shape loop.
        Rgba page = l.Board("BoardBackground", t);
        EXPECT_GE(ContrastRatio(l.Board("NoramlColors", t), page), kMinContrast) << ThemeName(t);
        EXPECT_GE(ContrastRatio(l.Board("SpecialTextColors", t), page), kMinContrast)
            << ThemeName(t);
    }
}

TEST(LookPalette, EveryTextColourReadsOnItsBackgrounds) {
    Look l = LoadShippedLook();
    // An empty table would let the loops below pass without measuring anything.
    ASSERT_FALSE(l.textOn.empty());
    for (Theme t : kThemes)
        for (const auto& [text, backgrounds] : l.textOn) {
            // Role names in textOn are plain strings, so a misspelt one is reported by name here
            // before Role looks it up.
            ASSERT_TRUE(l.Roles(t).count(text)) << ThemeName(t) << " has no colour " << text;
            for (const std::string& bg : backgrounds) {
                ASSERT_TRUE(l.Roles(t).count(bg)) << ThemeName(t) << " has no colour " << bg;
                EXPECT_GE(ContrastRatio(l.Role(t, text), l.Role(t, bg)), kMinContrast)
                    << ThemeName(t) << ": " << text << " on " << bg;
            }
        }
}

TEST(LookPalette, BothThemesNameTheSameRoles) {
    Look l = LoadShippedLook();
    std::set<std::string> light, dark;
    for (const auto& [k, v] : l.light) light.insert(k);
    for (const auto& [k, v] : l.dark) dark.insert(k);
    // Only the names are compared, as the colours are meant to differ. A role added to one theme
    // must be added to the other.
    EXPECT_EQ(light, dark);
    // A dark theme that is really dark: its page and surfaces are near black.
    EXPECT_LT(ToLab(l.Role(Theme::Dark, "background")).L, 8);
    EXPECT_LT(ToLab(l.Role(Theme::Dark, "surface")).L, 15);
}

TEST(LookPalette, ParsingRefusesBrokenFiles) {
    std::string error;
    EXPECT_FALSE(ParseLook("[]", error));
    EXPECT_FALSE(ParseLook(R"({"themes": {"light": {"a": "#12"}, "dark": {}}})", error));
    EXPECT_NE(error.find("a"), std::string::npos);
    EXPECT_FALSE(
        ParseLook(R"({"themes": {"light": {}, "dark": {}}, "board": {"Wrongs": ["red"]}})", error));
    EXPECT_FALSE(ParseLook(R"({"themes": {"light": {}, "dark": {}}, "board": {}})", error))
        << "no shapes";
    // Each pair of hex digits is one channel: 02 is 2, 54 is 84, E6 is 230. Six digits mean an
    // opaque colour with alpha 255, while eight give alpha in the last pair, as E6 does below.
    EXPECT_EQ(ParseHex("#0254E6"), (Rgba{2, 84, 230, 255}));
    EXPECT_EQ(ParseHex("#2B2F3AE6"), (Rgba{43, 47, 58, 230}));
    EXPECT_FALSE(ParseHex("#0254G6"));
    // An opaque colour is written without its alpha, so the six-digit form survives a round trip.
    EXPECT_EQ(ToHex({2, 84, 230, 255}), "#0254E6");
}

TEST(LookType, NumberFacesAreInstalledWithTabularDigits) {
    // SDL_ttf is started only if it is not already running, so the test works alone or after
    // another suite.
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    for (const char* face : {"NotoSansDisplay-Bold", "NotoSans-Bold"}) {
        std::string file = std::string("/usr/share/fonts/truetype/noto/") + face + ".ttf";
        // Advances come back in whole pixels. At size 100 a pixel is about one hundredth of the
        // em, so small differences in width still show after rounding.
        TTF_Font* font = TTF_OpenFont(file.c_str(), 100);
        ASSERT_TRUE(font) << file << " (package fonts-noto-core)";
        // Equal widths collapse into one element, so a size of 1 means that a number keeps its
        // width when its digits change.
        std::set<int> advances;
        for (char d = '0'; d <= '9'; ++d) {
            int advance = 0;
            TTF_GlyphMetrics(font, d, nullptr, nullptr, nullptr, nullptr, &advance);
            advances.insert(advance);
        }
        TTF_CloseFont(font);
        EXPECT_EQ(advances.size(), 1u) << face << ": every digit must be as wide as the others";
    }
}

}  // namespace
