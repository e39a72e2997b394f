#pragma once

// telvana-calc --chart: the six carriers' charges over a range of call lengths as step lines, and
// the cheapest carrier along the call-length axis. One drawing (chart_drawing.h) is laid out from
// the model and written out as PNG or SVG.

#include "cli/request.h"
#include "engine/steps.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <ostream>
#include <vector>

namespace telvana::cli {

// What a chart shows: the step lines in minutes and yen, the cheapest carriers, the yen axis and
// the texts (the minute ticks follow the picture's width).
struct ChartModel {
    double from = 0;
    double to = 0;
    // Per carrier: its steps in order, the first at `from`.
    StepLines lines;
    std::vector<CheapestInterval> cheapest;
    // The first carrier whose line a carrier's equals over the whole chart (so it is drawn once
    // and has one legend entry with it), else the carrier itself.
    std::array<std::size_t, kCarriers> same_as{};
    std::array<QString, kCarriers> names; // as the main window shows them
    QString title;                        // the bands
    QString plans;                        // the plans applied
    QString description;                  // in words: what the chart shows, the cheapest carriers
    double yen_low = 0;                   // the yen axis
    double yen_high = 0;
    std::vector<double> yen_ticks;
    QLocale locale;
};

// The tariff's date as the charts and tables say it.
inline constexpr const char* kTariffDate = "'00-4-11現在の料金";

// The model of the chart of request (its range, bands and plans); an error (exit 2) when the
// range is empty or too wide, or a charge out of range.
Outcome<ChartModel> chart_model(const Request& request, const QLocale& locale = QLocale());

// The names of the carriers whose line is the one of `comp` (comp first), joined by "・".
QString group_name(const ChartModel& model, std::size_t comp);

// The cheapest carriers of an interval as the chart shows them: one per line drawn, by the
// first carrier of its group.
std::vector<std::size_t> cheapest_lines(const ChartModel& model, unsigned carriers);

// The chart's picture as the bytes of a PNG or SVG file; empty when it cannot be drawn.
// Needs a QGuiApplication.
QByteArray chart_bytes(const ChartModel& model, ChartFormat format, int width, int height);

// Writes request.chart's file, replacing an existing one only once the new picture is complete.
// Needs a QGuiApplication. Returns the exit status; messages go to err.
int write_chart(const Request& request, std::ostream& err, const QLocale& locale = QLocale());

} // namespace telvana::cli
