#pragma once

// Reading a call log (--log FILE): the file opened by its name, its lines decoded
// (log_decoding.h) and read one call at a time (log_line.h) with line numbers and the first bad
// line's error. What is done with the calls (totals, plans) is up to the caller.

#include "cli/log_decoding.h"
#include "cli/request.h"
#include "cli/stream_io.h"
#include "rules/log_line.h"
#include "rules/profile_line.h"

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace telvana::cli {

// What the lines of a file are: one call each (a log), or COUNT calls alike each (a usage
// profile, profile_line.h), which stands for the log with each row written out COUNT times.
enum class LogForm { Calls, Profile };

// The log to read: standard input for "-", else the file of that name.
struct LogInput {
    std::istream* stream = nullptr;
    std::unique_ptr<std::ifstream> file; // owns *stream unless it is standard input
    std::string source;                  // for messages: "standard input" or the quoted name
};

// The request's log as messages name it: "standard input" for "-", else the quoted file name.
std::string log_source(const Request& request);

// The form of the request's file: a profile for --profile, else a log.
inline LogForm log_form(const Request& request) {
    return request.profile ? LogForm::Profile : LogForm::Calls;
}

// Opens request.log_path ("-": standard_input); a refusal (kExitUsage) naming the cause when the
// file cannot be opened.
Outcome<LogInput> open_log(const Request& request, std::istream& standard_input);

// The calls of a log in file order: blank lines, comments and a header skipped. The text is
// UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order mark, or, when it is not
// UTF-8, code page 932; anything else is a bad line.
class LogReader {
public:
    // source names the log in messages ("standard input", a quoted file name).
    LogReader(std::istream& in, std::string source, LogForm form = LogForm::Calls);

    // The next call (of a profile: each row's call COUNT times over, the row's line the one
    // messages name); nothing at the end of the log, at the first bad line or when the log cannot
    // be read, error() then telling which.
    std::optional<LogCall> next();

    // The next row: a call and how many times it stands (a log's line: once; a profile's row:
    // its COUNT, all of them at once), as next() would give them one by one.
    std::optional<std::pair<LogCall, unsigned>> next_row();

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
    LogForm form_;
    LogCall row_call_{}; // a profile's row being given out
    unsigned row_left_ = 0;
    std::optional<Error> error_;
};

// The refusal of a log, named by source, whose total is out of range.
Error log_total_out_of_range(const std::string& source);

// Writes the refusal of a log on err, telling that no totals follow where a line is at fault, and
// gives its exit status.
int fail_without_totals(const Error& error, std::ostream& err);

} // namespace telvana::cli
