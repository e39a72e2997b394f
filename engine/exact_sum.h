#pragma once

#include <cmath>
#include <vector>

namespace telvana {

// The correctly rounded sum of any number of doubles, whatever their order: the running total is
// kept as a short list of non-overlapping partial sums whose exact sum is the exact sum of every
// value added (Shewchuk's method, as Python's math.fsum), and value() rounds that once. Memory
// stays a handful of doubles however many values are added.
class ExactSum {
public:
    void add(double x);
    // The exact sum rounded to the nearest double (ties to even); +inf or -inf once a partial sum
    // has passed the largest double, NaN when a NaN or both infinities were added.
    double value() const;

    // The exact a − b rounded once to the nearest double: a saving as the difference of two
    // totals, not of their rounded values.
    friend double exact_difference(const ExactSum& a, const ExactSum& b);

private:
    std::vector<double> partials_; // non-overlapping, increasing magnitude
    double special_ = 0;           // sum of the infinities and NaNs added
    bool overflow_ = false;        // a partial sum of finite values passed the largest double
    double overflow_sign_ = 0;
};

double exact_difference(const ExactSum& a, const ExactSum& b);

// A correctly rounded sum at nearly the speed of a running one: the running double and the
// running sum of its rounding errors are both kept exactly (each addition's error found by
// TwoSum), and only what the second cannot hold exactly, or what would overflow, goes into the
// exact sum. The exact total is always hi + lo + exact. For values that are never negative, as
// charges: once the running double passes the largest double the total is out of range for good.
class FastExactSum {
public:
    void add(double x) {
        const double s = hi_ + x;
        const double e = two_sum_error(hi_, x, s);
        hi_ = s;
        const double t = lo_ + e;
        const double f = two_sum_error(lo_, e, t);
        lo_ = t;
        if (f != 0) {
            exact_.add(f);
        }
    }

    double value() const {
        if (!std::isfinite(hi_)) {
            return hi_;
        }
        ExactSum all = exact_;
        all.add(hi_);
        all.add(lo_);
        return all.value();
    }

private:
    // a + b − s exactly, s being a + b rounded (Knuth's TwoSum).
    static double two_sum_error(double a, double b, double s) {
        const double b_part = s - a;
        const double a_part = s - b_part;
        return (a - a_part) + (b - b_part);
    }

    double hi_ = 0;
    double lo_ = 0;
    ExactSum exact_;
};

} // namespace telvana
