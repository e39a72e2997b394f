// The conversions of numbers/c_double.h, built with the C library's strtod and snprintf (as the
// web page's build uses them), against std::to_chars and std::from_chars.
#include "numbers/c_double.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Values both tests share: chosen edge cases first, then random ones. Infinities come only from
// the chosen list.
std::vector<double> sample() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  1.5,
                                  12.5,
                                  100.0,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  123456789012345680.0,
                                  0.0001,
                                  0.00001,
                                  1e-7,
                                  172.79999999999998,
                                  12.100000000000001,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    // The seed is fixed and the standard defines this generator's sequence, so a failing value
    // turns up again on every run.
    std::mt19937_64 random(20000411);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double value = 0;
        // Using 64 random bits as a double spreads the values over the whole exponent range,
        // subnormals included, which a uniform range of numbers would hardly reach. Copying the
        // bytes avoids reading an integer through a double pointer.
        std::memcpy(&value, &bits, sizeof value);
        // Bit patterns with all exponent bits set are infinities or NaNs and are dropped, so no
        // NaN reaches the writing test.
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        // Two-decimal amounts from 0 to 999.99, for example 17280 / 100.0 = 172.8. One is added in
        // each round, even when the random bits were dropped.
        values.push_back(static_cast<double>(random() % 100000) / 100.0);
    }
    return values;
}

std::string ours(double value, telvana::CDoubleForm form, int precision) {
    // The buffer is not cleared, so the string must end where write_c_double's result says.
    char buffer[400];
    return std::string(buffer,
                       telvana::write_c_double(buffer, sizeof buffer, value, form, precision));
}

TEST(CDouble, WritesAsToChars) {
    char buffer[400];
    for (const double value : sample()) {
        const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(ours(value, telvana::CDoubleForm::Shortest, 0), std::string(buffer, shortest.ptr))
            << value;
        const auto general =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        ASSERT_EQ(ours(value, telvana::CDoubleForm::General, 15), std::string(buffer, general.ptr));
        // Below 1e30 a fixed text has at most 30 digits before the point. The bound also leaves
        // the infinities out of this comparison.
        if (std::fabs(value) < 1e30) {
            const auto fixed =
                std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
            ASSERT_EQ(ours(value, telvana::CDoubleForm::Fixed, 6), std::string(buffer, fixed.ptr));
        }
    }
}

TEST(CDouble, ReadsAsFromChars) {
    // Several texts are ones where strtod alone would differ from from_chars: it skips the blank
    // in " 1", accepts the plus in "+1" and reads "0x10" as 16, where from_chars refuses the first
    // two and stops after the 0 in the third.
    std::vector<std::string> texts = {
        "0",      "-0",     "1.5",  ".5",   "5.",        ".",   "-",     "1e5",
        "1e",     "1e+",    "1E-3", "inf",  "-Infinity", "nan", "1e400", "1e-400",
        "5e-324", "2e-324", "12a",  "0x10", "+1",        " 1",  "1 ",    "00012.50e1"};
    for (const double value : sample()) {
        texts.push_back(ours(value, telvana::CDoubleForm::Shortest, 0));
    }
    for (const std::string& text : texts) {
        // None of the texts listed above gives -7, so for them a reader that reports success
        // without storing a value fails the comparison.
        double expected = -7;
        double read = -7;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const telvana::CDoubleRead got = telvana::read_c_double(text, read);
        ASSERT_EQ(got.error, want.ec) << text;
        // The length is compared for out-of-range texts too: "1e400" counts as five characters
        // used although no value results.
        if (want.ec != std::errc::invalid_argument) {
            ASSERT_EQ(got.used, static_cast<std::size_t>(want.ptr - text.data())) << text;
        }
        if (want.ec == std::errc()) {
            // Comparing bytes tells -0 from 0, which == would not. NaNs may differ in their bits,
            // so two of them count as equal.
            ASSERT_TRUE(std::memcmp(&read, &expected, sizeof read) == 0 ||
                        (std::isnan(read) && std::isnan(expected)))
                << text;
        }
    }
}

} // namespace
