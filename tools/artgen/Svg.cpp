/*
 * Builds an SVG document as text. PathData strings drawing commands together and returns itself
 * from each call, so calls chain; Paint holds how the result is coloured. Svg turns both into
 * elements appended to one body string, while gradients gather in a separate definitions string
 * and hand back a reference to put into a Paint. Because elements are appended as they are drawn,
 * call order is stacking order, and str() joins the pieces at the end.
 */
#include "tools/artgen/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace look {

std::string Num(double v) {
    double r = std::round(v * 100) / 100;
    if (r == 0) r = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

namespace {

std::string Pair(double x, double y) {
    return Num(x) + " " + Num(y);
}

// Full opacity is SVG's default, so it writes nothing; negative values clamp to 0. Rounding
// applies too: an alpha of 128 gives 0.50196, written as "0.5".
std::string Opacity(const char* name, double v) {
    return v >= 1 ? "" : std::string(" ") + name + "=\"" + Num(std::max(0.0, v)) + "\"";
}

// Alpha travels separately as an opacity attribute, so it is forced to opaque here on the by-value
// copy.
std::string ColourOnly(Rgba c) {
    c.a = 255;
    return ToHex(c);
}

}  // namespace

PathData& PathData::M(double x, double y) {
    d_ += "M" + Pair(x, y);
    return *this;
}
PathData& PathData::L(double x, double y) {
    d_ += "L" + Pair(x, y);
    return *this;
}
PathData& PathData::H(double x) {
    d_ += "H" + Num(x);
    return *this;
}
PathData& PathData::V(double y) {
    d_ += "V" + Num(y);
    return *this;
}
PathData& PathData::Q(double cx, double cy, double x, double y) {
    d_ += "Q" + Pair(cx, cy) + " " + Pair(x, y);
    return *this;
}
PathData& PathData::C(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    d_ += "C" + Pair(c1x, c1y) + " " + Pair(c2x, c2y) + " " + Pair(x, y);
    return *this;
}
PathData& PathData::A(double r, bool large, bool sweep, double x, double y) {
    // Both radii are the same, so the axis rotation between them can stay 0.
    d_ += "A" + Pair(r, r) + " 0 " + (large ? "1 " : "0 ") + (sweep ? "1 " : "0 ") + Pair(x, y);
    return *this;
}
PathData& PathData::Z() {
    d_ += "Z";
    return *this;
}

PathData& PathData::RoundRect(double x, double y, double w, double h, double r) {
    return RoundRect4(x, y, w, h, r, r, r, r);
}

PathData& PathData::RoundRect4(double x, double y, double w, double h, double tl, double tr,
                               double br, double bl) {
    // Radii above half the shorter side would make neighbouring corners overlap. A 100 by 40
    // rectangle asked for radius 30 gets 20, which rounds its short ends completely.
    double m = std::min(w, h) / 2;
    tl = std::min(tl, m), tr = std::min(tr, m), br = std::min(br, m), bl = std::min(bl, m);
    // Corners as cubic quarter circles: every renderer draws those the same way.
    constexpr double k = 0.5523;
    // Runs clockwise from the top edge. Each straight edge stops one radius short of the next
    // corner; a zero radius skips the curve and leaves the corner square.
    M(x + tl, y).H(x + w - tr);
    if (tr > 0) C(x + w - tr + tr * k, y, x + w, y + tr - tr * k, x + w, y + tr);
    V(y + h - br);
    if (br > 0) C(x + w, y + h - br + br * k, x + w - br + br * k, y + h, x + w - br, y + h);
    H(x + bl);
    if (bl > 0) C(x + bl - bl * k, y + h, x, y + h - bl + bl * k, x, y + h - bl);
    V(y + tl);
    if (tl > 0) C(x, y + tl - tl * k, x + tl - tl * k, y, x + tl, y);
    return Z();
}

PathData& PathData::Circle(double cx, double cy, double r) {
    // Two half circles, because an SVG arc that ends where it starts draws nothing.
    return M(cx - r, cy).A(r, true, true, cx + r, cy).A(r, true, true, cx - r, cy).Z();
}

PathData& PathData::Polygon(const std::vector<std::pair<double, double>>& points) {
    for (size_t i = 0; i < points.size(); ++i)
        i == 0 ? M(points[i].first, points[i].second) : L(points[i].first, points[i].second);
    return Z();
}

PathData& PathData::Star(double cx, double cy, double outer, double inner, int points,
                         double turnDegrees) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        // Tips and notches alternate in equal steps; five points give ten vertices 36 degrees
        // apart. Angle 0 points right and y grows downwards, so -90 puts the first tip at the top.
        double a = (turnDegrees - 90 + 180.0 * i / points) * std::numbers::pi / 180;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return Polygon(pts);
}

PathData& PathData::Rays(double cx, double cy, double r, int count, double halfDegrees) {
    for (int i = 0; i < count; ++i) {
        double axis = 360.0 * i / count;
        double a0 = (axis - halfDegrees) * std::numbers::pi / 180;
        double a1 = (axis + halfDegrees) * std::numbers::pi / 180;
        // Each wedge is its own closed triangle, with a straight outer edge. Twelve rays of
        // half-width 5 have axes 30 degrees apart, the first spanning -5 to 5 around the rightward
        // direction.
        M(cx, cy).L(cx + r * std::cos(a0), cy + r * std::sin(a0));
        L(cx + r * std::cos(a1), cy + r * std::sin(a1)).Z();
    }
    return *this;
}

PathData& PathData::Sparkle(double cx, double cy, double r) {
    double k = r * 0.0625;  // how far the sides bow in
    // Control points near the centre pull the sides inwards. With r = 16, k is 1, and the first
    // side leaves the top tip through (cx + 1, cy - 4) and (cx + 4, cy - 1) to the right tip.
    M(cx, cy - r).C(cx + k, cy - r * 0.25, cx + r * 0.25, cy - k, cx + r, cy);
    C(cx + r * 0.25, cy + k, cx + k, cy + r * 0.25, cx, cy + r);
    C(cx - k, cy + r * 0.25, cx - r * 0.25, cy + k, cx - r, cy);
    C(cx - r * 0.25, cy - k, cx - k, cy - r * 0.25, cx, cy - r);
    return Z();
}

Paint Fill(Rgba c) {
    Paint p;
    p.fill = ColourOnly(c);
    p.fillOpacity = c.a / 255.0;
    return p;
}

Paint FillHoles(Rgba c) {
    Paint p = Fill(c);
    // Under even-odd, a contour nested inside another cuts a hole whichever way it winds.
    p.fillRule = "evenodd";
    return p;
}

// Fill keeps Paint's default "none", so an open path is not filled in.
Paint Stroke(Rgba c, double width) {
    Paint p;
    p.stroke = ColourOnly(c);
    p.strokeOpacity = c.a / 255.0;
    p.strokeWidth = width;
    return p;
}

Paint FillStroke(Rgba fill, Rgba stroke, double width) {
    Paint p = Stroke(stroke, width);
    p.fill = ColourOnly(fill);
    p.fillOpacity = fill.a / 255.0;
    return p;
}

Svg::Svg(int width, int height) : w_(width), h_(height) {}

// Takes a tag left open after its geometry, then adds the paint and closes it. Fill is written
// even when "none", since SVG would otherwise paint black.
void Svg::Shape(const std::string& element, const Paint& p) {
    std::string s = element + " fill=\"" + p.fill + "\"" + Opacity("fill-opacity", p.fillOpacity);
    if (!p.fillRule.empty()) s += " fill-rule=\"" + p.fillRule + "\"";
    if (p.stroke != "none" && p.strokeWidth > 0) {
        s += " stroke=\"" + p.stroke + "\" stroke-width=\"" + Num(p.strokeWidth) + "\"" +
             Opacity("stroke-opacity", p.strokeOpacity);
        if (p.roundEnds) s += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    }
    body_ += s + "/>\n";
}

void Svg::Path(const PathData& d, const Paint& p) {
    Shape("<path d=\"" + d.str() + "\"", p);
}

void Svg::Rect(double x, double y, double w, double h, double r, const Paint& p) {
    PathData d;
    // Drawn as a path so the corners are RoundRect's cubic curves.
    d.RoundRect(x, y, w, h, r);
    Path(d, p);
}

void Svg::Circle(double cx, double cy, double r, const Paint& p) {
    Shape("<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"", p);
}

void Svg::Ellipse(double cx, double cy, double rx, double ry, const Paint& p) {
    Shape("<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" +
              Num(ry) + "\"",
          p);
}

void Svg::Line(double x1, double y1, double x2, double y2, const Paint& p) {
    PathData d;
    d.M(x1, y1).L(x2, y2);
    Path(d, p);
}

// Each call needs a matching EndGroup: nesting is not tracked, and str() does not close open
// groups. The opacity applies to the group as a whole, so overlapping children do not show through
// one another.
void Svg::BeginGroup(const std::string& transform, double opacity) {
    body_ += "<g";
    if (!transform.empty()) body_ += " transform=\"" + transform + "\"";
    body_ += Opacity("opacity", opacity) + ">\n";
}

void Svg::EndGroup() {
    body_ += "</g>\n";
}

namespace {

std::string Stops(const std::vector<std::pair<double, Rgba>>& stops) {
    std::string s;
    for (const auto& [at, c] : stops)
        s += "<stop offset=\"" + Num(at) + "\" stop-color=\"" + ColourOnly(c) + "\"" +
             Opacity("stop-opacity", c.a / 255.0) + "/>";
    return s;
}

}  // namespace

std::string Svg::LinearGradient(double x1, double y1, double x2, double y2,
                                const std::vector<std::pair<double, Rgba>>& stops) {
    // Both gradient kinds draw from one counter, so ids stay unique within the document.
    std::string id = "g" + std::to_string(nextId_++);
    defs_ += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + Num(x1) +
             "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\">" +
             Stops(stops) + "</linearGradient>\n";
    return "url(#" + id + ")";
}

std::string Svg::RadialGradient(double cx, double cy, double r,
                                const std::vector<std::pair<double, Rgba>>& stops) {
    std::string id = "g" + std::to_string(nextId_++);
    defs_ += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + Num(cx) +
             "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\">" + Stops(stops) +
             "</radialGradient>\n";
    return "url(#" + id + ")";
}

std::string Svg::str() const {
    // The viewBox matches the size, so one drawing unit is one pixel at natural size.
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w_) +
                    "\" height=\"" + std::to_string(h_) + "\" viewBox=\"0 0 " + std::to_string(w_) +
                    " " + std::to_string(h_) + "\">\n";
    if (!defs_.empty()) s += "<defs>\n" + defs_ + "</defs>\n";
    return s + body_ + "</svg>\n";
}

}  // namespace look
