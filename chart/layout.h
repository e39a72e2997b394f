#pragma once

// The chart model laid out as a drawing of a width × height picture, with Qt's font metrics.

#include "chart/drawing.h"
#include "chart/model.h"

#include <QSize>

namespace telvana::chart {

// The drawing; when the picture is too small to show the chart readably (readable_at), its parts
// are squeezed into it as they go.
Drawing lay_out(const ChartModel& model, int width, int height);

// Whether the chart can be laid out readably at this size: a plot tall enough for a few yen
// figures and wide enough for the minute figures beside the texts and the legend.
bool readable_at(const ChartModel& model, int width, int height);

// The smallest size of the shape of width × height, each side within largest_side, at which the
// chart is readable; empty when there is none.
QSize smallest_readable(const ChartModel& model, int width, int height, int largest_side);

} // namespace telvana::chart
