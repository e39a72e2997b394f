#pragma once

// The command line of telvana-calc read into a Request, by the option table of options.h.

#include "cli/choices.h"
#include "cli/request.h"

#include <QLocale>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace telvana::cli {

// An argument's bytes, in the terminal's encoding, as UTF-8; nullopt when they are not valid in
// it (they are then taken as they are).
using ArgumentDecoder = std::function<std::optional<std::string>(const std::string& bytes)>;

// Reads the arguments that follow the program name. MINUTES is read in locale. With decode, the
// arguments are text in the terminal's encoding, read through it; the file names (of --log,
// --profile and --chart, whose rows store them with store_file) keep the bytes given, which name
// the file.
Outcome<Request> parse_arguments(const std::vector<std::string>& args,
                                 const QLocale& locale = QLocale(),
                                 const ArgumentDecoder& decode = {});

} // namespace telvana::cli
