#pragma once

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

private:
    std::vector<double> partials_; // non-overlapping, increasing magnitude
    double special_ = 0;           // sum of the infinities and NaNs added
    bool overflow_ = false;        // a partial sum of finite values passed the largest double
    double overflow_sign_ = 0;
};

} // namespace telvana
