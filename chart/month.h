#pragma once

// The chart of a month of calls: each carrier's total over the month as a pair of bars, without
// a plan of its own and with its best plans, the choice the plans report opens with marked.
// Whoever asks for it fills in the model (telvana-calc's --chart with --log --plans or
// --profile); lay_out_month lays it out as the same drawing (drawing.h) that the PNG painter and
// the SVG writer write out, in the step chart's fonts and colours.

#include "chart/drawing.h"
#include "engine/bands.h"

#include <QSize>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace telvana::chart {

struct MonthChartModel {
    std::array<QString, kCarriers> names;      // as the main window shows them
    std::array<double, kCarriers> plain{};     // the total without a plan of its own, yen
    std::array<double, kCarriers> best{};      // with the carrier's best plans
    std::array<QString, kCarriers> plain_text; // the figures as the report writes them
    std::array<QString, kCarriers> best_text;
    std::array<QString, kCarriers> plans; // the best plans; empty: none
    std::size_t chosen = 0;               // the carrier of the choice
    QString title;                        // what is drawn: the month and its calls
    QString description;                  // in words, every figure
    double yen_high = 0;                  // the yen axis, from 0
    std::vector<double> yen_ticks;
};

// The yen axis of model from its totals: from 0 to a round figure above the largest.
void set_month_axis(MonthChartModel& model);

// The drawing; when the picture is too small (month_readable_at), its parts squeezed into it.
Drawing lay_out_month(const MonthChartModel& model, int width, int height);

// Whether every bar, name and figure has room at this size.
bool month_readable_at(const MonthChartModel& model, int width, int height);

// The smallest size of the shape of width × height, each side within largest_side, at which the
// chart is readable; empty when there is none.
QSize month_smallest_readable(const MonthChartModel& model, int width, int height,
                              int largest_side);

} // namespace telvana::chart
