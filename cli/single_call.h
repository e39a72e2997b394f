#pragma once

// telvana-calc MINUTES: the six charges of one call, one carrier a line.

#include "cli/request.h"
#include "engine/charge.h"

#include <QLocale>

#include <iosfwd>
#include <string>

namespace telvana::cli {

// The mark at the end of the lines of the cheapest carriers in format_charges.
inline constexpr const char* kCheapestMark = "最安";

// One line per carrier: its label, then its charge by the main window's number-writing rule in
// locale, the columns aligned for a terminal where East Asian wide characters take two columns;
// the lines of the cheapest carriers end in kCheapestMark.
std::string format_charges(const Charge& charge, const QLocale& locale = QLocale());

// The charges of request's call (Action::Calculate) on out; kExitUsage with nothing on out when a
// charge is out of range.
int run_single_call(const Request& request, std::ostream& out, std::ostream& err,
                    const QLocale& locale = QLocale());

} // namespace telvana::cli
