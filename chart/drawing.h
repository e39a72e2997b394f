#pragma once

// The chart as a list of things to draw, in pixels of a width × height picture, y downwards: the
// one model that the PNG painter and the SVG writer both write out. Texts keep their whole text,
// a baseline point and an anchor, so that another font (an SVG viewer's) widens or narrows a
// text around its anchor without running into its neighbours.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

namespace telvana::chart {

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

} // namespace telvana::chart
