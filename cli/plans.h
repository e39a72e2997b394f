#pragma once

// telvana-calc --log FILE --plans: what each discount plan saves on the calls of a log, and the
// best combination of each carrier's plans among those the options dialog can hold.
//
// The report, its opening sentences among it, is rules/log_plans.h's, as the web page's is; it is
// written here as text (wrapped to 80 columns) or as CSV.

#include "cli/option.h"
#include "cli/request.h"

#include <QLocale>

#include <iosfwd>
#include <string>

namespace telvana::cli {

// --plans: with --log, what each plan saves.
inline constexpr Option kPlansOption{
    "--plans", nullptr, nullptr,
    QT_TRANSLATE_NOOP("TelvanaCalc", "with --log: what each discount plan saves on the log and\n"
                                     "the best plans of each carrier (below)"),
    store_flag<&Given::plans_search>};

// What each discount plan saves on the calls of in, and the best combination of each carrier's
// plans, the slots of request.plans_given held at their plans; on out as text or CSV, nothing on
// out when a line is bad (kExitFailure) or in cannot be read (kExitUsage). source names the log
// in messages.
int run_plans(std::istream& in, const std::string& source, const Request& request,
              std::ostream& out, std::ostream& err, const QLocale& locale = QLocale());

} // namespace telvana::cli
