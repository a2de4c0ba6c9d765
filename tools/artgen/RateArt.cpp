// The rating dialog: its face in parts (the gold face, eyes, brows, mouth,
// tears and hands, each its own picture because the dialog moves them apart)
// and the empty star the lit stars cover, per theme.

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

const Rgba kWhite{255, 255, 255, 255};

// The right-hand partner of a picture drawn for the left: mirrored about its
// vertical centre line.
std::string Mirror(int width) {
    return "translate(" + Num(width) + " 0) scale(-1 1)";
}

// An open hand, palm out, its thumb towards the face; `left` is the hand left
// of the face.
Svg Hand(bool left, Rgba base, Rgba deep, Rgba light) {
    Svg svg(116, 116);
    if (!left) svg.BeginGroup(Mirror(116));
    auto silhouette = [&](const Paint& p) {
        for (int i = 0; i < 4; ++i) {
            double x = 24 + i * 15.5;
            double top = i == 0 || i == 3 ? 24 : 14;
            svg.Rect(x, top, 15, 60 - top, 7.5, p);
        }
        svg.Path(PathData().M(74, 66).L(98, 48).C(104, 44, 112, 50, 108, 58).L(88, 86).Z(), p);
        svg.Rect(22, 46, 72, 58, 28, p);
    };
    // The outline first, every part at once, so the fingers join the palm
    // without lines between them.
    silhouette(FillStroke(deep, deep, 9));
    silhouette(Fill(base));
    svg.Path(PathData().M(36, 90).C(44, 98, 64, 100, 76, 94), Stroke(WithAlpha(deep, 0.55), 4));
    svg.Path(PathData().M(30, 30).V(42), Stroke(WithAlpha(light, 0.9), 4));
    if (!left) svg.EndGroup();
    return svg;
}

}  // namespace

void DrawRate(Catalogue& c) {
    const Look& l = c.look();
    const Rgba gold = l.Role(Theme::Light, "gold");
    const Rgba deep = l.Role(Theme::Light, "goldDeep");
    const Rgba light = l.Role(Theme::Light, "goldLight");
    const Rgba ink = l.Role(Theme::Light, "textPrimary");
    const Rgba blush = l.Role(Theme::Light, "heart");
    const Rgba tear = Mix(l.Role(Theme::Light, "accent"), kWhite, 0.45);
    {
        Svg svg(200, 200);
        std::string face =
            svg.LinearGradient(30, 20, 170, 190, {{0, light}, {0.4, gold}, {1, deep}});
        svg.Circle(100, 104, 94, Fill(deep));
        Paint p;
        p.fill = face;
        svg.Circle(100, 100, 94, p);
        svg.Circle(100, 100, 91, Stroke(WithAlpha(deep, 0.5), 4));
        svg.Path(PathData().M(30, 74).A(74, false, true, 74, 30),
                 Stroke(WithAlpha(kWhite, 0.7), 9));
        svg.Ellipse(34, 126, 15, 9, Fill(WithAlpha(blush, 0.3)));
        svg.Ellipse(166, 126, 15, 9, Fill(WithAlpha(blush, 0.3)));
        c.Add("Rate/Face", svg, "the rating dialog's face, without its features (EmotionAnime)");
    }
    {
        Svg svg(52, 80);
        svg.Ellipse(26, 40, 24, 38, Fill(ink));
        svg.Circle(34, 24, 8, Fill(kWhite));
        svg.Circle(18, 54, 4, Fill(WithAlpha(kWhite, 0.6)));
        c.Add("Rate/Eye", svg, "an eye of the rating face (eyeLeft, eyeRight)");
    }
    {
        // Slightly arched; the dialog tilts each brow its own way.
        Svg svg(92, 18);
        svg.Path(PathData().M(8, 13).Q(46, 1, 84, 13), Stroke(ink, 9));
        c.Add("Rate/Brow", svg, "a brow of the rating face (browLeft, browRight)");
    }
    {
        Svg svg(52, 60);
        svg.Ellipse(26, 30, 24, 28, Fill(ink));
        svg.Ellipse(26, 46, 15, 10, Fill(Mix(blush, kWhite, 0.2)));
        c.Add("Rate/Mouth", svg, "the rating face's open mouth");
    }
    {
        Svg svg(48, 96);
        PathData drop;
        drop.M(24, 4)
            .C(28, 22, 46, 44, 46, 70)
            .A(22, true, true, 2, 70)
            .C(2, 44, 20, 22, 24, 4)
            .Z();
        svg.Path(drop, Fill(tear));
        svg.Path(PathData().M(14, 62).C(13, 72, 16, 80, 22, 84),
                 Stroke(WithAlpha(kWhite, 0.75), 5));
        c.Add("Rate/Tear", svg, "a tear of the rating face (tearLeft, tearRight)");
    }
    c.Add("Rate/HandLeft", Hand(true, gold, deep, light), "the rating face's left hand (handLeft)");
    c.Add("Rate/HandRight", Hand(false, gold, deep, light),
          "the rating face's right hand (handRight)");
    c.AddPair("Rate/StarEmpty", "a star not chosen in the rating dialog", [&](Theme t) {
        Svg svg(96, 96);
        Rgba fill = t == Theme::Light ? l.Role(t, "surfaceSunken") : l.Role(t, "line");
        Rgba edge = t == Theme::Light ? l.Role(t, "locked") : l.Role(t, "iconIdle");
        svg.Path(PathData().Star(48, 50, 44, 20, 5), FillStroke(fill, edge, 4));
        return svg;
    });
}

}  // namespace look
