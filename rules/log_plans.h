#pragma once

// The plans report over a log, as telvana-calc --log FILE --plans and the web page both give it:
// the log read by its rules (log_reading.h) in pieces, every combination of the carriers' plans
// priced over its calls (engine/plan_search.h), and the report's rows, opening sentences and
// note (plans_report.h). How it is laid out (text, CSV, the page) is the front end's.

#include "engine/plan.h"
#include "engine/plan_search.h"
#include "rules/figures.h"
#include "rules/log_reading.h"
#include "rules/outcome.h"
#include "rules/plans_report.h"

#include <array>
#include <string>
#include <vector>

namespace telvana::rules {

struct PlansReport {
    unsigned long long calls = 0;
    std::vector<PlanSection> sections; // one per carrier, in comp order
    std::vector<PlanRow> whole;        // the whole log: its cheapest choice, then the bound
    std::vector<std::string> opening;  // the sentences the report opens with
    std::string calls_note;            // "N calls. …"; for no calls too, though not shown then
};

class LogPlans {
public:
    // held: the plans given (--plan), in the slots that given marks; source names the log in
    // messages; cp932 converts Shift_JIS lines (nullptr: none), and outlives this.
    LogPlans(std::string source, const PlanRecord& held, const std::array<bool, kPlanSlots>& given,
             Cp932* cp932);
    LogPlans(const LogPlans&) = delete;
    LogPlans& operator=(const LogPlans&) = delete;

    // Where the log's bytes (or decoded text) go, piece by piece.
    LogReading& reading() { return reading_; }

    // The report once the whole log is given, figures in its sentences as figures writes them; the
    // refusal of a bad line, a log that cannot be read or a total out of range.
    Outcome<PlansReport> finish(const Figures& figures);

private:
    PlanSearch search_;
    LogReading reading_;
};

} // namespace telvana::rules
