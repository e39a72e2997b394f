#pragma once

// How the chart looks: the labels' font, each carrier's colour and dashes, the strip's tints.

#include <QColor>
#include <QFont>
#include <QString>

#include <cstddef>
#include <vector>

namespace telvana::chart {

// The font of a label; its families the program's Japanese ones, the one found first.
QFont label_font(double pixels, bool bold);

// The families an SVG asks for, IPAPGothic first and a generic sans-serif last (CSS syntax).
QString svg_font_families();

// Each carrier's colour (Okabe and Ito's palette for colour-blind readers, in shades dark enough
// for a thin line on white: 3.5:1 or more) and dash pattern in line widths (empty: solid).
QColor line_colour(std::size_t comp);
std::vector<double> line_dashes(std::size_t comp);

// The fill of the cheapest-carrier strip where comp's line is the cheapest: its colour mixed with
// white, dark text readable on it, every carrier's told apart from every other's.
QColor strip_fill(std::size_t comp);

} // namespace telvana::chart
