#pragma once

// telvana-calc --log FILE --plans: what each discount plan saves on the calls of a log, and the
// best combination of each carrier's plans among those the options dialog can hold.
//
// The log is read once (log_reader.h); engine/plan_search.h prices every combination of the
// carriers' plans over its calls; the report here turns the search into rows, written as text
// (wrapped to 80 columns) or as CSV.

#include "cli/request.h"

#include <QLocale>

#include "engine/plan_search.h"

#include <iosfwd>
#include <optional>

namespace telvana::cli {

// The line that --plans output and --help give about the plans' fees.
inline constexpr const char* kNoMonthlyFees = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "The built-in tariffs have no monthly fees: compare a saving with the plan's fee.");

// The calls of in (a log, or a profile's rows written out) added to search; the refusal when a
// line is bad, a charge is out of range or in cannot be read.
std::optional<Error> search_calls(std::istream& in, const Request& request, PlanSearch& search);

// What each discount plan saves on the calls of in, and the best combination of each carrier's
// plans, the slots of request.plans_given held at their plans; on out as text or CSV, nothing on
// out when a line is bad (kExitFailure) or in cannot be read (kExitUsage).
int run_plans(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
              const QLocale& locale = QLocale());

} // namespace telvana::cli
