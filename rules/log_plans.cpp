/*
 * Passes each call that the log reader parses to a search over plans, then builds the report from
 * that search. The log goes in through reading(), and finish() comes last, since it ends the
 * reading before it takes totals. A refusal, or a total that is not finite, takes the place of the
 * report.
 */
#include "rules/log_plans.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace telvana::rules {

namespace {

// The saving is looked at only where has_saving is set.
bool row_finite(const PlanRow& row) {
    return std::isfinite(row.total) && (!row.has_saving || std::isfinite(row.saving));
}

bool all_finite(const std::vector<PlanSection>& sections, const std::vector<PlanRow>& whole) {
    return std::all_of(sections.begin(), sections.end(),
                       [](const PlanSection& section) {
                           return std::all_of(section.rows.begin(), section.rows.end(), row_finite);
                       }) &&
           std::all_of(whole.begin(), whole.end(), row_finite);
}

} // namespace

// The callback keeps this, so the object must not move; the deleted copies see to that.
LogPlans::LogPlans(std::string source, const PlanRecord& held,
                   const std::array<bool, kPlanSlots>& given, Cp932* cp932)
    : search_(held, given), reading_(
                                std::move(source),
                                [this](const LogCall& call) {
                                    return search_.add(call.minutes, call.u_far, call.u_zone);
                                },
                                cp932) {}

Outcome<PlansReport> LogPlans::finish(const Figures& figures) {
    if (!reading_.finish()) {
        return *reading_.error();
    }
    const PlanReport report(search_);
    PlansReport out;
    out.calls = search_.calls();
    out.sections = report.sections();
    const PlanAdvice advice = report.advice();
    out.whole = report.whole_log(advice);
    // Checked before the opening is written, so its sentences come only from finite rows.
    if (!all_finite(out.sections, out.whole)) {
        return reading_.total_out_of_range();
    }
    out.opening = report.opening(advice, figures);
    out.calls_note = report.calls_note();
    return out;
}

} // namespace telvana::rules
