/*
 * Turns 8-bit colours into linear light and on into L*a*b*, and measures how far apart two colours
 * look and how well text stands out from its background. ToLinear is the common first step: ToLab,
 * RelativeLuminance and Simulate all start from its result. To compare two colours as a
 * colour-blind player sees them, pass each through Simulate, then ToLab, then DeltaE2000. The
 * functions keep no state, so they can be called in any order, and alpha is ignored throughout.
 */
#include "tools/artgen/ColourScience.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace look {

namespace {

// Undoes the sRGB transfer curve, with its straight piece for the darkest values: channel 10 is
// still on it, 11 is not. Channel 128 gives about 0.216, not 0.5, which is why mixing and matrices
// must work on the result and not on the raw bytes.
double Linear(uint8_t channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                      {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
constexpr double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};
constexpr double kTritanopia[3][3] = {{1.255528, -0.076749, -0.178779},
                                      {-0.078411, 0.930809, 0.147602},
                                      {0.004733, 0.691367, 0.303900}};

}  // namespace

LinearRgb ToLinear(Rgba c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}

Lab ToLab(const LinearRgb& in) {
    double r = std::clamp(in[0], 0.0, 1.0), g = std::clamp(in[1], 0.0, 1.0),
           b = std::clamp(in[2], 0.0, 1.0);
    // Dividing by the white point makes white come out as x = y = z = 1, hence L = 100 and a = b =
    // 0.
    double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        // The two pieces of the curve meet at t = e, where both give 6/29. The straight one keeps
        // black finite and exact: f(0) = 16/116, so L = 0.
        constexpr double e = 216.0 / 24389, k = 24389.0 / 27;
        return t > e ? std::cbrt(t) : (k * t + 16) / 116;
    };
    double fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab& p, const Lab& q) {
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for colours near grey: g is 0.5 at zero chroma and falls towards 0 as chroma
    // grows.
    double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) * 180 / std::numbers::pi;
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20. A grey has
    // no hue, so the difference stays 0 when either colour is one.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    double lMean = (p.L + q.L) / 2, cMean = (c1p + c2p) / 2;
    // If one colour is grey its hue is 0, so the plain sum is already the other colour's hue.
    // Otherwise the mean must lie on the short side: 350 and 10 give 0, not 180.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
               0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    double cMeanP7 = std::pow(cMean, 7);
    double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    double l50 = (lMean - 50) * (lMean - 50);
    double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    double sc = 1 + 0.045 * cMean;
    double sh = 1 + 0.015 * cMean * t;
    // Couples the chroma and hue differences; it matters only around hue 275, in the blues, where
    // dTheta peaks.
    double rt = -std::sin(Radians(2 * dTheta)) * rc;
    double kl = dL / sl, kc = dC / sc, kh = dH / sh;
    return std::sqrt(kl * kl + kc * kc + kh * kh + rt * kc * kh);
}

double RelativeLuminance(Rgba c) {
    LinearRgb l = ToLinear(c);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double ContrastRatio(Rgba text, Rgba background) {
    double a = RelativeLuminance(text), b = RelativeLuminance(background);
    // Sorting the two makes the ratio independent of the argument order; black and white give 1.05
    // / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const char* VisionName(Vision v) {
    switch (v) {
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
        default:
            return "normal vision";
    }
}

LinearRgb Simulate(Rgba c, Vision v) {
    LinearRgb in = ToLinear(c);
    const double(*m)[3] = v == Vision::Protanopia     ? kProtanopia
                          : v == Vision::Deuteranopia ? kDeuteranopia
                          : v == Vision::Tritanopia   ? kTritanopia
                                                      : nullptr;
    if (!m) return in;
    LinearRgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    return out;
}

}  // namespace look
