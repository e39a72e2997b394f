#pragma once

// telvana-calc --log FILE: for each carrier the number of calls of a log, their total charge and
// the calls for which it is the cheapest; then the total with every call's cheapest carrier.

#include "cli/option.h"
#include "cli/request.h"

#include <QLocale>

#include <iosfwd>
#include <string>

namespace telvana::cli {

// --log FILE: the totals over a log.
inline constexpr Option kLogOption{
    "--log", nullptr, "FILE",
    QT_TRANSLATE_NOOP("TelvanaCalc", "totals over a list of calls, one a line (below); - reads\n"
                                     "standard input"),
    store_file<&Given::log, &Given::log_name>};

// --profile FILE: the same totals over a usage profile, each row COUNT calls alike.
inline constexpr Option kProfileOption{
    "--profile", nullptr, "FILE",
    QT_TRANSLATE_NOOP("TelvanaCalc", "as --log, over a usage profile: COUNT calls alike a line\n"
                                     "(below); - reads standard input"),
    store_file<&Given::profile, &Given::profile_name>};

// Totals per carrier over the calls of in with request.plans, on out as aligned text or CSV;
// nothing on out when a line is bad (kExitFailure) or in cannot be read (kExitUsage).
int run_log(std::istream& in, const std::string& source, const Request& request, std::ostream& out,
            std::ostream& err, const QLocale& locale = QLocale());

} // namespace telvana::cli
