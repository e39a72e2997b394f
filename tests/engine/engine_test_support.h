#pragma once
// Helpers shared by the engine tests: exact (bit for bit) comparison of doubles with a
// 17-digit report on failure, the plan-record reset fixtures, and readable band names for the
// names of parameterized cases.

#include "engine/plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace telvana_test {

inline std::uint64_t bits(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// "15.999999999999998 (0x402fffffffffffff)"
inline std::string describe(double x) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx)", x,
                  static_cast<unsigned long long>(bits(x)));
    return buf;
}

// Succeeds only when both doubles have the same 64-bit pattern (so 0.0 and -0.0 differ, and a
// result one ulp off fails).
inline ::testing::AssertionResult SameDouble(const char* actual_expr, const char* expected_expr,
                                             double actual, double expected) {
    if (bits(actual) == bits(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual_expr << " is " << describe(actual) << "\n"
                                         << expected_expr << " is " << describe(expected) << "\n"
                                         << "(bit patterns differ)";
}

inline ::testing::AssertionResult DifferentDouble(const char* actual_expr, const char* other_expr,
                                                  double actual, double other) {
    if (bits(actual) != bits(other)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual_expr << " is " << describe(actual) << ", the same double as " << other_expr;
}

#define EXPECT_SAME_DOUBLE(actual, expected)                                                       \
    EXPECT_PRED_FORMAT2(::telvana_test::SameDouble, actual, expected)
#define EXPECT_NOT_SAME_DOUBLE(actual, other)                                                      \
    EXPECT_PRED_FORMAT2(::telvana_test::DifferentDouble, actual, other)

// Slot/code pairs; slots not named are 0.
using PlanList = std::initializer_list<std::pair<int, double>>;

inline void reset_plans() { telvana::plan_opt.fill(0.0); }

inline void set_plans(PlanList plans) {
    reset_plans();
    for (const auto& [slot, code] : plans) {
        telvana::plan_opt[static_cast<std::size_t>(slot)] = code;
    }
}

inline telvana::PlanRecord record_of(PlanList plans) {
    telvana::PlanRecord r{};
    for (const auto& [slot, code] : plans) {
        r[static_cast<std::size_t>(slot)] = code;
    }
    return r;
}

// Every test starts (and ends) with no plan in any slot.
class PlanResetTest : public ::testing::Test {
protected:
    void SetUp() override { reset_plans(); }
    void TearDown() override { reset_plans(); }
};

template <class Param> class PlanResetTestWithParam : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override { reset_plans(); }
    void TearDown() override { reset_plans(); }
};

// Name generator for cases that carry their own `name` member.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

// ASCII names of the bands (test names allow only letters, digits and '_').
inline const char* far_name(int u_far) {
    static const char* const names[] = {"Local",     "Adj20",      "Km20to30", "Km30to60",
                                        "Km60to100", "Km100to170", "Km170plus"};
    return names[u_far];
}
inline const char* zone_name(int u_zone) {
    static const char* const names[] = {"WeekdayDay", "WeekendNight", "LateNight"};
    return names[u_zone];
}

} // namespace telvana_test
