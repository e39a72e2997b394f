#include "rules/cheapest_bounds.h"

#include <algorithm>
#include <cmath>

namespace telvana::rules {

namespace {

// The decimals that tell the ends of interval i (every length) apart, the ones of milliseconds
// when it is a single call length. An interval shorter than a millisecond (0081 東京電話's 7.2 yen
// for a hair past 90 seconds) needs more.
int decimals_of(const std::vector<CheapestInterval>& intervals, std::size_t i,
                const NumberSymbols& symbols) {
    const double start = i == 0 ? intervals[i].first : intervals[i - 1].last;
    return seconds_decimals(start, intervals[i].last, symbols);
}

} // namespace

double bound_minutes(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                     std::size_t k) {
    if (k > 0) {
        return intervals[k - 1].last;
    }
    return lengths == CallLengths::WholeSeconds ? (std::round(intervals[0].first * 60) - 1) / 60
                                                : intervals[0].first;
}

std::u16string bound_seconds_text(const std::vector<CheapestInterval>& intervals,
                                  CallLengths lengths, std::size_t k,
                                  const NumberSymbols& symbols) {
    int decimals = 3;
    if (lengths == CallLengths::Every) {
        if (k > 0) {
            decimals = std::max(decimals, decimals_of(intervals, k - 1, symbols));
        }
        if (k < intervals.size()) {
            decimals = std::max(decimals, decimals_of(intervals, k, symbols));
        }
    }
    return seconds_text(bound_minutes(intervals, lengths, k), decimals, symbols);
}

} // namespace telvana::rules
