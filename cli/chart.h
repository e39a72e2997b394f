#pragma once

// telvana-calc --chart: the chart of a request (its range, bands and plans) as a chart model
// (chart/model.h), laid out and written out as PNG or SVG.

#include "chart/model.h"
#include "cli/request.h"

#include <QByteArray>
#include <QLocale>

#include <ostream>

namespace telvana::cli {

// The model of the chart of request (its range, bands and plans); an error (exit 2) when the
// range is empty or too wide, or a charge out of range.
Outcome<chart::ChartModel> chart_model(const Request& request, const QLocale& locale = QLocale());

// The chart's picture as the bytes of a PNG or SVG file; empty when it cannot be drawn.
// Needs a QGuiApplication.
QByteArray chart_bytes(const chart::ChartModel& model, ChartFormat format, int width, int height);

// Writes request.chart's file as the shell's ">" would reach it: through a link to its target, a
// file the user may not write or a folder refused, a pipe or device written as a stream; a
// regular file replaced only once the new picture is complete beside it, keeping its owner and
// permissions. Needs a QGuiApplication. Returns the exit status; messages go to err.
int write_chart(const Request& request, std::ostream& err, const QLocale& locale = QLocale());

// Writes bytes, the picture of chart, as write_chart does; the exit status, messages on err.
int write_chart_bytes(const ChartRequest& chart, const QByteArray& bytes, std::ostream& err);

// The refusal of a size at which a chart is not readable, naming the smallest of its shape
// (smallest empty: there is none).
int refuse_chart_size(const ChartRequest& chart, const QSize& smallest, std::ostream& err);

} // namespace telvana::cli
