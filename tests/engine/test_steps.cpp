// The step finder, the cheapest intervals and the runs of whole seconds on charges whose steps
// are known: the first double of each new charge, a charge that falls and rises again a hair
// later, ties, and an overflow.

#include "engine/steps.h"
#include "exact_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace telvana;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Carrier 0 adds 10 yen just past every 1.5 minutes; carrier 1 charges 9 up to 1.5 minutes, 7.2
// just past it and 14.4 from 1.5 + 1e-9 on (東京電話's lower price and its second unit), 45 past
// 3 minutes; the others charge 100, except carrier 5, which ties with carrier 0 from 4 minutes.
std::optional<Charge> made_up(double minutes) {
    Charge charge{};
    charge[0] = 10 * std::ceil(minutes / 1.5);
    charge[1] = minutes <= 1.5 ? 9 : minutes < 1.5 + 1e-9 ? 7.2 : minutes <= 3 ? 14.4 : 45;
    for (std::size_t comp = 2; comp < 6; ++comp) {
        charge[comp] = 100;
    }
    if (minutes >= 4) {
        charge[5] = charge[0];
    }
    return charge;
}

TEST(Steps, AreTheFirstDoublesOfEachNewCharge) {
    const std::optional<StepLines> lines = find_steps(0, 5, made_up);
    ASSERT_TRUE(lines);
    const std::vector<Step>& first = (*lines)[0];
    ASSERT_EQ(first.size(), 5u);
    EXPECT_SAME_DOUBLE(first[0].from, 0.0);
    for (std::size_t i = 1; i < first.size(); ++i) {
        const double unit_end = 1.5 * static_cast<double>(i - 1);
        EXPECT_SAME_DOUBLE(first[i].from, std::nextafter(unit_end, kInf)) << i;
        EXPECT_SAME_DOUBLE(first[i].charge, 10.0 * static_cast<double>(i));
    }
    const std::vector<Step>& second = (*lines)[1];
    ASSERT_EQ(second.size(), 4u);
    EXPECT_SAME_DOUBLE(second[1].from, std::nextafter(1.5, kInf));
    EXPECT_SAME_DOUBLE(second[1].charge, 7.2);
    EXPECT_SAME_DOUBLE(second[2].from, 1.5 + 1e-9);
    EXPECT_SAME_DOUBLE(second[2].charge, 14.4);
    EXPECT_SAME_DOUBLE(second[3].from, std::nextafter(3.0, kInf));
    ASSERT_EQ((*lines)[5].size(), 3u);
    EXPECT_SAME_DOUBLE((*lines)[5][1].from, 4.0);
    EXPECT_SAME_DOUBLE((*lines)[5][2].from, std::nextafter(4.5, kInf));
}

// Extra places to look change nothing.
TEST(Steps, DoNotDependOnExtraProbes) {
    const std::optional<StepLines> plain = find_steps(0.25, 4.5, made_up);
    const std::optional<StepLines> probed = find_steps(0.25, 4.5, made_up, {0.3, 1.5, 2.9, 4.5, 9});
    ASSERT_TRUE(plain && probed);
    for (std::size_t comp = 0; comp < 6; ++comp) {
        ASSERT_EQ((*plain)[comp].size(), (*probed)[comp].size()) << comp;
        for (std::size_t i = 0; i < (*plain)[comp].size(); ++i) {
            EXPECT_SAME_DOUBLE((*plain)[comp][i].from, (*probed)[comp][i].from);
        }
    }
}

TEST(Steps, NoneWhenAChargeIsOutOfRange) {
    const ChargeAt overflowing = [](double minutes) -> std::optional<Charge> {
        if (minutes > 2) {
            return std::nullopt;
        }
        return made_up(minutes);
    };
    EXPECT_FALSE(find_steps(0, 3, overflowing));
}

// Intervals are contiguous to the double, the same carriers merged across steps, ties kept as
// several bits, and the charge range is the cheapest charge's.
TEST(CheapestIntervals, FollowTheSteps) {
    const std::optional<StepLines> lines = find_steps(0, 5, made_up);
    ASSERT_TRUE(lines);
    const std::vector<CheapestInterval> intervals = cheapest_intervals(*lines, 5);
    struct Expected {
        double first;
        unsigned carriers;
        double low;
        double high;
    };
    const Expected expected[] = {
        {0, 1u << 0, 0, 0},                              // 0 yen against 9
        {std::nextafter(0.0, kInf), 1u << 1, 7.2, 14.4}, // 9, the fall to 7.2, then 14.4
        {std::nextafter(3.0, kInf), 1u << 0, 30, 30},    // 30 against 45
        {4, 1u << 0 | 1u << 5, 30, 40},                  // the tie
    };
    ASSERT_EQ(intervals.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_SAME_DOUBLE(intervals[i].first, expected[i].first) << i;
        EXPECT_EQ(intervals[i].carriers, expected[i].carriers) << i;
        EXPECT_SAME_DOUBLE(intervals[i].low, expected[i].low) << i;
        EXPECT_SAME_DOUBLE(intervals[i].high, expected[i].high) << i;
    }
    for (std::size_t i = 0; i + 1 < intervals.size(); ++i) {
        EXPECT_SAME_DOUBLE(std::nextafter(intervals[i].last, kInf), intervals[i + 1].first) << i;
        EXPECT_NE(intervals[i].carriers, intervals[i + 1].carriers) << i;
    }
    EXPECT_SAME_DOUBLE(intervals.back().last, 5.0);
}

// Whole seconds: runs from the first second past FROM to the last one up to TO, a second after
// another, charged at seconds / 60 (no 7.2 yen, which holds only for a hair past 90 seconds);
// none when no second lies in the span, nothing when a charge is out of range.
TEST(CheapestSeconds, RunSecondBySecond) {
    struct Expected {
        double first_second;
        double last_second;
        unsigned carriers;
        double low;
        double high;
    };
    struct Case {
        double from;
        double to;
        std::vector<Expected> runs;
    };
    const Case cases[] = {
        {0,
         5,
         {{1, 180, 1u << 1, 9, 14.4},
          {181, 239, 1u << 0, 30, 30},
          {240, 300, 1u << 0 | 1u << 5, 30, 40}}},
        {0.99,
         4.01,
         {{60, 180, 1u << 1, 9, 14.4},
          {181, 239, 1u << 0, 30, 30},
          {240, 240, 1u << 0 | 1u << 5, 30, 30}}},
        {1.5, 1.51, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ":" + std::to_string(c.to));
        const std::optional<std::vector<CheapestInterval>> runs =
            cheapest_seconds(c.from, c.to, made_up);
        ASSERT_TRUE(runs);
        ASSERT_EQ(runs->size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const CheapestInterval& run = (*runs)[i];
            EXPECT_SAME_DOUBLE(run.first, c.runs[i].first_second / 60) << i;
            EXPECT_SAME_DOUBLE(run.last, c.runs[i].last_second / 60) << i;
            EXPECT_EQ(run.carriers, c.runs[i].carriers) << i;
            EXPECT_SAME_DOUBLE(run.low, c.runs[i].low) << i;
            EXPECT_SAME_DOUBLE(run.high, c.runs[i].high) << i;
        }
    }
    const ChargeAt overflowing = [](double minutes) -> std::optional<Charge> {
        return minutes > 2 ? std::nullopt : made_up(minutes);
    };
    EXPECT_FALSE(cheapest_seconds(0, 3, overflowing));
}

} // namespace
