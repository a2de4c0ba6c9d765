// Rewards: the coin, hearts, the crown, the chests (closed, open, and body
// and lid apart for the opening animation), the gift, and the twelve month
// trophies, each lit (gold, "_G") and unlit (ash, "_A").

#include <cmath>
#include <numbers>

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

// Besides solid shines, white is what colours are mixed with for lighter tones, and the full
// colour of pictures that get tinted.
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

struct Gold {
    Rgba base, deep, light;
};

// Reads the light theme only, so golden pictures come out the same whichever theme is showing.
Gold GoldOf(const Look& l) {
    return {l.Role(Theme::Light, "gold"), l.Role(Theme::Light, "goldDeep"),
            l.Role(Theme::Light, "goldLight")};
}

// Everything scales with r. The dark disc drawn first sits 0.08 r lower and shows beneath the face
// as the coin's thickness; at r = 42 that is about 3.4 pixels.
void Coin(Svg& svg, double cx, double cy, double r, const Gold& g) {
    std::string face = svg.LinearGradient(cx - r, cy - r, cx + r, cy + r,
                                          {{0, g.light}, {0.45, g.base}, {1, g.deep}});
    svg.Circle(cx, cy + r * 0.08, r, Fill(g.deep));
    Paint p;
    p.fill = face;
    svg.Circle(cx, cy, r, p);
    svg.Circle(cx, cy, r * 0.72, Stroke(WithAlpha(g.deep, 0.7), r * 0.08));
    // Half-length and width of the plus sign's bars: at r = 42, 12.6 and about 6.7 pixels.
    double a = r * 0.3, w = r * 0.16;
    svg.Line(cx, cy - a, cx, cy + a, Stroke(g.deep, w));
    svg.Line(cx - a, cy, cx + a, cy, Stroke(g.deep, w));
    // The shine's ends lie about 0.65 r from the centre and its radius is 0.66 r, so it runs
    // almost parallel to the coin's edge at the upper left.
    svg.Path(PathData()
                 .M(cx - r * 0.62, cy - r * 0.2)
                 .A(r * 0.66, false, true, cx - r * 0.2, cy - r * 0.62),
             Stroke(WithAlpha(kWhite, 0.7), r * 0.08));
}

// Plotted on a 96 x 96 grid that s scales and (ox, oy) shifts. The outline climbs from the bottom
// tip (48, 82) along the left to the notch (48, 30) and returns on the right; matching x values
// add up to 96, so change both sides together to keep it symmetrical.
PathData HeartPath(double s, double ox = 0, double oy = 0) {
    auto x = [&](double v) { return ox + v * s; };
    auto y = [&](double v) { return oy + v * s; };
    PathData d;
    d.M(x(48), y(82)).C(x(22), y(64), x(10), y(48), x(14), y(34));
    d.C(x(18), y(20), x(38), y(14), x(48), y(30));
    d.C(x(58), y(14), x(78), y(20), x(82), y(34));
    d.C(x(86), y(48), x(74), y(64), x(48), y(82)).Z();
    return d;
}

void Crown(Svg& svg, double ox, double oy, double s, const Gold& g) {
    // Maps the 96-unit grid to the picture, so the crown can be placed and scaled as one. Stroke
    // widths and radii below need their own factor s.
    auto P = [&](double x, double y) { return std::pair{ox + x * s, oy + y * s}; };
    PathData body;
    body.Polygon({P(14, 70), P(18, 28), P(34, 46), P(48, 18), P(62, 46), P(78, 28), P(82, 70)});
    Paint fill;
    // The gradient runs from the middle peak at 18 to the bottom of the band at 66 + 14 = 80, so
    // it covers the whole crown.
    fill.fill = svg.LinearGradient(ox, oy + 18 * s, ox, oy + 80 * s,
                                   {{0, g.light}, {0.5, g.base}, {1, g.deep}});
    fill.stroke = ToHex(g.deep);
    fill.strokeWidth = 4 * s;
    svg.Path(body, fill);
    svg.Rect(ox + 14 * s, oy + 66 * s, 68 * s, 14 * s, 5 * s, FillStroke(g.deep, g.deep, 2 * s));
    // Each ball sits two units above its peak in the polygon, and is drawn after the body so it
    // covers the point.
    for (auto [x, y] : {P(18, 26), P(48, 16), P(78, 26)}) svg.Circle(x, y, 5 * s, Fill(g.light));
    svg.Circle(ox + 48 * s, oy + 56 * s, 5 * s, Fill(kWhite));
}

// A chest body (the box under the lid) of width w from (x, y).
void ChestBody(Svg& svg, double x, double y, double w, double h, const Look& l, const Gold& g) {
    Rgba body = l.Role(Theme::Light, "accent"), deep = l.Role(Theme::Light, "accentPressed");
    svg.Rect(x, y, w, h, 10, Fill(deep));
    // Eight pixels shorter than the dark box behind it, which leaves a shaded strip along the
    // foot.
    svg.Rect(x, y, w, h - 8, 10, Fill(body));
    // The straps lie 14% in from either side. The lid uses the same fractions, so they nearly
    // meet: on the closed chest they start at x = 29.4 on the body and 28 on the lid.
    svg.Rect(x + w * 0.14, y, w * 0.1, h, 2, Fill(g.base));
    svg.Rect(x + w * 0.76, y, w * 0.1, h, 2, Fill(g.base));
    // The lock plate has a fixed size and starts 4 pixels above y, plus its stroke, so callers
    // must leave that much room over the body.
    svg.Rect(x + w / 2 - 11, y - 4, 22, 26, 6, FillStroke(g.light, g.deep, 3));
    svg.Circle(x + w / 2, y + 9, 3.5, Fill(g.deep));
}

void ChestLid(Svg& svg, double x, double y, double w, double h, const Look& l, const Gold& g) {
    // Lighter than the body so that the lid stands out from the box.
    Rgba body = l.Role(Theme::Light, "accent"), light = Mix(body, kWhite, 0.18);
    PathData lid;
    lid.RoundRect4(x, y, w, h, h * 0.7, h * 0.7, 4, 4);
    svg.Path(lid, Fill(light));
    svg.Rect(x + w * 0.14, y + 2, w * 0.1, h - 2, 2, Fill(g.base));
    svg.Rect(x + w * 0.76, y + 2, w * 0.1, h - 2, 2, Fill(g.base));
    // Drawn last so the rim crosses over both straps.
    svg.Rect(x, y + h - 8, w, 8, 3, Fill(g.deep));
}

// The month's emblem on a trophy, drawn in `ink` around (cx, cy) with size s.
void Emblem(Svg& svg, int month, double cx, double cy, double s, Rgba ink) {
    // Emblem sizes are fractions of s, so the emblems scale together; the trophies pass s = 13,
    // which makes this stroke about 2 pixels wide.
    const double w = s * 0.16;
    Paint line = Stroke(ink, w);
    auto rad = [](double d) { return d * std::numbers::pi / 180; };
    switch (month) {
        case 1:  // snowflake
            // Each line runs right through the centre, so three of them, 60 degrees apart, make
            // six arms.
            for (int i = 0; i < 3; ++i) {
                double a = rad(90 + i * 60);
                svg.Line(cx - s * std::cos(a), cy - s * std::sin(a), cx + s * std::cos(a),
                         cy + s * std::sin(a), line);
            }
            break;
        case 2:  // heart
            // Scales the 96-unit heart to 2.4 s and shifts it by half of that to centre its grid
            // on (cx, cy). For s = 13 the scale is 0.325 and the grid 31.2 pixels wide.
            svg.Path(HeartPath(s * 2.4 / 96, cx - s * 1.2, cy - s * 1.2), Fill(ink));
            break;
        case 3:  // sprout
            svg.Line(cx, cy + s, cx, cy - s * 0.2, line);
            svg.Path(PathData()
                         .M(cx, cy)
                         .C(cx - s * 0.2, cy - s, cx - s, cy - s * 0.9, cx - s, cy - s * 0.9)
                         .C(cx - s, cy - s * 0.1, cx - s * 0.4, cy + s * 0.1, cx, cy),
                     Fill(ink));
            svg.Path(PathData()
                         .M(cx, cy - s * 0.2)
                         .C(cx + s * 0.2, cy - s * 1.1, cx + s, cy - s, cx + s, cy - s)
                         .C(cx + s, cy - s * 0.3, cx + s * 0.4, cy - s * 0.1, cx, cy - s * 0.2),
                     Fill(ink));
            break;
        case 4:  // flower
            for (int i = 0; i < 5; ++i) {
                // Starting at -90 degrees puts the first petal on top, since y grows downwards.
                // Neighbouring centres are about 0.65 s apart, less than two radii of 0.42 s, so
                // the petals overlap.
                double a = rad(-90 + i * 72);
                svg.Circle(cx + s * 0.55 * std::cos(a), cy + s * 0.55 * std::sin(a), s * 0.42,
                           Fill(ink));
            }
            // Darkened because a centre in plain `ink` would vanish among the petals.
            svg.Circle(cx, cy, s * 0.3, Fill(Mix(ink, kBlack, 0.25)));
            break;
        case 5:  // raindrop
            // The arc's ends are 1.5 s apart, twice its radius, so the drop's bottom is an exact
            // half circle.
            svg.Path(
                PathData()
                    .M(cx, cy - s)
                    .C(cx + s * 0.2, cy - s * 0.5, cx + s * 0.75, cy, cx + s * 0.75, cy + s * 0.3)
                    .A(s * 0.75, false, true, cx - s * 0.75, cy + s * 0.3)
                    .C(cx - s * 0.75, cy, cx - s * 0.2, cy - s * 0.5, cx, cy - s)
                    .Z(),
                Fill(ink));
            break;
        case 6:  // sun
            svg.Circle(cx, cy, s * 0.45, Fill(ink));
            for (int i = 0; i < 8; ++i) {
                double a = rad(i * 45);
                // Rays start at 0.68 s, clear of the disc's edge at 0.45 s, so they read as
                // separate strokes.
                svg.Line(cx + s * 0.68 * std::cos(a), cy + s * 0.68 * std::sin(a),
                         cx + s * std::cos(a), cy + s * std::sin(a), Stroke(ink, w * 0.8));
            }
            break;
        case 7:  // wave
            for (double dy : {-0.35, 0.35})
                svg.Path(PathData()
                             .M(cx - s, cy + s * dy)
                             .C(cx - s * 0.5, cy + s * (dy - 0.4), cx - s * 0.3,
                                cy + s * (dy + 0.4), cx, cy + s * dy)
                             .C(cx + s * 0.3, cy + s * (dy - 0.4), cx + s * 0.5,
                                cy + s * (dy + 0.4), cx + s, cy + s * dy),
                         line);
            break;
        case 8:  // star
            svg.Path(PathData().Star(cx, cy, s * 1.05, s * 0.45, 5), Fill(ink));
            break;
        case 9:  // leaf
            svg.Path(
                PathData()
                    .M(cx - s * 0.8, cy + s * 0.8)
                    .C(cx - s * 0.9, cy - s * 0.3, cx - s * 0.2, cy - s, cx + s * 0.9, cy - s * 0.9)
                    .C(cx + s * 0.9, cy + s * 0.2, cx + s * 0.2, cy + s * 0.9, cx - s * 0.8,
                       cy + s * 0.8)
                    .Z(),
                Fill(ink));
            svg.Line(cx - s * 0.8, cy + s * 0.8, cx + s * 0.2, cy - s * 0.2,
                     Stroke(Mix(ink, kBlack, 0.3), w * 0.6));
            break;
        case 10:  // moon
            // The outer arc takes the long way round, and the smaller one returns with the
            // opposite sweep, hollowing the disc into a crescent.
            svg.Path(PathData()
                         .M(cx + s * 0.2, cy - s)
                         .A(s, true, false, cx + s * 0.9, cy + s * 0.5)
                         .A(s * 0.8, false, true, cx + s * 0.2, cy - s)
                         .Z(),
                     Fill(ink));
            break;
        case 11:  // cloud
            svg.Circle(cx - s * 0.45, cy + s * 0.15, s * 0.45, Fill(ink));
            svg.Circle(cx + s * 0.1, cy - s * 0.2, s * 0.58, Fill(ink));
            svg.Circle(cx + s * 0.6, cy + s * 0.2, s * 0.4, Fill(ink));
            // The bar reaches exactly as far as the outer circles, from -0.9 s to 1.0 s, and ends
            // level with them at 0.6 s, which gives the cloud a flat base. Moving a circle means
            // adjusting the bar.
            svg.Rect(cx - s * 0.9, cy + s * 0.1, s * 1.9, s * 0.5, s * 0.25, Fill(ink));
            break;
        default:  // 12: a tree
            svg.Path(PathData().Polygon({{cx, cy - s * 1.1},
                                         {cx + s * 0.6, cy - s * 0.2},
                                         {cx + s * 0.3, cy - s * 0.2},
                                         {cx + s * 0.85, cy + s * 0.6},
                                         {cx - s * 0.85, cy + s * 0.6},
                                         {cx - s * 0.3, cy - s * 0.2},
                                         {cx - s * 0.6, cy - s * 0.2}}),
                     Fill(ink));
            svg.Rect(cx - s * 0.14, cy + s * 0.6, s * 0.28, s * 0.4, 1, Fill(ink));
            break;
    }
}

// Each month's own hue for the lit trophy's ribbon and emblem.
const Rgba kMonthHues[12] = {{96, 165, 250, 255},  {244, 114, 182, 255}, {74, 190, 120, 255},
                             {236, 110, 160, 255}, {80, 170, 230, 255},  {245, 158, 11, 255},
                             {56, 189, 200, 255},  {250, 140, 60, 255},  {210, 120, 50, 255},
                             {140, 120, 230, 255}, {120, 140, 170, 255}, {34, 160, 110, 255}};

// `month` must be 1 to 12, because it indexes kMonthHues when lit. Lit and unlit trophies share
// one geometry and differ in colours and the shine.
Svg Trophy(const Look& l, int month, bool lit) {
    Svg svg(160, 160);
    Gold g = GoldOf(l);
    Rgba ash = l.Role(Theme::Light, "trophyAsh"), ashDeep = l.Role(Theme::Light, "trophyAshDeep");
    Rgba base = lit ? g.base : ash, deep = lit ? g.deep : ashDeep,
         light = lit ? g.light : Mix(ash, kWhite, 0.4);
    // Unlit trophies lose the month's hue, so only the emblem's shape tells the months apart.
    Rgba hue = lit ? kMonthHues[month - 1] : Mix(ashDeep, kBlack, 0.08);
    // Handles.
    svg.Path(PathData().M(44, 40).C(18, 38, 16, 74, 50, 78), Stroke(deep, 8));
    // Mirrors the left handle about x = 80: each pair of x values adds up to 160. Both handles
    // come before the bowl, which covers their inner ends.
    svg.Path(PathData().M(116, 40).C(142, 38, 144, 74, 110, 78), Stroke(deep, 8));
    // Bowl.
    Paint bowl;
    bowl.fill = svg.LinearGradient(40, 0, 120, 0, {{0, light}, {0.5, base}, {1, deep}});
    svg.Path(
        PathData().M(38, 26).H(122).V(48).C(122, 76, 104, 94, 80, 94).C(56, 94, 38, 76, 38, 48).Z(),
        bowl);
    // The rim overhangs the bowl by 4 pixels on both sides and hides its top edge.
    svg.Rect(34, 20, 92, 12, 6, Fill(deep));
    // Stem and base.
    svg.Path(PathData().M(72, 92).H(88).L(92, 116).H(68).Z(), Fill(deep));
    svg.Rect(50, 114, 60, 14, 5, Fill(base));
    // Starts at 126 while the part above ends at 128; the overlap avoids a gap between them.
    svg.Rect(42, 126, 76, 18, 6, Fill(deep));
    svg.Rect(56, 130, 48, 10, 4, Fill(hue));
    // Emblem in a badge on the bowl.
    svg.Circle(80, 56, 21, Fill(lit ? kWhite : Mix(ash, kWhite, 0.55)));
    // The emblem has to stay within the badge's radius of 21; the tree, for one, reaches 1.1 x 13
    // = 14.3 above the centre.
    Emblem(svg, month, 80, 56, 13, hue);
    if (lit)
        svg.Path(PathData().M(50, 36).C(50, 56, 56, 70, 66, 80), Stroke(WithAlpha(kWhite, 0.6), 5));
    return svg;
}

}  // namespace

// Single pictures take their role colours from the light theme and serve both themes; only the
// lost heart is drawn per theme.
void DrawRewards(Catalogue& c) {
    const Look& l = c.look();
    Gold g = GoldOf(l);
    {
        Svg svg(96, 96);
        // Centred at 46 rather than 48 to leave room for the lower disc, whose bottom edge falls
        // at about 91.4 of 96.
        Coin(svg, 48, 46, 42, g);
        c.Add("Common/Coin", svg, "a coin: the counter, flying coins, rewards");
    }
    {
        Svg svg(80, 80);
        svg.Rect(0, 0, 80, 80, 36, Fill(kWhite));
        Picture& p =
            c.Add("Common/CoinBase", svg, "the coin counter's base (CoinBase), a pill when wide");
        // Borders equal to the corner radius keep the rounding out of the stretched part, leaving
        // a strip of 80 - 72 = 8 pixels to stretch. Set the fields here, before another Add can
        // invalidate `p`.
        p.border = {36, 36, 36, 36};
        p.tintRole = "surfaceRaised";
    }
    {
        Svg svg(96, 96);
        Rgba heart = l.Role(Theme::Light, "heart"), deep = l.Role(Theme::Light, "heartDeep");
        // The dark copy, 3 pixels lower, goes first and shows as shade under the heart.
        svg.Path(HeartPath(1, 0, 3), Fill(deep));
        svg.Path(HeartPath(1), Fill(heart));
        svg.Path(PathData().M(24, 36).C(24, 28, 30, 24, 36, 24),
                 Stroke(WithAlpha(kWhite, 0.75), 6));
        c.Add("Common/Heart", svg, "an Endless heart (DoubleHearts)");
    }
    c.AddPair("Common/HeartEmpty", "a lost Endless heart", [&](Theme t) {
        Svg svg(96, 96);
        svg.Path(HeartPath(1), Stroke(l.Role(t, "locked"), 7));
        return svg;
    });
    {
        Svg svg(96, 96);
        Crown(svg, 0, 0, 1, g);
        c.Add("Common/Crown", svg,
              "the crown of a completed day, the crown flight and the month reward (Crown)");
    }
    {
        Svg svg(96, 96);
        Rgba gold = g.base;
        svg.Path(PathData().Star(48, 50, 44, 20, 5), FillStroke(gold, g.deep, 4));
        svg.Path(PathData().Star(48, 50, 26, 12, 5), Fill(WithAlpha(g.light, 0.8)));
        c.Add("Common/Star", svg, "a star: records and celebrations");
    }
    {
        Svg svg(128, 128);
        svg.Ellipse(64, 118, 48, 7, Fill(WithAlpha(kBlack, 0.12)));
        ChestBody(svg, 16, 58, 96, 56, l, g);
        // The lid spans y = 28 to 62 and the body starts at 58, so drawing the lid second closes
        // the seam and covers the top of the lock plate; the keyhole, centred at 67, stays
        // visible.
        ChestLid(svg, 14, 28, 100, 34, l, g);
        c.Add("Daily/ChestClosed", svg, "a calendar chest not yet reached (TreasureOff)");
    }
    {
        // Open: the lid stands behind the box, showing its inside, and gold light fills the box.
        Svg svg(128, 128);
        Rgba inside = l.Role(Theme::Light, "accentPressed");
        svg.Ellipse(64, 118, 48, 7, Fill(WithAlpha(kBlack, 0.12)));
        PathData lid;
        lid.M(18, 58)
            .L(24, 18)
            .C(24, 12, 28, 10, 34, 10)
            .H(94)
            .C(100, 10, 104, 12, 104, 18)
            .L(110, 58)
            .Z();
        svg.Path(lid, Fill(inside));
        svg.Path(PathData().M(30, 52).L(34, 22).H(94).L(98, 52).Z(),
                 Fill(Mix(inside, kBlack, 0.2)));
        svg.Ellipse(64, 56, 40, 14, Fill(g.light));
        // The first element names the pair type that the bare braces after it take. Coins reach
        // down to y = 67, and the body drawn afterwards hides what lies below 58, so they seem to
        // sit inside.
        for (auto [x, y] :
             {std::pair{46.0, 54.0}, {64.0, 48.0}, {82.0, 54.0}, {56.0, 58.0}, {72.0, 58.0}})
            svg.Circle(x, y, 9, FillStroke(g.base, g.deep, 2));
        ChestBody(svg, 16, 58, 96, 56, l, g);
        c.Add("Daily/ChestOpen", svg, "a calendar chest already reached (TreasureOn)");
    }
    {
        Svg svg(128, 72);
        ChestBody(svg, 8, 8, 112, 62, l, g);
        c.Add("Daily/ChestBody", svg,
              "the reward chest's body for its opening animation (TrophyBody)");
    }
    {
        Svg svg(128, 44);
        // Four pixels wider than the separate body on both sides, and centred on a canvas of the
        // same width, 128, so the two line up when centred on each other.
        ChestLid(svg, 4, 2, 120, 40, l, g);
        c.Add("Daily/ChestLid", svg,
              "the reward chest's lid for its opening animation (TrophyHead)");
    }
    // The gift of the daily tasks: a coral box with a gold ribbon.
    auto giftBody = [&](Svg& svg, double x, double y, double w, double h) {
        Rgba box = l.Role(Theme::Light, "heart"), deep = l.Role(Theme::Light, "heartDeep");
        svg.Rect(x, y, w, h, 8, Fill(deep));
        svg.Rect(x, y, w, h - 6, 8, Fill(box));
        svg.Rect(x + w / 2 - 9, y, 18, h, 2, Fill(g.base));
    };
    // The bow's loops rise about a pixel above y, plus their stroke, so y needs some headroom. The
    // lid itself starts at y + 12 and is drawn after the loops to cover their lower ends.
    auto giftLid = [&](Svg& svg, double x, double y, double w, double h) {
        Rgba box = Mix(l.Role(Theme::Light, "heart"), kWhite, 0.12);
        svg.Path(PathData()
                     .M(x + w / 2, y + 14)
                     .C(x + w / 2 - 10, y - 8, x + w / 2 - 40, y - 4, x + w / 2 - 26, y + 12)
                     .Z(),
                 FillStroke(g.base, g.deep, 3));
        svg.Path(PathData()
                     .M(x + w / 2, y + 14)
                     .C(x + w / 2 + 10, y - 8, x + w / 2 + 40, y - 4, x + w / 2 + 26, y + 12)
                     .Z(),
                 FillStroke(g.base, g.deep, 3));
        svg.Rect(x, y + 12, w, h - 12, 6, Fill(box));
        svg.Rect(x + w / 2 - 10, y + 12, 20, h - 12, 2, Fill(g.light));
    };
    {
        Svg svg(128, 128);
        svg.Ellipse(64, 120, 46, 6, Fill(WithAlpha(kBlack, 0.12)));
        giftBody(svg, 22, 62, 84, 56);
        // The lid's box runs from y = 42 to 66 and overlaps the body, which starts at 62, by 4
        // pixels.
        giftLid(svg, 16, 30, 96, 36);
        c.Add("Common/Gift", svg, "the daily tasks' gift");
    }
    {
        Svg svg(128, 72);
        giftBody(svg, 10, 4, 108, 66);
        c.Add("Result/GiftBody", svg,
              "the gift box for its opening animation (TrophyBody of the result screen)");
    }
    {
        Svg svg(128, 56);
        giftLid(svg, 4, 10, 120, 44);
        c.Add("Result/GiftLid", svg, "the gift's lid (TrophyHead, Head of the daily-task popup)");
    }
    {
        // The hint reward picture (shown at 128 x 161 by the reward popup).
        Svg svg(128, 161);
        Rgba accent = l.Role(Theme::Light, "accent");
        PathData bulb;
        // Symmetrical about x = 64. Closing the path draws a flat bottom from x = 84 to 44,
        // exactly as wide as the socket's first bar below.
        bulb.M(44, 96)
            .C(30, 86, 24, 74, 24, 60)
            .C(24, 38, 42, 22, 64, 22)
            .C(86, 22, 104, 38, 104, 60);
        bulb.C(104, 74, 98, 86, 84, 96).Z();
        svg.Path(bulb, Fill(g.base));
        svg.Path(PathData().M(46, 52).C(46, 42, 54, 36, 62, 36), Stroke(WithAlpha(kWhite, 0.8), 7));
        svg.Rect(44, 96, 40, 16, 5, Fill(accent));
        svg.Rect(48, 116, 32, 12, 5, Fill(l.Role(Theme::Light, "accentPressed")));
        svg.Rect(56, 132, 16, 8, 4, Fill(l.Role(Theme::Light, "accentPressed")));
        c.Add("Common/HintReward", svg, "a hint as a reward (Hint)");
    }
    // One number picks the picture's name, emblem and hue, so the three must stay in the same
    // month order.
    for (int m = 1; m <= 12; ++m) {
        c.Add("Daily/Trophy" + std::to_string(m) + "_A", Trophy(l, m, false),
              "month " + std::to_string(m) + "'s trophy, not won (Undone)");
        c.Add("Daily/Trophy" + std::to_string(m) + "_G", Trophy(l, m, true),
              "month " + std::to_string(m) + "'s trophy, won (Done)");
    }
}

}  // namespace look
