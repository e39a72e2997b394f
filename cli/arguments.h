#pragma once

// The command line of telvana-calc read into a Request, by the option table of options.h.

#include "cli/choices.h"
#include "cli/request.h"

#include <QLocale>

#include <string>
#include <vector>

namespace telvana::cli {

// Reads the arguments that follow the program name. MINUTES is read in locale.
Outcome<Request> parse_arguments(const std::vector<std::string>& args,
                                 const QLocale& locale = QLocale());

} // namespace telvana::cli
