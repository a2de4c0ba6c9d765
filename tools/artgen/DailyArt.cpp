// The calendar and the daily tasks: day states, the selection ring, progress
// bars, the task marks and logos, and the calendar's light and shine.

#include "tools/artgen/Pictures.h"

namespace look {

namespace {

const Rgba kWhite{255, 255, 255, 255};

// Adds a white pill with round ends that slices in both directions. For w = 36 and h = 12 the
// picture is 36 by 16 with borders of 6, which leaves a centre of 24 by 4. Keep h even, since the
// borders use whole-number division while the radius does not, and w greater than h, or no centre
// column is left. The width and height in the manifest are the picture's, so the height there is h
// + 4.
Picture& Pill(Catalogue& c, const std::string& name, int w, int h, const std::string& role,
              const std::string& note) {
    // Taller than the pill by a few pixels, so the slice keeps a centre.
    Svg svg(w, h + 4);
    svg.Rect(0, 0, w, h + 4, h / 2.0, Fill(kWhite));
    Picture& p = c.Add(name, svg, note);
    p.border = {h / 2, h / 2, h / 2, h / 2};
    p.tintRole = role;
    return p;
}

}  // namespace

// Two kinds of picture are mixed here. White ones with a tint role are added once and coloured by
// the template; those with colours of their own come either as a light and dark pair or, where
// only light theme roles are read, as one picture for both themes.
void DrawDaily(Catalogue& c) {
    const Look& l = c.look();
    {
        Svg svg(96, 96);
        svg.Circle(48, 48, 44, Fill(kWhite));
        c.Add("Daily/DayOpen", svg, "an open day of the calendar, tinted with the surface")
            .tintRole = "surfaceSunken";
    }
    c.AddPair("Daily/DayDone", "a completed day (its crown is Common/Crown)", [&](Theme t) {
        Svg svg(96, 96);
        Rgba gold = l.Role(t, "gold");
        // A gold ring on a pale gold disc; on the dark page the disc stays a raised surface.
        svg.Circle(48, 48, 44,
                   Fill(t == Theme::Light ? Mix(gold, kWhite, 0.72) : l.Role(t, "surfaceRaised")));
        // The ring is 4 wide around radius 42, so its outer edge falls at 44, exactly on the rim
        // of the disc.
        svg.Circle(48, 48, 42, Stroke(WithAlpha(gold, 0.8), 4));
        return svg;
    });
    c.AddPair("Daily/DayLocked", "a locked day (in the future)", [&](Theme t) {
        Svg svg(96, 96);
        Paint ring = Stroke(l.Role(t, "locked"), 3);
        svg.Circle(48, 48, 42, ring);
        return svg;
    });
    c.AddPair("Daily/DaySelect", "the selected day's ring", [&](Theme t) {
        Svg svg(96, 96);
        // Covers radius 41 to 47. It therefore lies over the rim of the day discs, which end at
        // 44, and still fits inside the 96 canvas.
        svg.Circle(48, 48, 44, Stroke(l.Role(t, "accentText"), 6));
        return svg;
    });
    {
        Svg svg(24, 24);
        svg.Circle(12, 12, 8, Fill(kWhite));
        c.Add("Daily/DayToday", svg, "the mark under today, tinted with the accent").tintRole =
            "accentText";
    }
    Pill(c, "Daily/DayBarBase", 36, 12, "line", "a day's small progress bar frame");
    Pill(c, "Daily/DayBarFill", 36, 12, "gold", "a day's small progress bar fill");
    Pill(c, "Daily/BarBase", 48, 24, "surfaceSunken", "the month's progress bar frame (BarBase)");
    Pill(c, "Daily/BarFill", 48, 24, "gold", "the month's progress bar fill (Mask)");
    {
        // Light: soft rays that turn slowly behind the trophy strip.
        Rgba g = l.Role(Theme::Light, "goldLight");
        // Twelve rays reaching 6 degrees to each side take 12 of every 30 degrees. The fade ends
        // at zero opacity at the rim, so no hard edge shows while the picture turns.
        Svg svg = RayBurst(
            256, 12, 6, {{0, WithAlpha(g, 0.9)}, {0.55, WithAlpha(g, 0.35)}, {1, WithAlpha(g, 0)}});
        c.Add("Daily/Light", svg, "rays turning behind the trophy strip (Light)");
    }
    {
        Svg svg(64, 64);
        svg.Path(PathData().Sparkle(32, 32, 30), Fill(kWhite));
        // No tint role is set, so the manifest gives no tint for this picture, only the two
        // preview colours.
        c.Add("Daily/Shine", svg, "a twinkle around the trophy strip (Shines)")
            .Preview(l.Role(Theme::Light, "gold"), l.Role(Theme::Dark, "gold"));
    }

    // Task marks and the home screen's daily-task logo.
    {
        Svg svg(64, 64);
        // The disc and the tick have fixed colours, so this is a single picture, unlike the
        // pending mark below, whose ink changes with the theme.
        svg.Circle(32, 32, 30, Fill(l.Role(Theme::Light, "success")));
        svg.Path(PathData().M(19, 33).L(28, 42).L(45, 23), Stroke(kWhite, 6));
        c.Add("Tasks/TaskDone", svg, "a met daily task (Task1Logo, TaskWinlogo1, ...)");
    }
    c.AddPair("Tasks/TaskPending", "a daily task still open", [&](Theme t) {
        Svg svg(64, 64);
        Rgba ink = l.Role(t, "iconIdle");
        svg.Circle(32, 32, 27, Stroke(ink, 5));
        svg.Path(PathData().M(32, 18).V(32).L(41, 38), Stroke(ink, 5));
        return svg;
    });
    // Draws the clipboard for both states from light theme colours only, so neither picture has a
    // dark twin. The order matters: sheet over board, then the clip over the top edge of both.
    auto board = [&](bool done) {
        Svg svg(96, 96);
        Rgba accent = l.Role(Theme::Light, "accent");
        svg.Rect(18, 16, 60, 72, 12, Fill(accent));
        svg.Rect(24, 24, 48, 58, 7, Fill(kWhite));
        svg.Rect(36, 10, 24, 14, 6, Fill(l.Role(Theme::Light, "accentPressed")));
        if (done) {
            // The badge reaches up to y = 52 and would collide with a third text line at y = 68,
            // so the finished board has two lines only.
            svg.Circle(70, 72, 20, Fill(l.Role(Theme::Light, "success")));
            svg.Path(PathData().M(61, 72).L(67, 78).L(79, 65), Stroke(kWhite, 5));
            for (int i = 0; i < 2; ++i)
                svg.Line(32, 40 + i * 14, 62, 40 + i * 14, Stroke(WithAlpha(accent, 0.5), 5));
        } else {
            // Each line is 8 shorter than the one above, ending at x = 62, 54 and 46.
            for (int i = 0; i < 3; ++i)
                svg.Line(32, 40 + i * 14, 62 - i * 8, 40 + i * 14,
                         Stroke(WithAlpha(accent, 0.5), 5));
        }
        return svg;
    };
    c.Add("Tasks/DailyTaskWait", board(false),
          "the home screen's daily-task logo while tasks remain (DailyTaskWaitLogo)");
    c.Add("Tasks/DailyTaskComplete", board(true),
          "the home screen's daily-task logo once all are done (DailyTaskCompleteLogo)");
}

}  // namespace look
