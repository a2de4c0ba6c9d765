#pragma once
// A small writer of SVG documents in the subset SDL2_image draws (paths,
// basic shapes, groups with transforms, linear and radial gradients; no text,
// filters, masks or <use>). Numbers are written with at most two decimals, so
// the same drawing always gives the same bytes.

#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/Look.h"

namespace look {

// A number as the documents write it: up to two decimals, no trailing zeros.
std::string Num(double v);

// Path data, built command by command.
class PathData {
public:
    PathData& M(double x, double y);
    PathData& L(double x, double y);
    PathData& H(double x);
    PathData& V(double y);
    PathData& Q(double cx, double cy, double x, double y);
    PathData& C(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // An arc to (x, y) with radius r (circular); large and sweep as in SVG.
    PathData& A(double r, bool large, bool sweep, double x, double y);
    PathData& Z();
    // A closed rounded rectangle (r clamped to half the shorter side).
    PathData& RoundRect(double x, double y, double w, double h, double r);
    // A rectangle with its own radius per corner: top-left, top-right, bottom-right, bottom-left.
    PathData& RoundRect4(double x, double y, double w, double h, double tl, double tr, double br,
                         double bl);
    // A closed circle as two arcs.
    PathData& Circle(double cx, double cy, double r);
    // A closed polygon through the points.
    PathData& Polygon(const std::vector<std::pair<double, double>>& points);
    // A star of `points` tips between radii outer and inner, the first tip straight up.
    PathData& Star(double cx, double cy, double outer, double inner, int points,
                   double turnDegrees = 0);
    // `count` thin wedges from the centre out to radius r, each `halfDegrees` either side of its
    // axis.
    PathData& Rays(double cx, double cy, double r, int count, double halfDegrees);
    // A four-pointed sparkle of radius r with curved sides.
    PathData& Sparkle(double cx, double cy, double r);
    const std::string& str() const { return d_; }

private:
    std::string d_;
};

// How a shape is painted: a fill and/or a stroke.
struct Paint {
    std::string fill = "none";  // a colour "#RRGGBB", "url(#id)" or "none"
    double fillOpacity = 1;
    std::string stroke = "none";
    double strokeOpacity = 1;
    double strokeWidth = 0;
    bool roundEnds = true;  // round caps and joins (the icon style)
    std::string fillRule;   // "evenodd" for shapes with holes
};
// A fill of the colour (its alpha as the fill's opacity).
Paint Fill(Rgba c);
// A fill with even-odd holes.
Paint FillHoles(Rgba c);
// A stroke of the colour and width with round ends.
Paint Stroke(Rgba c, double width);
// Both.
Paint FillStroke(Rgba fill, Rgba stroke, double width);

class Svg {
public:
    Svg(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    void Path(const PathData& d, const Paint& p);
    void Rect(double x, double y, double w, double h, double r, const Paint& p);
    void Circle(double cx, double cy, double r, const Paint& p);
    void Ellipse(double cx, double cy, double rx, double ry, const Paint& p);
    void Line(double x1, double y1, double x2, double y2, const Paint& p);

    // A group whose children take the transform (SVG syntax, e.g. "rotate(30 48 48)").
    void BeginGroup(const std::string& transform, double opacity = 1);
    void EndGroup();

    // A linear gradient from (x1, y1) to (x2, y2) in document units; returns "url(#id)".
    std::string LinearGradient(double x1, double y1, double x2, double y2,
                               const std::vector<std::pair<double, Rgba>>& stops);
    // A radial gradient centred at (cx, cy) with radius r; returns "url(#id)".
    std::string RadialGradient(double cx, double cy, double r,
                               const std::vector<std::pair<double, Rgba>>& stops);

    // The whole document.
    std::string str() const;

private:
    void Shape(const std::string& element, const Paint& p);
    int w_, h_;
    std::string defs_, body_;
    int nextId_ = 1;
};

}  // namespace look
