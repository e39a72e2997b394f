#pragma once

// Reading a call log (--log FILE): the file opened by its name, its lines read one call at a
// time with line numbers and the first bad line's error. What is done with the calls (totals,
// plans) is up to the caller.

#include "cli/calc_cli.h"
#include "cli/stream_io.h"

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>

namespace telvana::cli {

// The log to read: standard input for "-", else the file of that name.
struct LogInput {
    std::istream* stream = nullptr;
    std::unique_ptr<std::ifstream> file; // owns *stream unless it is standard input
    std::string source;                  // for messages: "standard input" or the quoted name
};

// Opens request.log_path ("-": standard_input); a refusal (kExitUsage) naming the cause when the
// file cannot be opened.
Outcome<LogInput> open_log(const std::string& log_path, std::istream& standard_input);

// The calls of a log in file order: blank lines, comments and a header skipped.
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
    std::string source_;
    detail::LineReader lines_;
    bool first_ = true; // only blank and comment lines so far
    std::optional<Error> error_;
};

} // namespace telvana::cli
