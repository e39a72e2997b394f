#include "engine/steps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace telvana {

namespace {

// The call lengths where the charges are looked at: the middle of every whole second between from
// and to, the extra ones, and to itself, ascending.
std::vector<double> probes(double from, double to, const std::vector<double>& extra) {
    std::vector<double> points;
    points.reserve(static_cast<std::size_t>((to - from) * 60) + extra.size() + 2);
    for (const double minutes : extra) {
        if (minutes > from && minutes < to) {
            points.push_back(minutes);
        }
    }
    for (double second = std::floor(from * 60) + 0.5;; second += 1) {
        const double minutes = second / 60;
        if (minutes >= to) {
            break;
        }
        if (minutes > from) {
            points.push_back(minutes);
        }
    }
    points.push_back(to);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

} // namespace

// Every unit length is a whole number of seconds, so a charge changes only just past whole
// seconds (a unit starts a hair after the last one is used up: the margins of eight and nine
// nines), and apart from 東京電話's lower price past 90 or 120 seconds a charge never falls as the
// call grows longer; the set of call lengths with one charge is therefore one interval. Between
// two probes where a carrier's charge differs, bisection on doubles finds the first double at
// which the charge is no longer the one before, and from there the search goes on until it reaches
// the later probe's charge. A step is thus exactly where the engine's charge changes.
std::optional<StepLines> find_steps(double from, double to, const ChargeAt& charge_at,
                                    const std::vector<double>& extra) {
    bool overflow = false;
    const auto at = [&](double minutes) {
        const std::optional<Charge> charge = charge_at(minutes);
        overflow = overflow || !charge;
        return charge ? *charge : Charge{};
    };
    StepLines lines;
    Charge current = at(from);
    std::array<double, kCarriers> low{}; // the last call length known to have `current`
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        lines[comp] = {Step{from, current[comp]}};
        low[comp] = from;
    }
    for (const double probe : probes(from, to, extra)) {
        if (probe <= from || overflow) {
            continue;
        }
        const Charge there = at(probe);
        for (std::size_t comp = 0; comp < kCarriers; ++comp) {
            while (current[comp] != there[comp] && !overflow) {
                double lo = low[comp];
                double hi = probe;
                for (;;) {
                    const double mid = lo + (hi - lo) / 2;
                    if (mid <= lo || mid >= hi) {
                        break; // hi is the double just above lo
                    }
                    (at(mid)[comp] == current[comp] ? lo : hi) = mid;
                }
                current[comp] = at(hi)[comp];
                lines[comp].push_back(Step{hi, current[comp]});
                low[comp] = hi;
            }
            low[comp] = probe;
        }
    }
    if (overflow) {
        return std::nullopt;
    }
    return lines;
}

std::vector<CheapestInterval> cheapest_intervals(const StepLines& lines, double to) {
    // Every place where some charge changes, in order.
    std::vector<double> places;
    for (const std::vector<Step>& steps : lines) {
        for (const Step& step : steps) {
            places.push_back(step.from);
        }
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    std::vector<CheapestInterval> intervals;
    std::array<std::size_t, kCarriers> next{}; // per carrier, the step in force
    for (std::size_t i = 0; i < places.size(); ++i) {
        const double place = places[i];
        Charge charge{};
        for (std::size_t comp = 0; comp < kCarriers; ++comp) {
            const std::vector<Step>& steps = lines[comp];
            while (next[comp] + 1 < steps.size() && steps[next[comp] + 1].from <= place) {
                ++next[comp];
            }
            charge[comp] = steps[next[comp]].charge;
        }
        const double lowest = *std::min_element(charge.begin(), charge.end());
        const unsigned carriers = cheapest_carriers(charge);
        const double last =
            i + 1 < places.size()
                ? std::nextafter(places[i + 1], -std::numeric_limits<double>::infinity())
                : to;
        if (!intervals.empty() && intervals.back().carriers == carriers) {
            CheapestInterval& open = intervals.back();
            open.last = last;
            open.low = std::min(open.low, lowest);
            open.high = std::max(open.high, lowest);
        } else {
            intervals.push_back(CheapestInterval{place, last, carriers, lowest, lowest});
        }
    }
    return intervals;
}

// Every second is looked at: a second costs one charge calculation, so the widest span (600,000
// seconds) takes a fraction of a second, and no reasoning about where the charges may change
// stands between the answer and the engine.
std::optional<std::vector<CheapestInterval>> cheapest_seconds(double from, double to,
                                                              const ChargeAt& charge_at) {
    // The first whole second past from; the division by 60 is rounded, so the guess from
    // from × 60 is checked both ways.
    double second = std::floor(from * 60);
    while (second / 60 <= from) {
        second += 1;
    }
    while ((second - 1) / 60 > from) {
        second -= 1;
    }
    std::vector<CheapestInterval> runs;
    for (; second / 60 <= to; second += 1) {
        const double minutes = second / 60;
        const std::optional<Charge> charge = charge_at(minutes);
        if (!charge) {
            return std::nullopt;
        }
        const double lowest = *std::min_element(charge->begin(), charge->end());
        const unsigned carriers = cheapest_carriers(*charge);
        if (!runs.empty() && runs.back().carriers == carriers) {
            CheapestInterval& open = runs.back();
            open.last = minutes;
            open.low = std::min(open.low, lowest);
            open.high = std::max(open.high, lowest);
        } else {
            runs.push_back(CheapestInterval{minutes, minutes, carriers, lowest, lowest});
        }
    }
    return runs;
}

} // namespace telvana
