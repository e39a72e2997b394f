#pragma once

// Reading a call log (--log FILE): the file opened by its name, its lines read one call at a
// time with line numbers and the first bad line's error. What is done with the calls (totals,
// plans) is up to the caller.

#include "cli/calc_cli.h"
#include "cli/stream_io.h"

#include "engine/exact_sum.h"

#include <QStringDecoder>

#include <cmath>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace telvana::cli {

// The log to read: standard input for "-", else the file of that name.
struct LogInput {
    std::istream* stream = nullptr;
    std::unique_ptr<std::ifstream> file; // owns *stream unless it is standard input
    std::string source;                  // for messages: "standard input" or the quoted name
};

// The log as messages name it: "standard input" for "-", else the quoted file name.
std::string log_source(const std::string& log_path);

// Opens request.log_path ("-": standard_input); a refusal (kExitUsage) naming the cause when the
// file cannot be opened.
Outcome<LogInput> open_log(const std::string& log_path, std::istream& standard_input);

namespace detail {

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

// The bytes of a log as UTF-8: a text with a UTF-16 byte-order mark converted by Qt's decoder,
// any other bytes passed on as they are (LogReader checks them line by line). Reads what the
// source holds at hand, block by block.
class LogBytes : public std::streambuf {
public:
    explicit LogBytes(std::streambuf* raw);

    enum class Start { Unknown, Plain, Utf8Mark, Utf16 };
    Start start() const { return start_; }
    bool bad_utf16() const { return bad_utf16_; } // the read then failed

protected:
    int_type underflow() override;

private:
    std::size_t read_raw(std::size_t at); // bytes added to raw_block_ at at; 0 at the end

    std::streambuf* raw_;
    std::vector<char> raw_block_;
    std::string utf8_;
    std::unique_ptr<QStringDecoder> utf16_;
    QString carry_;                    // a high surrogate waiting for its pair
    unsigned long long raw_count_ = 0; // bytes read
    Start start_ = Start::Unknown;
    bool ended_ = false;
    bool bad_utf16_ = false;
};

// Code page 932 (Shift_JIS as Windows writes it) to UTF-8, by the system's converter.
class Cp932Decoder {
public:
    Cp932Decoder();
    ~Cp932Decoder();
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    bool available() const;
    // The UTF-8 of one whole line; false when the bytes are not code page 932.
    bool decode(std::string_view line, std::string& utf8);

private:
    std::unique_ptr<QStringDecoder> decoder_;
};

} // namespace detail

// The calls of a log in file order: blank lines, comments and a header skipped. The text is
// UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order mark, or, when it is not
// UTF-8, code page 932; anything else is a bad line.
class LogReader {
public:
    // source names the log in messages ("standard input", a quoted file name).
    LogReader(std::istream& in, std::string source);

    // The next call; nothing at the end of the log, at the first bad line or when the log cannot
    // be read, error() then telling which.
    std::optional<LogCall> next();

    // Set once next() gave nothing for a bad line (kExitFailure, "SOURCE, line N: cause") or a
    // failed read (kExitUsage, "cannot read SOURCE").
    const std::optional<Error>& error() const { return error_; }

    // A refusal of the call last given, for a cause found by the caller: "SOURCE, line N: cause".
    Error error_at_call(const std::string& cause) const;

    const std::string& source() const { return source_; }

private:
    // Brings line to UTF-8; the cause when it cannot be.
    std::optional<std::string> to_utf8(std::string_view& line);

    enum class Form { Open, Utf8, Cp932 }; // Open: no line but ASCII ones so far
    std::string source_;
    detail::LogBytes bytes_;
    std::istream decoded_;
    detail::LineReader lines_;
    detail::Cp932Decoder cp932_;
    Form form_ = Form::Open;
    std::string utf8_line_;
    bool first_ = true; // only blank and comment lines so far
    std::optional<Error> error_;
};

} // namespace telvana::cli
