#pragma once

// What each discount plan saves on the calls of a log, from the plan search: the rows of the
// report that telvana-calc --log --plans writes as text or CSV and the web page shows. No
// toolkit, so the page's build compiles it too.

#include "engine/plan_search.h"
#include "rules/figures.h"
#include "rules/wording.h"

#include <cstddef>
#include <string>
#include <vector>

namespace telvana::rules {

// The line that the plans report and --help give about the plans' fees.
inline constexpr const char* kNoMonthlyFees = QT_TRANSLATE_NOOP(
    "TelvanaCalc",
    "The built-in tariffs have no monthly fees: compare a saving with the plan's fee.");

// One line of the report: a total, what it saves against the carrier's total without a plan of
// its own, and what it is.
struct PlanRow {
    std::string carrier;
    std::string kind;      // the CSV's 区分
    std::string plans;     // the CSV's プラン: " + "-joined labels, given plans marked
    std::string condition; // the CSV's 条件: the years a year discount assumes
    std::string text;      // the text form's description
    std::string note;      // the text form's line under it
    double total = 0;
    bool has_saving = false;
    double saving = 0;
};

struct PlanSection {
    std::string carrier;
    std::vector<PlanRow> rows;
};

// The choice the report opens with: the cheapest carrier and plans over the log, the year
// discounts assumed only when given, against the cheapest carrier without a plan of its own.
struct PlanAdvice {
    std::size_t chosen; // the trial: lowest total, then fewest plans, then first carrier
    std::size_t plain;  // the held record of the carrier with the lowest one, the first on a tie
    double saving;      // plain's total less chosen's, as the rows show savings
    std::vector<std::size_t> ties; // the other trials of chosen's total, fewest plans per carrier
    bool years_lower;              // a year condition gives less than chosen's total
};

class PlanReport {
public:
    explicit PlanReport(const PlanSearch& search) : search_(search) {}

    PlanAdvice advice() const;
    // The sentences the report opens with: what to choose and what it saves, the other choices
    // of the same total, and whether a year discount could give less; figures as figures writes
    // them.
    std::vector<std::string> opening(const PlanAdvice& advice, const Figures& figures) const;
    // The note on the calls: "3 calls. The built-in tariffs have no monthly fees: …".
    std::string calls_note() const;
    // trial's plans as the rows show them, with what the options dialog needs to hold them;
    // empty for none beyond the held ones.
    std::string choice_plans(const PlanTrial& trial) const;
    std::vector<PlanSection> sections() const;
    // The cheapest carrier over the log with what it saves against advice.plain, and the bound.
    std::vector<PlanRow> whole_log(const PlanAdvice& advice) const;

private:
    // The section of carrier comp: its rows in report order.
    PlanSection section(int comp) const;

    // The carrier's plans in trial, as labels.
    std::string plans_text(const PlanTrial& trial, const CarrierPlanGroups& groups) const;
    std::string years_of(const PlanTrial& trial, const CarrierPlanGroups& groups) const;
    std::string notes(const PlanRecord& record) const;
    // The rows of each plan alone, then of each year condition, best saving first.
    template <typename RowOf>
    void append_alone(std::vector<PlanRow>& rows, int comp, const PlanTrial& none,
                      const CarrierPlanGroups& groups, const RowOf& row_of) const;

    const PlanSearch& search_;
};

} // namespace telvana::rules
