/*
 * Turns the carriers' step lines into the figures a chart needs: groups of identical lines, a yen
 * axis and its ticks. model_of_lines builds the model with tick_spacing and ticks_between; the
 * span, name and line lookups read it afterwards. group_name and cheapest_lines rely on the
 * same_as groups, and group_name also on names the caller has filled in.
 */
#include "chart/model.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace telvana::chart {

ChartModel model_of_lines(double from, double to, StepLines lines) {
    ChartModel model;
    model.from = from;
    model.to = to;
    model.lines = std::move(lines);
    model.cheapest = cheapest_intervals(model.lines, model.to);

    // Starting both at 0 keeps zero on the axis even when the charges are well above it.
    double low = 0;
    double high = 0;
    for (std::size_t comp = 0; comp < model.lines.size(); ++comp) {
        model.same_as[comp] = comp;
        for (std::size_t other = 0; other < comp; ++other) {
            const auto same = [](const Step& a, const Step& b) {
                return a.from == b.from && a.charge == b.charge;
            };
            // Only the first carrier of a group is compared with, so same_as leads straight to it
            // and never through a chain.
            if (model.same_as[other] == other &&
                std::equal(model.lines[comp].begin(), model.lines[comp].end(),
                           model.lines[other].begin(), model.lines[other].end(), same)) {
                model.same_as[comp] = other;
                break;
            }
        }
        for (const Step& step : model.lines[comp]) {
            low = std::min(low, step.charge);
            high = std::max(high, step.charge);
        }
    }
    if (high == low) {
        high = low + 10;
    }
    // Charges from 0 to 85 give a raw spacing of 14.2, rounded up to 20, and an axis from 0 to
    // 100.
    const double yen_spacing = tick_spacing(high - low, 6);
    model.yen_low = std::floor(low / yen_spacing) * yen_spacing;
    model.yen_high = std::ceil(high / yen_spacing) * yen_spacing;
    model.yen_ticks = ticks_between(model.yen_low, model.yen_high, yen_spacing);
    return model;
}

std::pair<double, double> cheapest_span(const ChartModel& model, std::size_t i) {
    const std::vector<CheapestInterval>& cheapest = model.cheapest;
    if (model.lengths == CallLengths::WholeSeconds) {
        // An interval starting at 25 seconds is drawn from 24/60 = 0.4 minutes.
        const double over = (std::round(cheapest[i].first * 60) - 1) / 60;
        return {std::max(model.from, over), std::min(model.to, cheapest[i].last)};
    }
    return {cheapest[i].first, i + 1 < cheapest.size() ? cheapest[i + 1].first : model.to};
}

QString group_name(const ChartModel& model, std::size_t comp) {
    QStringList names;
    for (std::size_t other = 0; other < model.names.size(); ++other) {
        if (model.same_as[other] == model.same_as[comp]) {
            names << model.names[other];
        }
    }
    return names.join(QStringLiteral("・"));
}

std::vector<std::size_t> cheapest_lines(const ChartModel& model, unsigned carriers) {
    std::vector<std::size_t> lines;
    for (std::size_t comp = 0; comp < model.names.size(); ++comp) {
        if ((carriers & (1u << comp)) != 0 &&
            std::find(lines.begin(), lines.end(), model.same_as[comp]) == lines.end()) {
            lines.push_back(model.same_as[comp]);
        }
    }
    return lines;
}

double tick_spacing(double span, int ticks) {
    // The span must be above zero for the logarithm below; model_of_lines widens a flat axis
    // first.
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached when raw is above 5 powers of ten: 50 over 6 is 8.3 and gives 10.
    return 10 * power;
}

std::vector<double> ticks_between(double low, double high, double spacing) {
    std::vector<double> ticks;
    const double first = std::ceil(low / spacing);
    for (double k = first; k * spacing <= high; ++k) {
        // Beyond 2^53 adding 1 no longer changes k and the loop would not end; the size check
        // stops a runaway list.
        if (k + 1 == k || ticks.size() > 100) {
            return {};
        }
        // ceil can yield negative zero, which a label could show as -0.
        ticks.push_back(k == 0 ? 0.0 : k * spacing);
    }
    return ticks;
}

} // namespace telvana::chart
