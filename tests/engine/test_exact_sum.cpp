// ExactSum and FastExactSum: the correctly rounded sum, whatever the order of the values.

#include "engine/exact_sum.h"
#include "exact_double.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using telvana::ExactSum;
using telvana::FastExactSum;

struct SumCase {
    std::string name;
    std::vector<double> values; // added this many times over
    long repeat;
    double expected; // the exact sum rounded once (Python's math.fsum)
};
TELVANA_TEST_PRINTS_NAME(SumCase)

class ExactSumCase : public ::testing::TestWithParam<SumCase> {};

double sum_of(const std::vector<double>& values, long repeat) {
    ExactSum s;
    for (long r = 0; r < repeat; ++r) {
        for (double v : values) {
            s.add(v);
        }
    }
    return s.value();
}

TEST_P(ExactSumCase, IsTheRoundedExactSumInAnyOrder) {
    const SumCase& c = GetParam();
    EXPECT_SAME_DOUBLE(sum_of(c.values, c.repeat), c.expected);
    std::vector<double> reversed(c.values.rbegin(), c.values.rend());
    EXPECT_SAME_DOUBLE(sum_of(reversed, c.repeat), c.expected);
}

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Engine, ExactSumCase,
    ::testing::Values(
        SumCase{"Nothing", {}, 1, 0.0},
        // A running sum gives 660.0000000000011, 7260.000000000149, 6599999.999906.
        SumCase{"HundredCallsOf6_6", {6.6}, 100, 660.0},
        SumCase{"ThousandCallsOf7_26", {7.26}, 1000, 7260.0},
        SumCase{"MillionCallsOf6_6", {6.6}, 1000000, 6600000.0},
        SumCase{"TenthsMakeOne", {0.1}, 10, 1.0},
        SumCase{"LargeValuesCancel", {1e100, 1.0, -1e100}, 1, 1.0},
        SumCase{"MixedSigns", {1.1, -7.2, 14.4, -0.3}, 3, 24.0},
        // 1 + 2^-53 is a tie that ties-to-even rounds down; 2^-106 more makes it round up.
        SumCase{"TieBrokenByTheSmallestPart",
                {1.0, std::ldexp(1.0, -53), std::ldexp(1.0, -106)},
                1,
                1.0000000000000002},
        SumCase{"ExactTieToEven", {1.0, std::ldexp(1.0, -53)}, 1, 1.0},
        SumCase{"BeyondTheLargestDouble", {kMax, kMax}, 1, kInf},
        SumCase{"BeyondTheLargestNegative", {-kMax, -kMax}, 1, -kInf},
        SumCase{"JustBelowTheLargest", {kMax, -kMax, kMax}, 1, kMax},
        SumCase{"Infinity", {1.0, kInf}, 1, kInf}),
    [](const ::testing::TestParamInfo<SumCase>& i) { return i.param.name; });

TEST(ExactSum, BothInfinitiesGiveNaN) {
    ExactSum s;
    s.add(kInf);
    s.add(-kInf);
    EXPECT_TRUE(std::isnan(s.value()));
}

ExactSum sum_of_all(const std::vector<double>& values) {
    ExactSum s;
    for (double v : values) {
        s.add(v);
    }
    return s;
}

struct DifferenceCase {
    std::string name;
    std::vector<double> a, b;
    double expected; // a's exact sum minus b's, rounded once
};
TELVANA_TEST_PRINTS_NAME(DifferenceCase)

class ExactDifference : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(ExactDifference, IsTheRoundedDifferenceOfTheExactSums) {
    const DifferenceCase& c = GetParam();
    EXPECT_SAME_DOUBLE(exact_difference(sum_of_all(c.a), sum_of_all(c.b)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, ExactDifference,
                         ::testing::Values(
                             // 1e16 + 1 rounds to 1e16: the rounded totals would differ by 0.
                             DifferenceCase{"NotOfTheRoundedTotals", {1e16, 1.0}, {1e16}, 1.0},
                             DifferenceCase{"OfEqualSumsIsPlusZero", {180.0}, {170.0, 10.0}, 0.0},
                             DifferenceCase{"OfNothing", {}, {}, 0.0},
                             // 172.8 is a little above its decimal, so less than 7.2 is left.
                             DifferenceCase{"OfCharges", {180.0}, {172.8}, 7.199999999999989},
                             DifferenceCase{"Negative", {172.8}, {180.0}, -7.199999999999989},
                             DifferenceCase{"OfAnInfinity", {1.0}, {kInf}, -kInf},
                             DifferenceCase{"OfAnOverflow", {1.0}, {kMax, kMax}, -kInf}),
                         [](const ::testing::TestParamInfo<DifferenceCase>& i) {
                             return i.param.name;
                         });

} // namespace

// Against the engine's exact sum over values whose rounding errors the running pair cannot
// always hold (magnitudes from 1e-30 to 1e30, and many equal ones), bit for bit.
TEST(FastExactSum, IsTheCorrectlyRoundedSum) {
    std::mt19937_64 random(20000411);
    std::uniform_real_distribution<double> mantissa(0, 1);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int run = 0; run < 200; ++run) {
        FastExactSum fast;
        ExactSum exact;
        for (int i = 0; i < 1000; ++i) {
            const double x =
                run % 4 == 0 ? 6.6 : mantissa(random) * std::pow(10.0, exponent(random));
            fast.add(x);
            exact.add(x);
        }
        EXPECT_SAME_DOUBLE(fast.value(), exact.value()) << "run " << run;
    }
    // Half an ulp of 1, then a part too small for the pair: only it decides the tie, upwards.
    FastExactSum tie;
    for (const double x : {1.0, std::ldexp(1.0, -53), 1e-300}) {
        tie.add(x);
    }
    EXPECT_SAME_DOUBLE(tie.value(), 1 + std::ldexp(1.0, -52));
}
