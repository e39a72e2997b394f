#pragma once

// Reading a call log (--log FILE): the file opened by its name and its bytes handed to the log's
// rules (rules/log_reading.h) as they come. What is done with the calls (totals, plans) is up to
// the caller.

#include "cli/request.h"
#include "cli/shared_rules.h"
#include "rules/log_reading.h"

#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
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
Outcome<LogInput> open_log(const Request& request, std::istream& standard_input);

// Hands the bytes of in to reading as the stream has them at hand (so that a program feeding a
// pipe one line at a time is read as it writes), then its end; false when the log is refused,
// reading.error() telling why: a bad line, or a failed read (kExitUsage, "cannot read SOURCE").
bool read_log(std::istream& in, LogReading& reading);

// Writes the refusal of a log on err, telling that no totals follow where a line is at fault, and
// gives its exit status.
int fail_without_totals(const Error& error, std::ostream& err);

} // namespace telvana::cli
