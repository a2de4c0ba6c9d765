// Buttons and icons: the in-game buttons, the home screen's tabs, the blue
// and white button pictures, the settings rows' logos and the theme popup's
// choices. Line icons sit on a 96 grid with one stroke width and round ends;
// a selected tab fills its shape with the accent.

#include <cmath>
#include <numbers>

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

const Rgba kWhite{255, 255, 255, 255};

// The glyph functions draw through a Pen and so never choose a colour or a canvas themselves. It
// holds the Svg by reference, which is why its const methods can still draw, and why a Pen must
// not outlive the Svg it was built on.
struct Pen {
    Svg& svg;
    Rgba ink;
    double w;
    void Line(const PathData& d) const { svg.Path(d, Stroke(ink, w)); }
    // Fills and strokes in the same ink, so the shape grows by half the pen width on each side.
    // With w = 8 the 12 wide bars of PauseGlyph come out 20 wide, and the 16 gap between them
    // shrinks to 8.
    void Solid(const PathData& d) const { svg.Path(d, FillStroke(ink, ink, w)); }
    // A dot is filled without a stroke, so its size is r alone and does not follow the pen width.
    // A change of the stroke setting therefore leaves dots as they were while the lines beside
    // them get thicker or thinner.
    void Dot(double x, double y, double r) const { svg.Circle(x, y, r, Fill(ink)); }
};

using Glyph = void (*)(const Pen&);

double Rad(double deg) {
    return deg * std::numbers::pi / 180;
}

void HintGlyph(const Pen& p) {
    PathData bulb;
    bulb.M(36, 64).C(27, 58, 22, 49, 22, 40).C(22, 25, 34, 14, 48, 14).C(62, 14, 74, 25, 74, 40);
    bulb.C(74, 49, 69, 58, 60, 64).V(70).H(36).Z();
    p.Line(bulb);
    p.Line(PathData().M(38, 80).H(58));
    p.Line(PathData().M(42, 88).H(54));
    p.Line(PathData().M(48, 30).C(40, 30, 36, 36, 36, 42));
}

// The shaft starts at (28, 40), the same point as the tip of the arrowhead below. Move both
// together or the arrow comes apart.
void UndoGlyph(const Pen& p) {
    p.Line(PathData().M(28, 40).H(58).C(70, 40, 78, 49, 78, 60).C(78, 71, 70, 80, 58, 80).H(36));
    p.Line(PathData().M(42, 26).L(28, 40).L(42, 54));
}

void SortGlyph(const Pen& p) {
    p.Line(PathData().M(18, 30).H(52));
    p.Line(PathData().M(18, 48).H(44));
    p.Line(PathData().M(18, 66).H(36));
    p.Line(PathData().M(70, 22).V(74));
    p.Line(PathData().M(58, 62).L(70, 74).L(82, 62));
}

void PauseGlyph(const Pen& p) {
    p.Solid(PathData().RoundRect(28, 22, 12, 52, 4));
    p.Solid(PathData().RoundRect(56, 22, 12, 52, 4));
}

void ContinueGlyph(const Pen& p) {
    p.Solid(PathData().M(34, 22).L(74, 48).L(34, 74).Z());
}

void BackGlyph(const Pen& p) {
    p.Line(PathData().M(58, 20).L(30, 48).L(58, 76));
}

// Each of the eight teeth adds four points around its own direction, 45 degrees apart: up from
// radius 28 to 36, across the tip, and down again. The angle offsets must keep rising from -13 to
// 13, because the polygon joins the points in the order they are pushed and would cross itself
// otherwise. The 19 degrees left between two teeth become one straight edge at the foot.
void SettingsGlyph(const Pen& p) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 8; ++i) {
        double a = i * 45;
        for (auto [r, da] : {std::pair{28.0, -13.0}, {36.0, -7.0}, {36.0, 7.0}, {28.0, 13.0}})
            pts.push_back({48 + r * std::cos(Rad(a + da)), 48 + r * std::sin(Rad(a + da))});
    }
    p.Line(PathData().Polygon(pts));
    p.Line(PathData().Circle(48, 48, 11));
}

void CloseGlyph(const Pen& p) {
    p.Line(PathData().M(28, 28).L(68, 68));
    p.Line(PathData().M(68, 28).L(28, 68));
}

void ReplayGlyph(const Pen& p) {
    // A circle open at the top right, running clockwise into an arrowhead.
    const double r = 28, cx = 48, cy = 50, end = Rad(-85);
    // With y pointing down, growing angles run clockwise. From -25 on to -85, which is the same as
    // 275, the arc covers 300 degrees, so it needs the long-way flag as well as the clockwise one;
    // without it only a short 60 degree arc would be drawn.
    double sx = cx + r * std::cos(Rad(-25)), sy = cy + r * std::sin(Rad(-25));
    double ex = cx + r * std::cos(end), ey = cy + r * std::sin(end);
    p.Line(PathData().M(sx, sy).A(r, true, true, ex, ey));
    double tx = -std::sin(end), ty = std::cos(end);  // direction of travel at the end
    // The direction turned by a right angle, used to place the two barbs on either side of the
    // arc.
    double nx = -ty, ny = tx;
    // The tip lies 2 past the end of the arc and the barbs 13 behind it and 11 to each side. Since
    // all three come from the end point and its direction, the arrowhead follows when the end
    // angle is changed.
    p.Line(PathData()
               .M(ex - 13 * tx + 11 * nx, ey - 13 * ty + 11 * ny)
               .L(ex + 2 * tx, ey + 2 * ty)
               .L(ex - 13 * tx - 11 * nx, ey - 13 * ty - 11 * ny));
}

void ThemeGlyph(const Pen& p) {
    p.Line(PathData().Circle(48, 48, 30));
    // The half disc has the ring's own centre and radius: its ends (48, 18) and (48, 78) are the
    // top and bottom of the circle above. A new radius has to be changed in both lines.
    p.Solid(PathData().M(48, 18).A(30, false, true, 48, 78).Z());
}

// Common/Check in DecorationArt.cpp writes out the same three points with a thicker stroke, so a
// change here does not reach that mark.
void CommitGlyph(const Pen& p) {
    p.Line(PathData().M(22, 50).L(40, 68).L(74, 30));
}

void HomeGlyph(const Pen& p) {
    p.Line(PathData()
               .M(18, 44)
               .L(48, 18)
               .L(78, 44)
               .V(76)
               .C(78, 78, 77, 80, 74, 80)
               .H(22)
               .C(19, 80, 18, 78, 18, 76)
               .Z());
    // The door is left open at the bottom because both its legs end on the house's floor line at y
    // = 80.
    p.Line(PathData().M(40, 80).V(60).H(56).V(80));
}

void DailyGlyph(const Pen& p) {
    p.Line(PathData().RoundRect(16, 22, 64, 58, 10));
    p.Line(PathData().M(16, 40).H(80));
    p.Line(PathData().M(34, 14).V(28));
    p.Line(PathData().M(62, 14).V(28));
    p.Dot(34, 56, 5);
    p.Dot(48, 56, 5);
    p.Dot(62, 56, 5);
    p.Dot(34, 68, 5);
}

void StatisticsGlyph(const Pen& p) {
    p.Line(PathData().M(26, 78).V(54));
    p.Line(PathData().M(48, 78).V(26));
    p.Line(PathData().M(70, 78).V(42));
    p.Line(PathData().M(14, 86).H(82));
}

void SoundGlyph(const Pen& p) {
    p.Line(PathData().M(18, 38).H(32).L(50, 22).V(74).L(32, 58).H(18).Z());
    p.Line(PathData().M(62, 36).C(68, 42, 68, 54, 62, 60));
    p.Line(PathData().M(70, 26).C(82, 38, 82, 58, 70, 70));
}

void MusicGlyph(const Pen& p) {
    p.Line(PathData().M(40, 70).V(22).L(74, 16).V(62));
    p.Solid(PathData().Circle(31, 70, 9));
    p.Solid(PathData().Circle(65, 62, 9));
}

void VibrationGlyph(const Pen& p) {
    p.Line(PathData().RoundRect(34, 16, 28, 64, 8));
    p.Line(PathData().M(20, 34).V(62));
    p.Line(PathData().M(76, 34).V(62));
    p.Line(PathData().M(10, 42).V(54));
    p.Line(PathData().M(86, 42).V(54));
}

void TimerGlyph(const Pen& p) {
    p.Line(PathData().Circle(48, 54, 30));
    p.Line(PathData().M(48, 54).V(38));
    p.Line(PathData().M(40, 12).H(56));
    p.Line(PathData().M(72, 28).L(78, 22));
}

void LanguageGlyph(const Pen& p) {
    p.Line(PathData().Circle(48, 48, 32));
    p.Line(PathData().M(16, 48).H(80));
    p.Line(PathData().M(48, 16).C(32, 32, 32, 64, 48, 80));
    p.Line(PathData().M(48, 16).C(64, 32, 64, 64, 48, 80));
}

void RulesGlyph(const Pen& p) {
    p.Line(PathData().RoundRect(20, 14, 56, 68, 10));
    p.Line(PathData().M(34, 34).H(62));
    p.Line(PathData().M(34, 48).H(62));
    p.Line(PathData().M(34, 62).H(50));
}

void FeedbackGlyph(const Pen& p) {
    p.Line(PathData().RoundRect(14, 24, 68, 50, 10));
    p.Line(PathData().M(18, 30).L(48, 52).L(78, 30));
}

void PrivacyGlyph(const Pen& p) {
    p.Line(PathData()
               .M(48, 14)
               .L(76, 24)
               .V(46)
               .C(76, 64, 64, 76, 48, 84)
               .C(32, 76, 20, 64, 20, 46)
               .V(24)
               .Z());
    p.Line(PathData().M(36, 48).L(45, 57).L(61, 39));
}

void SunGlyph(const Pen& p) {
    p.Line(PathData().Circle(48, 48, 15));
    // The rays run from radius 26 to 34. At a stroke of 8 the disc reaches 15 + 4 = 19 and a ray's
    // round end starts at 26 - 4 = 22, which leaves a gap of 3; a stroke of 11 or more would close
    // it.
    for (int i = 0; i < 8; ++i) {
        double a = Rad(i * 45);
        p.Line(PathData()
                   .M(48 + 26 * std::cos(a), 48 + 26 * std::sin(a))
                   .L(48 + 34 * std::cos(a), 48 + 34 * std::sin(a)));
    }
}

void MoonGlyph(const Pen& p) {
    // A crescent from two arcs that share their end points: radius 32 the long way round for the
    // outside, then radius 26 back the short way for the hollow. The second arc must end exactly
    // where the path began.
    p.Line(PathData().M(60, 18).A(32, true, false, 80, 60).A(26, false, true, 60, 18).Z());
}

// The pen refers to the local canvas and lives only for the glyph call, so the picture is complete
// before it is returned.
Svg DrawIcon(Glyph g, Rgba ink, double stroke) {
    Svg svg(96, 96);
    g(Pen{svg, ink, stroke});
    return svg;
}

// One row of an icon table. The name becomes the light picture's catalogue name, with _Dark added
// for its twin, and the note ends up as the "for" text in the manifest.
struct IconSpec {
    const char* name;
    Glyph glyph;
    const char* note;
};

}  // namespace

// Fills the catalogue in a fixed order, which is also the order of the manifest's entries. Icons
// are drawn once per theme through AddPair; the white button faces are added once and carry a tint
// role instead. The drawing lambdas may capture locals by reference because AddPair calls them
// before it returns.
void DrawButtons(Catalogue& c) {
    const Look& look = c.look();
    // The stroke setting is optional and falls back to 8; count comes first because at would throw
    // on a missing key.
    const double stroke = look.icons.count("stroke") ? look.icons.at("stroke") : 8;
    auto ink = [&](Theme t) { return look.Role(t, "icon"); };

    // Despite its name the table also holds the settings and theme popup icons. CommitGlyph
    // appears twice, under two picture names.
    const IconSpec game[] = {
        {"Game/Hint", HintGlyph, "in-game hint button (HintBtn); its badges are Board/Hint*"},
        {"Game/Undo", UndoGlyph, "in-game undo button (UndoBtn)"},
        {"Game/Sort", SortGlyph, "in-game sort button (SortBtn)"},
        {"Game/Pause", PauseGlyph, "pause button icon while running (PauseSprite)"},
        {"Game/Continue", ContinueGlyph, "pause button icon while paused (PauseContinue)"},
        {"Game/Back", BackGlyph, "back to the home screen (FallbackBtn, ExitBtn)"},
        {"Game/Settings", SettingsGlyph, "settings button (SettingBtn, Setting)"},
        {"Game/Close", CloseGlyph, "close a panel or popup (ExitBtn)"},
        {"Game/Replay", ReplayGlyph, "restart the board (RePlayBtn)"},
        {"Game/Theme", ThemeGlyph, "open the theme popup (ThemePop)"},
        {"Game/Commit", CommitGlyph, "Endless commit button's mark (Commit)"},
        {"Settings/Sound", SoundGlyph, "settings row logo: sound effects"},
        {"Settings/Music", MusicGlyph, "settings row logo: background music"},
        {"Settings/Vibration", VibrationGlyph, "settings row logo: vibration"},
        {"Settings/Timer", TimerGlyph, "settings row logo: the visible board timer"},
        {"Settings/Commit", CommitGlyph, "settings row logo: Endless commit without asking"},
        {"Settings/Language", LanguageGlyph, "settings button: the language list"},
        {"Settings/Rules", RulesGlyph, "settings button: the rules"},
        {"Settings/Feedback", FeedbackGlyph, "settings button: the support e-mail"},
        {"Settings/Privacy", PrivacyGlyph, "settings button: the privacy policy"},
        {"Theme/Light", SunGlyph, "theme popup: the light theme"},
        {"Theme/Dark", MoonGlyph, "theme popup: the dark theme"},
    };
    for (const IconSpec& i : game)
        c.AddPair(i.name, i.note, [&](Theme t) { return DrawIcon(i.glyph, ink(t), stroke); });

    // Tabs: idle in the line style, selected filled with the accent.
    const IconSpec tabs[] = {{"Tabs/Home", HomeGlyph, "home tab"},
                             {"Tabs/Daily", DailyGlyph, "daily tab"},
                             {"Tabs/Statistics", StatisticsGlyph, "statistics tab"}};
    for (const IconSpec& i : tabs) {
        c.AddPair(i.name, std::string(i.note) + ", not selected (sprite 0)",
                  [&](Theme t) { return DrawIcon(i.glyph, look.Role(t, "iconIdle"), stroke); });
        // The suffix goes in before AddPair adds its own, so the dark picture is named
        // Tabs/HomeSelected_Dark, not Tabs/Home_DarkSelected. The std::string around the name is
        // needed because two plain C strings cannot be joined with +.
        c.AddPair(std::string(i.name) + "Selected", std::string(i.note) + ", selected (sprite 1)",
                  [&](Theme t) {
                      Rgba accent = look.Role(t, "tabLabelSelected");
                      Svg svg(96, 96);
                      // The pale disc has to come first so that the glyph lies on top of it. The
                      // glyph is the same outline as in the idle tab, only in the accent and one
                      // unit thicker, 9 instead of 8.
                      svg.Circle(48, 48, 46, Fill(WithAlpha(accent, 0.14)));
                      i.glyph(Pen{svg, accent, stroke + 1});
                      return svg;
                  });
    }

    // The theme popup's number sizes and division signs, drawn as strokes.
    auto seven = [&](Theme t, double scale) {
        Svg svg(96, 96);
        Rgba inkc = ink(t);
        svg.Rect(12, 12, 72, 72, 16, Stroke(WithAlpha(inkc, 0.35), 4));
        double s = scale, cx = 48, cy = 48;
        PathData d;
        d.M(cx - 14 * s, cy - 20 * s).H(cx + 14 * s).L(cx - 4 * s, cy + 22 * s);
        svg.Path(d, Stroke(inkc, stroke * (0.6 + 0.4 * s)));
        return svg;
    };
    c.AddPair("Theme/FontLarge", "theme popup: large board numbers",
              [&](Theme t) { return seven(t, 1.15); });
    c.AddPair("Theme/FontNormal", "theme popup: normal board numbers",
              [&](Theme t) { return seven(t, 0.8); });
    c.AddPair("Theme/Div0", "theme popup: division sign ÷", [&](Theme t) {
        Svg svg(96, 96);
        Pen p{svg, ink(t), stroke};
        p.Line(PathData().M(24, 48).H(72));
        p.Dot(48, 28, 6);
        p.Dot(48, 68, 6);
        return svg;
    });
    c.AddPair("Theme/Div1", "theme popup: division sign /", [&](Theme t) {
        Svg svg(96, 96);
        Pen{svg, ink(t), stroke}.Line(PathData().M(64, 20).L(32, 76));
        return svg;
    });
    c.AddPair("Theme/Div2", "theme popup: division sign :", [&](Theme t) {
        Svg svg(96, 96);
        Pen p{svg, ink(t), stroke};
        p.Dot(48, 32, 7);
        p.Dot(48, 64, 7);
        return svg;
    });
    // The square styles, each a small board cell of its shape in the theme's colours.
    for (size_t s = 0; s < look.shapes.size(); ++s) {
        // The number in the name is the index into look.shapes, so reordering the shapes changes
        // which picture belongs to which name.
        c.AddPair("Theme/Square" + std::to_string(s),
                  "theme popup: cell shape " + std::to_string(s) + " (" + look.shapes[s].name + ")",
                  [&, s](Theme t) {
                      bool dark = t == Theme::Dark;
                      Svg svg(96, 96);
                      // The shape's radius is given for a cell of 128 and the cell here is 64
                      // wide, so a radius of 32 becomes 16.
                      double r = look.shapes[s].radius * 64.0 / 128;
                      Rgba fill = look.Board(dark ? "PlayAreAlreadys_Dark" : "PlayAreAlreadys", s);
                      // The first shape takes its frame from BlueFrames and the others from
                      // YelloFrames.
                      Rgba frame = look.Board(s == 0 ? "BlueFrames" : "YelloFrames", t);
                      // A faint shadow 4 lower than the cell; it must be drawn before the cell
                      // that covers most of it.
                      svg.Rect(16, 18, 64, 64, r, Fill(WithAlpha({0, 0, 0, 255}, 0.08)));
                      svg.Rect(16, 14, 64, 64, r, FillStroke(fill, frame, 4));
                      Rgba tile = look.Board("DigAreOrRights", t);
                      // The tile shares the cell's centre at (48, 46), and its radius shrinks with
                      // its side: 16 on the 64 cell gives 9 on the 36 tile.
                      svg.Rect(30, 28, 36, 36, r * 36 / 64, Fill(tile));
                      return svg;
                  });
    }

    // Blue and white button pictures: pills that slice to any width.
    const int r = look.Radius("button");
    {
        // The canvas leaves a strip that can stretch. With r = 40 it is 96 by 88, and the borders
        // below keep 16 columns and 4 rows between them.
        Svg svg(2 * r + 16, 2 * r + 8);
        Rgba accent = look.Role(Theme::Light, "accent");
        Rgba pressed = look.Role(Theme::Light, "accentPressed");
        // The darker pill lies 4 lower and is drawn first, so only a lip of it shows under the
        // face.
        svg.Rect(0, 4, svg.width(), svg.height() - 4, r, Fill(pressed));
        svg.Rect(0, 0, svg.width(), svg.height() - 4, r, Fill(accent));
        Picture& p = c.Add("Buttons/Blue", svg, "the blue button (BlueBtnSprite): white label");
        // The borders run left, bottom, right, top. The bottom one is 4 larger because it has to
        // hold the lip as well as the rounded corners; with plain r the lip's corners would be
        // stretched.
        p.border = {r, r + 4, r, r};
    }
    {
        Svg svg(2 * r + 16, 2 * r + 8);
        // The lip is a fixed grey, not a role colour: one picture serves both themes, and the tint
        // role below makes the manifest list a light and a dark tint for it.
        svg.Rect(0, 4, svg.width(), svg.height() - 4, r, Fill({214, 219, 228, 255}));
        svg.Rect(0, 0, svg.width(), svg.height() - 4, r, Fill(kWhite));
        Picture& p =
            c.Add("Buttons/White", svg,
                  "the white button (WhiteBtnSprite): accent label; the dark theme tints it");
        p.border = {r, r + 4, r, r};
        p.tintRole = "surfaceRaised";
    }
    {
        Svg svg(96, 96);
        // The disc touches all four edges of the canvas. No border is set, so the manifest lists
        // none and the picture is meant to be scaled whole.
        svg.Circle(48, 48, 48, Fill(kWhite));
        c.Add("Buttons/Round", svg, "a round icon button's face, tinted with the surface")
            .tintRole = "surfaceRaised";
    }
}

}  // namespace look
