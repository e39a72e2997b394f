#pragma once

// Reading a call log (--log FILE): the file opened by its name, its lines decoded
// (log_decoding.h) and read one call at a time (log_line.h) with line numbers and the first bad
// line's error. What is done with the calls (totals, plans) is up to the caller.

#include "cli/log_decoding.h"
#include "cli/request.h"
#include "cli/stream_io.h"
#include "rules/log_line.h"

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace telvana::cli {

// The log to read: standard input for "-", else the file of that name.
struct LogInput {
    std::istream* stream = nullptr;
    std::unique_ptr<std::ifstream> file; // owns *stream unless it is standard input
    std::string source;                  // for messages: "standard input" or the quoted name
};

// The request's log as messages name it: "standard input" for "-", else the quoted file name.
std::string log_source(const Request& request);

// Opens request.log_path ("-": standard_input); a refusal (kExitUsage) naming the cause when the
// file cannot be opened.
Outcome<LogInput> open_log(const Request& request, std::istream& standard_input);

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

    // The refusal of the call last given when one of its charges is out of range.
    Error call_out_of_range() const;
    // The refusal of a log whose total is out of range.
    Error total_out_of_range() const;

    const std::string& source() const { return source_; }

private:
    std::string source_;
    decoding::LogBytes bytes_;
    std::istream decoded_;
    io::LineReader lines_;
    decoding::LineDecoder decoder_;
    bool first_ = true; // only blank and comment lines so far
    std::optional<Error> error_;
};

// Writes the refusal of a log on err, telling that no totals follow where a line is at fault, and
// gives its exit status.
int fail_without_totals(const Error& error, std::ostream& err);

} // namespace telvana::cli
