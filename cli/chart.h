#pragma once

// telvana-calc --chart: the six carriers' charges over a range of call lengths, as step lines,
// drawn by one painting routine into SVG or PNG.

#include "cli/calc_cli.h"

#include <QString>

#include <array>
#include <cstddef>
#include <ostream>
#include <vector>

class QPainter;

namespace telvana::cli {

// A chart spans at most this many minutes: beyond it the steps (one every six seconds with KDD)
// are more than a picture can show, and the drawing would take very long.
inline constexpr double kChartSpanMax = 10'000;

// The charge from minute `from` on: it holds up to the next step's `from` (or to the chart's end)
// and is the engine's charge for every call length in between.
struct Step {
    double from;
    double charge;
};

// What both formats draw: the step lines in minutes and yen, the yen axis and the texts (the
// minute ticks follow the picture's width).
struct ChartModel {
    double from = 0;
    double to = 0;
    // Per carrier: its steps in order, the first at `from`. A step is where the charge changes:
    // charge_calc gives the step's charge at `from` and the one before it just below `from`.
    std::array<std::vector<Step>, kCarriers> lines;
    // The carrier whose line a carrier's equals over the whole chart (so it is drawn once),
    // else the carrier itself.
    std::array<std::size_t, kCarriers> same_as{};
    std::array<QString, kCarriers> names; // as the main window shows them
    QString title;                        // the bands
    QString plans;                        // the plans applied
    double yen_low = 0;                   // the yen axis
    double yen_high = 0;
    std::vector<double> yen_ticks;
    QLocale locale;
};

// The model of the chart of request (its range, bands and plans); an error (exit 2) when the
// range is empty or too wide, or a charge out of range.
Outcome<ChartModel> chart_model(const Request& request, const QLocale& locale = QLocale());

// Paints the chart on a width × height pixel surface.
void paint_chart(QPainter& painter, const ChartModel& model, int width, int height);

// Writes request.chart's file, replacing an existing one only once the new picture is complete.
// Needs a QGuiApplication. Returns the exit status; messages go to err.
int write_chart(const Request& request, std::ostream& err, const QLocale& locale = QLocale());

} // namespace telvana::cli
