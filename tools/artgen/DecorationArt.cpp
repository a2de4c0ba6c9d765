// Panels, the result screen's decorations, the particle sprites and the
// window icon.

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

const Rgba kWhite{255, 255, 255, 255};

}  // namespace

// Draws count rays from the centre to the edge, each reaching halfDegrees to both sides of its
// middle. One radial gradient colours all of them: in fade, offset 0 is the centre and 1 the rim,
// so the last stop should be fully transparent if the rays are to have no visible end. The
// gradient is made on the same Svg that uses it, and before the path that names it. DrawDaily uses
// this function too.
Svg RayBurst(int size, int count, double halfDegrees,
             const std::vector<std::pair<double, Rgba>>& fade) {
    Svg svg(size, size);
    Paint rays;
    rays.fill = svg.RadialGradient(size / 2.0, size / 2.0, size / 2.0, fade);
    svg.Path(PathData().Rays(size / 2.0, size / 2.0, size / 2.0, count, halfDegrees), rays);
    return svg;
}

void DrawDecorations(Catalogue& c) {
    const Look& l = c.look();
    const int card = l.Radius("card"), panel = l.Radius("panel"), sheet = l.Radius("sheet");
    // White slabs the templates tint: a popup, a card, a sheet open at the bottom.
    auto slab = [&](const std::string& name, int r, bool roundBottom, const std::string& role,
                    const std::string& note) {
        Svg svg(2 * r + 16, 2 * r + 16);
        PathData d;
        // A sheet has square bottom corners, so its bottom border is 0 too, and the stretching
        // centre runs down to the lower edge.
        int bottom = roundBottom ? r : 0;
        d.RoundRect4(0, 0, svg.width(), svg.height(), r, r, bottom, bottom);
        svg.Path(d, Fill(kWhite));
        Picture& p = c.Add(name, svg, note);
        // The order is left, bottom, right, top, as for the button pictures.
        p.border = {r, bottom, r, r};
        p.tintRole = role;
    };
    slab("Common/Panel", panel, true, "surface",
         "a popup's body (BackGround), tinted with the surface");
    slab("Common/Card", card, true, "surface",
         "a card or row on a screen, tinted with the surface");
    slab("Common/Sheet", sheet, false, "surface",
         "a sheet rising from the bottom (mode select, Endless)");
    c.AddPair("Common/Check", "a check mark: the chosen language (checkImg), chosen toggles",
              [&](Theme t) {
                  Svg svg(96, 96);
                  svg.Path(PathData().M(22, 50).L(40, 68).L(74, 30),
                           Stroke(l.Role(t, "accentText"), 10));
                  return svg;
              });
    c.AddPair("Common/Lock", "a locked level or day", [&](Theme t) {
        Svg svg(96, 96);
        Rgba ink = l.Role(t, "iconIdle");
        // The shackle's legs run to y = 44, below the body's top edge at 42. The body is drawn
        // afterwards and hides their round ends.
        svg.Path(
            PathData().M(32, 44).V(34).C(32, 22, 40, 16, 48, 16).C(56, 16, 64, 22, 64, 34).V(44),
            Stroke(ink, 8));
        svg.Rect(22, 42, 52, 40, 10, Fill(ink));
        // The keyhole is painted, not cut out. It blends in on the surface colour and shows as a
        // spot of that colour on anything else.
        svg.Circle(48, 60, 6, Fill(l.Role(t, "surface")));
        return svg;
    });
    {
        Svg svg(112, 72);
        // The radius of 32 is a little under half of the height of 72, so the borders leave a
        // centre of 48 by 8. The on track has one colour for both themes, while the off track
        // below is a pair.
        svg.Rect(0, 0, 112, 72, 32, Fill(l.Role(Theme::Light, "accent")));
        Picture& p = c.Add("Common/ToggleOn", svg, "a settings switch's track when on (tglOnImg)");
        p.border = {32, 32, 32, 32};
    }
    auto off = c.AddPair("Common/ToggleOff", "a settings switch's track when off (tglOffImg)",
                         [&](Theme t) {
                             Svg svg(112, 72);
                             svg.Rect(0, 0, 112, 72, 32, Fill(l.Role(t, "locked")));
                             return svg;
                         });
    // AddPair returns both pictures of the pair, and each needs the border; setting it on one
    // would leave the other theme's track without slicing.
    for (Picture* p : off) p->border = {32, 32, 32, 32};
    {
        Svg svg(64, 64);
        // The shadow is the same disc 2 lower, drawn first; its lowest point at y = 60 stays
        // inside the 64 canvas.
        svg.Circle(32, 34, 26, Fill(WithAlpha({0, 0, 0, 255}, 0.18)));
        svg.Circle(32, 32, 26, Fill(kWhite));
        c.Add("Common/ToggleKnob", svg, "a settings switch's knob (SelectFlag)");
    }

    // The result screen.
    Rgba accent = l.Role(Theme::Light, "accent"), pressed = l.Role(Theme::Light, "accentPressed");
    Rgba gold = l.Role(Theme::Light, "gold"), deep = l.Role(Theme::Light, "goldDeep"),
         goldLight = l.Role(Theme::Light, "goldLight");
    // Built from back to front: the notched tails, the small dark triangles, then the face, which
    // hides the inner ends of the tails from x = 40 to 56. The right side mirrors the left as 320
    // - x, so a change to one side must be repeated on the other.
    auto ribbon = [&](Rgba face, Rgba fold) {
        Svg svg(320, 96);
        svg.Path(PathData().Polygon({{0, 28}, {56, 28}, {56, 88}, {0, 88}, {18, 58}}), Fill(fold));
        svg.Path(PathData().Polygon({{320, 28}, {264, 28}, {264, 88}, {320, 88}, {302, 58}}),
                 Fill(fold));
        // Fills the corner between the face's lower edge at y = 76 and the tail's at 88, darker
        // than the tail, so that the ribbon seems to fold behind the face.
        svg.Path(PathData().Polygon({{40, 76}, {56, 88}, {56, 76}}),
                 Fill(Mix(fold, {0, 0, 0, 255}, 0.3)));
        svg.Path(PathData().Polygon({{280, 76}, {264, 88}, {264, 76}}),
                 Fill(Mix(fold, {0, 0, 0, 255}, 0.3)));
        svg.Rect(40, 8, 240, 68, 10, Fill(face));
        return svg;
    };
    {
        Picture& p = c.Add("Result/Ribbon", ribbon(accent, pressed),
                           "the result screen's title ribbon (white title on it)");
        // The tails and folds end 56 from each side, so side borders of 60 keep them unstretched;
        // only the 200 columns between them grow with the title.
        p.border = {60, 24, 60, 12};
    }
    {
        Picture& p =
            c.Add("Result/NewRecord", ribbon(gold, deep), "the new-record banner (Banner)");
        p.border = {60, 24, 60, 12};
    }
    {
        Svg svg(192, 192);
        svg.Path(PathData().Star(96, 100, 84, 38, 5), FillStroke(gold, deep, 6));
        svg.Path(PathData().Star(96, 100, 50, 22, 5), Fill(WithAlpha(goldLight, 0.8)));
        c.Add("Result/Star", svg, "the celebration's star (GameWinParticle Star)");
    }
    {
        Svg svg(192, 192);
        // Covers radius 84 to 92, which leaves a margin of 4 to the canvas edge so the ring is not
        // clipped.
        svg.Circle(96, 96, 88, Stroke(kWhite, 8));
        svg.Circle(96, 96, 76, Stroke(WithAlpha(kWhite, 0.4), 4));
        c.Add("Result/Wave", svg, "the celebration's spreading ring (Wave), tinted").tintRole =
            "accentText";
    }
    {
        // Sixteen rays of 10 degrees, one every 22.5. They are white with a tint role, unlike
        // Daily/Light, which has its gold drawn in.
        Svg svg = RayBurst(384, 16, 5,
                           {{0, WithAlpha(kWhite, 0.85)},
                            {0.6, WithAlpha(kWhite, 0.25)},
                            {1, WithAlpha(kWhite, 0)}});
        c.Add("Result/Light", svg, "rays behind the result (Light), tinted with gold").tintRole =
            "goldLight";
    }
    slab("Result/TableBase", card, true, "surface", "the board picture's backing (TableBase)");
    {
        Svg svg(2 * card + 16, 2 * card + 16);
        PathData ring;
        ring.RoundRect(0, 0, svg.width(), svg.height(), card);
        // The inner outline is inset by 8 and its radius is smaller by the same 8, so the band
        // keeps one thickness round the corners: a card radius of 24 gives 16 inside. The radius
        // must stay above 8.
        ring.RoundRect(8, 8, svg.width() - 16, svg.height() - 16, card - 8);
        // Both outlines are in one path, and FillHoles leaves the inner one open, so the board
        // picture shows through the frame.
        svg.Path(ring, FillHoles(kWhite));
        Picture& p = c.Add("Result/Frame", svg, "the frame around the board picture (Frame)");
        p.border = {card, card, card, card};
        p.tintRole = "line";
    }

    // Particles: white, so each system's colours show; the sheet shows them in gold.
    const Rgba particle = l.Role(Theme::Light, "gold");
    {
        Svg svg(24, 40);
        svg.Rect(0, 0, 24, 40, 5, Fill(kWhite));
        c.Add("Particles/Confetti", svg, "a confetti piece").Preview(particle, particle);
    }
    {
        Svg svg(24, 64);
        svg.Path(PathData().M(12, 2).C(24, 14, 0, 26, 12, 38).C(24, 50, 0, 58, 12, 62),
                 Stroke(kWhite, 7));
        c.Add("Particles/Streamer", svg, "a curled streamer").Preview(particle, particle);
    }
    {
        Svg svg(64, 64);
        svg.Path(PathData().Sparkle(32, 32, 32), Fill(kWhite));
        c.Add("Particles/Spark", svg, "a four-pointed spark").Preview(particle, particle);
    }
    {
        Svg svg(64, 64);
        Paint soft;
        // The gradient ends at zero opacity at radius 32, the same as the circle's, so the glow
        // has no visible rim.
        soft.fill = svg.RadialGradient(
            32, 32, 32, {{0, kWhite}, {0.5, WithAlpha(kWhite, 0.7)}, {1, WithAlpha(kWhite, 0)}});
        svg.Circle(32, 32, 32, soft);
        c.Add("Particles/Dot", svg, "a soft round glow").Preview(particle, particle);
    }
    {
        Svg svg(64, 64);
        svg.Circle(32, 32, 26, Stroke(kWhite, 6));
        c.Add("Particles/Ring", svg, "a ring burst").Preview(particle, particle);
    }
    {
        Svg svg(16, 96);
        Paint tail;
        // The gradient runs down the whole height, from clear at y = 0 to full white at y = 96, so
        // the bottom is the leading end.
        tail.fill = svg.LinearGradient(0, 0, 0, 96, {{0, WithAlpha(kWhite, 0)}, {1, kWhite}});
        svg.Rect(3, 0, 10, 96, 5, tail);
        c.Add("Particles/Streak", svg, "a firework streak (the bright end leads)")
            .Preview(particle, particle);
    }
    {
        Svg svg(48, 48);
        // The darker disc is 2 lower than the gold one and shows as the coin's thickness.
        svg.Circle(24, 25, 20, Fill(deep));
        svg.Circle(24, 23, 20, Fill(gold));
        svg.Circle(24, 23, 13, Stroke(WithAlpha(deep, 0.7), 3));
        c.Add("Particles/CoinBit", svg, "a small coin of the coin burst");
    }

    // The window icon: a piece of the board on the accent.
    {
        Svg svg(256, 256);
        svg.Rect(0, 0, 256, 256, 56, Fill(accent));
        Rgba fixed = kWhite, wait = l.Board("PlayAreWaits", 1), tile = l.Board("DigAreOrRights", 0);
        Rgba ink = l.Role(Theme::Light, "textPrimary");
        // Four board cells: an operator, a blank, a placed tile and the equals sign.
        auto at = [](int k) { return 36.0 + 100 * k; };
        auto cell = [&](int col, int row, Rgba fill) {
            svg.Rect(at(col), at(row), 84, 84, 20, Fill(fill));
        };
        cell(0, 0, fixed);
        cell(1, 0, wait);
        cell(0, 1, tile);
        cell(1, 1, fixed);
        // The centres of the two columns and rows, 78 and 178. The signs are drawn after the cells
        // they lie on: the plus in the first cell, the equals sign in the last, with its bars 10
        // above and below the centre.
        double c0 = at(0) + 42, r0 = at(0) + 42, c1 = at(1) + 42, r1 = at(1) + 42;
        svg.Line(c0 - 20, r0, c0 + 20, r0, Stroke(ink, 11));
        svg.Line(c0, r0 - 20, c0, r0 + 20, Stroke(ink, 11));
        svg.Line(c1 - 20, r1 - 10, c1 + 20, r1 - 10, Stroke(ink, 11));
        svg.Line(c1 - 20, r1 + 10, c1 + 20, r1 + 10, Stroke(ink, 11));
        c.Add("Icon/Window", svg, "the window icon");
    }
}

}  // namespace look
