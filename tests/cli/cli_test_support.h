#pragma once
// Helpers shared by the telvana-calc tests: the reading back of an answer line of batch mode and
// the engine's own figures to compare it with.

#include "cli/run.h"
#include "engine/charge.h"
#include "engine/plan.h"
#include "exact_double.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli_test {

using telvana_test::bits;
using telvana_test::CaseName;

// Whether an outcome holds its value; when it holds a refusal instead, the failure quotes it.
template <typename T>::testing::AssertionResult Holds(const telvana::cli::Outcome<T>& outcome) {
    if (std::holds_alternative<T>(outcome)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "refused: " << std::get<telvana::cli::Error>(outcome).message;
}

// Whether an outcome is a refusal.
template <typename T>::testing::AssertionResult Refused(const telvana::cli::Outcome<T>& outcome) {
    if (std::holds_alternative<telvana::cli::Error>(outcome)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "accepted where a refusal was expected";
}

// What one run of the calculator gave.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Runs the calculator's library on the arguments, with input as standard input.
inline Ran run_args(const std::vector<std::string>& args, const std::string& input = "",
                    const QLocale& locale = QLocale::c()) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = telvana::cli::run(args, in, out, err, locale);
    return {status, out.str(), err.str()};
}

// The rows of CSV output split at commas (for output none of whose fields needs quotes), an
// empty last field kept; every line must end in CRLF.
inline std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CRLF: " << text.substr(at);
            break;
        }
        std::vector<std::string> fields;
        const std::string line = text.substr(at, end - at);
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos;
             from = comma + 1) {
            fields.push_back(line.substr(from, comma - from));
        }
        fields.push_back(line.substr(from));
        rows.push_back(fields);
        at = end + 2;
    }
    return rows;
}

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

// Input that arrives a few bytes at a time, as through a pipe from a slow writer.
class Trickle : public std::streambuf {
public:
    Trickle(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}

protected:
    int_type underflow() override {
        if (at_ >= text_.size()) {
            return traits_type::eof();
        }
        const std::size_t n = std::min(piece_, text_.size() - at_);
        char* first = text_.data() + at_;
        setg(first, first, first + n);
        at_ += n;
        return traits_type::to_int_type(*first);
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

} // namespace cli_test
