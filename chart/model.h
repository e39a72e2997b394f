#pragma once

// What a chart of the six carriers' charges shows: their step lines over a range of call lengths,
// the cheapest carriers along the call-length axis, the yen axis and the texts. Whoever asks for
// a chart (telvana-calc's --chart) fills in the texts; layout.h lays the model out.

#include "engine/steps.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace telvana::chart {

// The step lines in minutes and yen, the cheapest carriers, the yen axis and the texts (the
// minute ticks follow the picture's width).
struct ChartModel {
    double from = 0;
    double to = 0;
    // Per carrier: its steps in order, the first at `from`.
    StepLines lines;
    std::vector<CheapestInterval> cheapest;
    // What `cheapest` tells of: runs of whole seconds, or intervals of every call length.
    CallLengths lengths = CallLengths::Every;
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
inline constexpr const char* kTariffDate = "2000年4月11日現在の料金";

// The model of the step lines from `from` to `to` minutes: the cheapest carriers, the carriers
// drawn as one line and the yen axis; the names and texts are left to the caller.
ChartModel model_of_lines(double from, double to, StepLines lines);

// Where the cheapest carriers of cheapest[i] hold along the minutes, within from and to: for
// every length from its first to the next one's first (the last to `to`); for whole seconds over
// the second before its first up to its last, as a call of 24.5 seconds is charged as one of 25.
std::pair<double, double> cheapest_span(const ChartModel& model, std::size_t i);

// The names of the carriers whose line is the one of `comp` (comp first), joined by "・".
QString group_name(const ChartModel& model, std::size_t comp);

// The cheapest carriers of an interval as the chart shows them: one per line drawn, by the
// first carrier of its group.
std::vector<std::size_t> cheapest_lines(const ChartModel& model, unsigned carriers);

// A tick spacing of 1, 2, 2.5 or 5 times a power of ten giving about `ticks` intervals.
double tick_spacing(double span, int ticks);

// The multiples of spacing from low to high; none where they are too close to tell apart (a span
// of a fraction of a minute a billion minutes out).
std::vector<double> ticks_between(double low, double high, double spacing);

} // namespace telvana::chart
