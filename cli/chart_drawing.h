#pragma once

// The chart as a list of things to draw, in pixels of a width × height picture, y downwards: the
// one model that the PNG painter and the SVG writer both write out. Texts keep their whole text,
// a baseline point and an anchor, so that another font (an SVG viewer's) widens or narrows a
// text around its anchor without running into its neighbours.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <variant>
#include <vector>

namespace telvana::cli {

struct ChartModel;

// A filled and/or outlined rectangle (no outline when edge_width is 0).
struct Box {
    QRectF rect;
    QColor fill; // invalid: not filled
    QColor edge;
    double edge_width = 0;
};

// A polyline with square corners and flat ends; dashes in pixels, empty for a solid line.
struct Stroke {
    std::vector<QPointF> points;
    QColor colour;
    double width = 1;
    std::vector<double> dashes;
    bool clipped = false; // kept within Drawing::clip
};

enum class Anchor { Start, Middle, End };

// One text on one baseline, placed by its anchor.
struct Label {
    QPointF at; // the anchor on the baseline
    Anchor anchor = Anchor::Start;
    double pixels = 12; // font size
    bool bold = false;
    QColor colour;
    QString text;
};

using DrawnItem = std::variant<Box, Stroke, Label>;

struct Drawing {
    int width = 0;
    int height = 0;
    QRectF clip;                  // the plot, where clipped strokes stay
    std::vector<DrawnItem> items; // in painting order
    QString title;                // what a viewer names the picture by
    QString description;          // what it shows, in words
};

// The font of a label; its families the program's Japanese ones, the one found first.
QFont label_font(double pixels, bool bold);

// The families an SVG asks for, IPAPGothic first and a generic sans-serif last (CSS syntax).
QString svg_font_families();

// A tick spacing of 1, 2, 2.5 or 5 times a power of ten giving about `ticks` intervals.
double tick_spacing(double span, int ticks);

// The multiples of spacing from low to high; none where they are too close to tell apart (a span
// of a fraction of a minute a billion minutes out).
std::vector<double> ticks_between(double low, double high, double spacing);

// Each carrier's colour (Okabe and Ito's palette for colour-blind readers, in shades dark enough
// for a thin line on white: 3.5:1 or more) and dash pattern in line widths (empty: solid).
QColor line_colour(std::size_t comp);
std::vector<double> line_dashes(std::size_t comp);

// The fill of the cheapest-carrier strip where comp's line is the cheapest: its colour mixed with
// white, dark text readable on it.
QColor strip_fill(std::size_t comp);

Drawing lay_out(const ChartModel& model, int width, int height);

// The two outputs of one drawing.
QByteArray png_bytes(const Drawing& drawing);
QByteArray svg_bytes(const Drawing& drawing);

} // namespace telvana::cli
