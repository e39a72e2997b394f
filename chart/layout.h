#pragma once

// The chart model laid out as a drawing of a width × height picture, with Qt's font metrics.

#include "chart/drawing.h"
#include "chart/model.h"

namespace telvana::chart {

Drawing lay_out(const ChartModel& model, int width, int height);

} // namespace telvana::chart
