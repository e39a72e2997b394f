#pragma once

// How a refusal is told, by telvana-calc and the web page alike: its message and the exit status
// telvana-calc gives it. Every text here is UTF-8.

#include <string>
#include <utility>
#include <variant>

namespace telvana::rules {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a bad batch or log line, an overflowing charge in batch
                                       // or log mode, standard output or input failing
inline constexpr int kExitUsage = 2;   // a bad command line, a log file that cannot be read

// A refusal: the message for standard error (no program name, no final newline) and the exit
// status that goes with it.
struct Error {
    int status;
    std::string message;
};

template <typename T> using Outcome = std::variant<T, Error>;

// A refusal of what the user gave (exit status kExitUsage).
inline Error usage_error(std::string message) { return Error{kExitUsage, std::move(message)}; }

// A blank or comment line of batch or log input.
struct SkipLine {};

} // namespace telvana::rules
