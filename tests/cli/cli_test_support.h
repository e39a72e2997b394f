#pragma once
// Helpers shared by the telvana-calc tests: exact comparison of doubles and the reading back of
// an answer line of batch mode.

#include "engine/charge.h"
#include "engine/plan.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli_test {

inline std::uint64_t bits(double x) {
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline ::testing::AssertionResult SameDouble(const char* actual_expr, const char* expected_expr,
                                             double actual, double expected) {
    if (bits(actual) == bits(expected)) {
        return ::testing::AssertionSuccess();
    }
    char a[64];
    char e[64];
    std::snprintf(a, sizeof a, "%.17g", actual);
    std::snprintf(e, sizeof e, "%.17g", expected);
    return ::testing::AssertionFailure() << actual_expr << " is " << a << ", " << expected_expr
                                         << " is " << e << " (bit patterns differ)";
}

// A case struct with a `name` member prints as that name in test listings.
#define CLI_TEST_PRINTS_NAME(Case)                                                                 \
    [[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

#define EXPECT_SAME_DOUBLE(actual, expected)                                                       \
    EXPECT_PRED_FORMAT2(::cli_test::SameDouble, actual, expected)

// The doubles of one answer line, split at single spaces; empty when a field does not read.
inline std::vector<double> read_answer(std::string_view line) {
    std::vector<double> values;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        double value = 0;
        const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (ec != std::errc() || ptr != field.data() + field.size()) {
            return {};
        }
        values.push_back(value);
        line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    }
    return values;
}

// The charges straight from the engine, for comparison with what the calculator printed.
inline telvana::Charge engine_charge(double minutes, int u_far, int u_zone,
                                     const telvana::PlanRecord& plans) {
    const telvana::PlanRecord before = telvana::plan_opt;
    telvana::plan_opt = plans;
    const telvana::Charge charge = telvana::charge_calc(minutes, static_cast<std::int16_t>(u_far),
                                                        static_cast<std::int16_t>(u_zone));
    telvana::plan_opt = before;
    return charge;
}

// Name generator for cases that carry their own `name` member.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

// Cases print as their names in test listings; bring in with `using cli_test::PrintTo;`.
template <class Case, class = decltype(Case::name)> void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

} // namespace cli_test
