#pragma once
// Colour arithmetic for checking the palette: CIE L*a*b*, the CIEDE2000
// difference, WCAG contrast, and how a colour looks to a colour-blind player
// (the full-severity simulations of Machado, Oliveira and Fernandes, 2009).

#include <array>

#include "tools/artgen/Look.h"

namespace look {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// Linear-light RGB, 0..1 per channel.
using LinearRgb = std::array<double, 3>;

LinearRgb ToLinear(Rgba c);
// D65 L*a*b* of a linear RGB colour (clamped to 0..1 first).
Lab ToLab(const LinearRgb& rgb);
inline Lab ToLab(Rgba c) {
    return ToLab(ToLinear(c));
}

// The CIEDE2000 colour difference (kL = kC = kH = 1).
double DeltaE2000(const Lab& x, const Lab& y);

// WCAG relative luminance and the contrast ratio of two opaque colours (1..21).
double RelativeLuminance(Rgba c);
double ContrastRatio(Rgba text, Rgba background);

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};
const char* VisionName(Vision v);
// The colour as seen with the given vision, in linear RGB.
LinearRgb Simulate(Rgba c, Vision v);

}  // namespace look
