#include "engine/exact_sum.h"

#include <cmath>
#include <cstddef>

namespace telvana {

void ExactSum::add(double x) {
    if (!std::isfinite(x)) {
        special_ += x;
        return;
    }
    std::size_t kept = 0;
    for (double y : partials_) {
        if (std::fabs(x) < std::fabs(y)) {
            const double t = x;
            x = y;
            y = t;
        }
        const double hi = x + y;
        if (std::isinf(hi)) {
            // Two finite values whose sum passes the largest double: the total is out of reach.
            overflow_ = true;
            overflow_sign_ = hi;
            partials_.clear();
            return;
        }
        const double lo = y - (hi - x); // exact: hi + lo == x + y
        if (lo != 0) {
            partials_[kept++] = lo;
        }
        x = hi;
    }
    partials_.resize(kept);
    partials_.push_back(x);
}

double ExactSum::value() const {
    if (special_ != 0 || std::isnan(special_)) {
        return special_;
    }
    if (overflow_) {
        return overflow_sign_;
    }
    if (partials_.empty()) {
        return 0.0;
    }
    // Add the partials from the largest down until the sum is inexact; the first lost part tells
    // the rounding, and the next partial decides a tie (half-way cases rounded as the exact sum
    // says, not as the last addition's ties-to-even would).
    std::size_t n = partials_.size();
    double hi = partials_[--n];
    double lo = 0;
    while (n > 0) {
        const double x = hi;
        const double y = partials_[--n];
        hi = x + y;
        const double yr = hi - x;
        lo = y - yr;
        if (lo != 0) {
            break;
        }
    }
    if (n > 0 && ((lo < 0 && partials_[n - 1] < 0) || (lo > 0 && partials_[n - 1] > 0))) {
        const double y = lo * 2;
        const double x = hi + y;
        const double yr = x - hi;
        if (y == yr) {
            hi = x;
        }
    }
    return hi;
}

double exact_difference(const ExactSum& a, const ExactSum& b) {
    ExactSum difference = a;
    for (double partial : b.partials_) {
        difference.add(-partial); // negation is exact
    }
    if (b.special_ != 0 || std::isnan(b.special_)) {
        difference.add(-b.special_);
    }
    if (b.overflow_) {
        difference.add(-b.overflow_sign_);
    }
    return difference.value();
}

} // namespace telvana
