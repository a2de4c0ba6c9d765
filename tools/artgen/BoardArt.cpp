// The board's pictures: per cell shape a fill, a coarse (board) and a thin
// (pool) frame, a shadow and a selection glow, all white or black so the
// board palette tints them; and the pause picture, the guide hand and the
// hint button's badges.

#include <algorithm>
#include <tuple>

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

constexpr int kCell = 128;
const Rgba kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// A ring of the given width inside a rounded square of `size`, inset by `inset`.
PathData Ring(double inset, double size, double radius, double width) {
    PathData d;
    d.RoundRect(inset, inset, size, size, radius);
    d.RoundRect(inset + width, inset + width, size - 2 * width, size - 2 * width,
                std::max(0.0, radius - width));
    return d;
}

std::array<int, 4> Even(int b) {
    return {b, b, b, b};
}

void DrawCellShape(Catalogue& c, size_t s) {
    const Look& look = c.look();
    const CellShape& shape = look.shapes[s];
    const double r = shape.radius;
    const int slice = std::max(static_cast<int>(r), 12);
    // Room for a stretchable centre even when the corners meet (the round shape).
    const int size = std::max(kCell, 2 * slice + 8);
    const std::string n = std::to_string(s);
    const std::string what = " of cell shape " + n + " (" + shape.name + ")";
    {
        Svg svg(size, size);
        svg.Rect(0, 0, size, size, r, Fill(kWhite));
        Picture& p = c.Add("Board/Cell" + n, svg,
                           "background" + what + ", tinted with the cell's role colour");
        p.border = Even(slice);
        p.Preview(look.Board("PlayAreWaits", s), look.Board("PlayAreWaits_Dark", s));
    }
    for (auto [name, width, use] : {std::tuple{"CellFrame", 6.0, "board frame (CoarseFrame)"},
                                    std::tuple{"CellFrameThin", 3.0, "pool frame (ThinFrame)"}}) {
        Svg svg(size, size);
        svg.Path(Ring(0, size, r, width), FillHoles(kWhite));
        Picture& p = c.Add(std::string("Board/") + name + n, svg,
                           std::string(use) + what + ", tinted with the frame colour");
        p.border = Even(slice);
        const char* frames = s == 0 ? "HalfBlueFrames" : "HalfYelloFrames";
        p.Preview(look.Board(frames, Theme::Light), look.Board(frames, Theme::Dark));
    }
    {
        // A soft shadow: nested shapes of low alpha, widest first, shifted down.
        constexpr int pad = 10;
        Svg svg(size + 2 * pad, size + 2 * pad);
        for (int k = pad; k >= 0; k -= 2) {
            double inset = pad - k;
            svg.Rect(inset, inset + 3, size + 2.0 * k, size + 2.0 * k - 3, r + k,
                     Fill(WithAlpha(kBlack, 0.025)));
        }
        Picture& p = c.Add("Board/CellShadow" + n, svg, "drop shadow under a tile" + what);
        p.border = Even(slice + pad);
    }
    {
        // The selection glow: a crisp ring at the edge and a halo fading outwards.
        constexpr int pad = 16;
        Svg svg(size + 2 * pad, size + 2 * pad);
        for (int k = pad; k > 4; k -= 3)
            svg.Path(Ring(pad - k, size + 2.0 * k, r + k, 3),
                     FillHoles(WithAlpha(kWhite, 0.12 + 0.3 * (pad - k) / pad)));
        svg.Path(Ring(pad - 4, size + 8.0, r + 4, 5), FillHoles(kWhite));
        Picture& p =
            c.Add("Board/CellLight" + n, svg, "selection glow" + what + ", tinted with the accent");
        p.border = Even(slice + pad);
        p.tintRole = "accentText";
    }
}

Svg PauseSign(const Look& look) {
    Svg svg(256, 256);
    Rgba accent = look.Role(Theme::Light, "accent");
    svg.Circle(128, 128, 120, Fill(WithAlpha(accent, 0.12)));
    svg.Circle(128, 128, 96, Fill(accent));
    svg.Rect(94, 84, 24, 88, 8, Fill(kWhite));
    svg.Rect(138, 84, 24, 88, 8, Fill(kWhite));
    return svg;
}

Svg GuideHand(const Look& look) {
    // A pointing hand, finger up, in the line style with a white glove fill.
    Svg svg(128, 128);
    Rgba ink = look.Role(Theme::Light, "textPrimary");
    PathData hand;
    hand.M(52, 60).V(22).C(52, 12, 66, 12, 66, 22).V(52);
    hand.C(66, 46, 80, 46, 80, 54).C(80, 48, 94, 48, 94, 58).C(94, 52, 106, 52, 106, 62);
    hand.V(84).C(106, 104, 92, 116, 74, 116).H(66).C(54, 116, 46, 110, 40, 100);
    hand.L(26, 78).C(22, 70, 32, 62, 40, 70).L(52, 82).Z();
    svg.Ellipse(66, 120, 30, 5, Fill(WithAlpha(kBlack, 0.12)));
    svg.Path(hand, FillStroke(kWhite, ink, 6));
    svg.Line(66, 56, 66, 70, Stroke(WithAlpha(ink, 0.35), 4));
    svg.Line(80, 58, 80, 72, Stroke(WithAlpha(ink, 0.35), 4));
    svg.Line(94, 62, 94, 74, Stroke(WithAlpha(ink, 0.35), 4));
    return svg;
}

}  // namespace

void DrawBoard(Catalogue& c) {
    const Look& look = c.look();
    for (size_t s = 0; s < look.shapes.size(); ++s) DrawCellShape(c, s);
    c.Add("Board/Pause", PauseSign(look), "the pause picture centred on the board while paused");
    c.Add("Board/GuideHand", GuideHand(look), "the guide board's pointer hand (Leg)");

    Rgba badge = look.Role(Theme::Light, "badge");
    {
        Svg svg(56, 56);
        svg.Circle(28, 28, 27, Fill(kWhite));
        svg.Circle(28, 28, 23, Fill(badge));
        c.Add("Board/HintCountBase", svg, "hint button badge behind the count of held hints");
    }
    {
        Svg svg(112, 56);
        Rgba gold = look.Role(Theme::Light, "gold"), deep = look.Role(Theme::Light, "goldDeep");
        svg.Rect(1, 1, 110, 54, 27, Fill(kWhite));
        svg.Rect(4, 4, 104, 48, 24, Fill(look.Role(Theme::Light, "goldLight")));
        svg.Circle(28, 28, 17, Fill(gold));
        svg.Circle(28, 28, 17, Stroke(deep, 3));
        svg.Line(28, 21, 28, 35, Stroke(deep, 4));
        svg.Line(21, 28, 35, 28, Stroke(deep, 4));
        Picture& p =
            c.Add("Board/HintCoin", svg,
                  "hint button badge: the coin price (the template writes 100 beside the coin)");
        p.border = {56, 0, 28, 0};
    }
    {
        Svg svg(56, 56);
        Rgba accent = look.Role(Theme::Light, "accent");
        svg.Circle(28, 28, 27, Fill(kWhite));
        svg.Circle(28, 28, 23, Fill(accent));
        PathData play;
        play.M(23, 18).L(38, 28).L(23, 38).Z();
        Paint p = FillStroke(kWhite, kWhite, 3);
        svg.Path(play, p);
        c.Add("Board/HintAd", svg, "hint button badge: watch an advertisement for a hint");
    }
}

}  // namespace look
