#pragma once
// Shared by the GoogleTest suites: doubles compared bit for bit, with a 17-digit report on
// failure, and test cases named by their own `name` member.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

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

// Name generator for cases that carry their own `name` member.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

} // namespace telvana_test

// A case struct with a `name` member prints as that name in test listings and failures. Use in
// the namespace of the struct.
#define TELVANA_TEST_PRINTS_NAME(Case)                                                             \
    [[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

#define EXPECT_SAME_DOUBLE(actual, expected)                                                       \
    EXPECT_PRED_FORMAT2(::telvana_test::SameDouble, actual, expected)
#define EXPECT_NOT_SAME_DOUBLE(actual, other)                                                      \
    EXPECT_PRED_FORMAT2(::telvana_test::DifferentDouble, actual, other)
