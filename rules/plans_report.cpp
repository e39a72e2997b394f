/*
 * Turns the trials of a plan search into advice, table rows and sentences. advice() picks the
 * cheapest trial, the cheapest one without added plans, and the ties; its result holds indices
 * into the search's trials, so whole_log() and opening() must be given advice from the same
 * search. section() lists one carrier's rows, each saving measured against that carrier's first
 * trial, which has to be the held record. Nothing here changes the search, and totals are compared
 * by their rounded values while savings come from the exact sums.
 */
#include "rules/plans_report.h"

#include "rules/names_text.h"
#include "rules/plain_text.h"
#include "rules/wording.h"

#include "engine/exact_sum.h"
#include "numbers/c_double.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace telvana::rules {

namespace {

// A code that plan_entry does not find reads なし, so callers can join the result to other text
// without a null check.
const char* plan_name(int slot, double code) {
    const PlanEntry* entry = plan_entry(slot, code);
    return entry != nullptr ? entry->name : "なし";
}

std::string group_name(int slot) { return plan_group_names[static_cast<std::size_t>(slot)]; }

// A slot counts as a year slot when it is the year slot of some carrier, whichever carrier the
// caller is working on.
bool is_year_slot(int slot) {
    for (const CarrierPlanGroups& groups : carrier_plan_groups) {
        if (groups.year_slot == slot) {
            return true;
        }
    }
    return false;
}

// "Jワンズ10", or for a year discount "年々割引 2年～3年" (the group's last word and the years).
std::string plan_label(int slot, double code) {
    if (!is_year_slot(slot)) {
        return plan_name(slot, code);
    }
    // When the group name has no space, rfind gives npos and npos + 1 wraps to 0, so the whole
    // name is kept.
    const std::string group = group_name(slot);
    return group.substr(group.rfind(' ') + 1) + " " + plan_name(slot, code);
}

// The carrier's slots, choices first, then the year discount.
std::vector<int> slots_of(const CarrierPlanGroups& groups) {
    std::vector<int> list;
    // A negative entry marks an unused place in choice_slots and has to be dropped, as the slots
    // returned here index records directly.
    for (int slot : groups.choice_slots) {
        if (slot >= 0) {
            list.push_back(slot);
        }
    }
    if (groups.year_slot >= 0) {
        list.push_back(groups.year_slot);
    }
    return list;
}

// A saving shown to the decimal places of the totals it compares (their 15 significant digits):
// the charges' own rounding shows in the places beyond (180 − 172.8 is 7.200000000000006).
double saving_shown(double saving, double base, double total) {
    const double larger = std::max(std::fabs(base), std::fabs(total));
    // Zero and infinity have no usable decimal order: log10 would give an infinite value, and
    // converting that to int is undefined.
    if (saving == 0 || larger == 0 || !std::isfinite(larger)) {
        return saving;
    }
    // For totals of 180 and 172.8 the larger has log10 of about 2.26, so places is 14 − 2 = 12,
    // and 7.200000000000006 is shown as 7.2.
    const int places = 14 - static_cast<int>(std::floor(std::log10(larger)));
    // From 1e15 up, the 15 digits end before the decimal point and places turns negative, so the
    // saving is left as it is. The upper bound keeps the fixed form within the buffer.
    if (places < 0 || places > 340) {
        return saving;
    }
    char buffer[400];
    const std::size_t length =
        write_c_double(buffer, sizeof buffer, saving, CDoubleForm::Fixed, places);
    // Starts as the unrounded saving, which is what is returned if nothing could be written to the
    // buffer.
    double shown = saving;
    if (length > 0) {
        read_c_double(std::string_view(buffer, length), shown);
    }
    return shown == 0 ? 0.0 : shown; // never -0
}

// What base − total saves, to the places of saving_shown: the exact difference of the two sums,
// rounded once, not the difference of their rounded values.
double saving_of(const ExactSum& base, const ExactSum& total) {
    return saving_shown(exact_difference(base, total), base.value(), total.value());
}

} // namespace

// Joins the record's plans for this carrier's slots with " + ", and is empty when there are none.
// A year discount that the trial merely assumes is left out, as years_of() tells it in a column of
// its own; a given one stays in and is marked (--plan).
std::string PlanReport::plans_text(const PlanTrial& trial, const CarrierPlanGroups& groups) const {
    std::string out;
    for (int slot : slots_of(groups)) {
        const double code = trial.record[static_cast<std::size_t>(slot)];
        if (code == 0 || (is_year_slot(slot) && trial.year_condition)) {
            continue;
        }
        out += (out.empty() ? "" : " + ") + plan_label(slot, code);
        if (search_.held_slots()[static_cast<std::size_t>(slot)]) {
            out += " (--plan)";
        }
    }
    return out;
}

// The counterpart of plans_text(): filled only for a trial that assumes a year discount.
// year_condition therefore has to imply a year slot of 0 or more, as the slot is used as an index
// unchecked.
std::string PlanReport::years_of(const PlanTrial& trial, const CarrierPlanGroups& groups) const {
    if (!trial.year_condition) {
        return std::string();
    }
    const int slot = groups.year_slot;
    return std::string(plan_name(slot, trial.record[static_cast<std::size_t>(slot)])) + " (" +
           group_name(slot) + ")";
}

// Each remark begins with a space, so the result can be appended straight to a plan text and adds
// nothing when no remark applies.
std::string PlanReport::notes(const PlanRecord& record) const {
    std::string out;
    if (record[7] != 0 && !slot_has_effect(record, 7)) {
        out += say(
            QT_TRANSLATE_NOOP("TelvanaCalc", " (だんぜん年割 has no effect beside だんぜん昼割)"));
    }
    // With both slots 0 and 1 filled, the remark tells in which order to pick the plans in the
    // options dialog.
    if (record[0] != 0 && record[1] != 0) {
        out += say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                     " (choose the NTT(2) plan first in the options dialog)"));
    }
    return out;
}

// Appends the single-plan rows of one carrier: first the plans that can be chosen, then the year
// discounts that depend on how long one has been a customer. row_of is section()'s own row
// builder, so savings here have the same base as in its other rows.
template <typename RowOf>
void PlanReport::append_alone(std::vector<PlanRow>& rows, int comp, const PlanTrial& none,
                              const CarrierPlanGroups& groups, const RowOf& row_of) const {
    // Each plan alone: the trials one slot away from the held record.
    std::vector<PlanRow> alone, years;
    for (const PlanTrial& trial : search_.trials()) {
        if (trial.comp != comp || search_.plans_beyond_held(trial) != 1) {
            continue;
        }
        for (int slot : slots_of(groups)) {
            const std::size_t k = static_cast<std::size_t>(slot);
            // The slot whose code differs from the held record is the one this trial adds; slots
            // that agree are skipped, so given plans do not name the row.
            if (trial.record[k] == none.record[k]) {
                continue;
            }
            const std::string name =
                plan_name(slot, trial.record[k]) + std::string(" (") + group_name(slot) + ")";
            if (trial.year_condition) {
                years.push_back(row_of(
                    trial, "年数の条件",
                    say(QT_TRANSLATE_NOOP("TelvanaCalc", "if you have been a customer for %1"),
                        name)));
            } else {
                alone.push_back(row_of(trial, "プラン単独", name + notes(trial.record)));
            }
        }
    }
    const auto by_saving = [](const PlanRow& a, const PlanRow& b) { return a.saving > b.saving; };
    // Largest saving first; the stable sort leaves equal savings in the order of the trials. The
    // two lists are sorted apart so that a year discount never stands above a plan that can be
    // chosen now.
    std::stable_sort(alone.begin(), alone.end(), by_saving);
    std::stable_sort(years.begin(), years.end(), by_saving);
    rows.insert(rows.end(), alone.begin(), alone.end());
    rows.insert(rows.end(), years.begin(), years.end());
}

PlanAdvice PlanReport::advice() const {
    const std::vector<PlanTrial>& trials = search_.trials();
    // trials.size() stands for "none yet" in chosen and plain. The loop tests for it before
    // calling total(), which would otherwise read past the end.
    PlanAdvice r{trials.size(), trials.size(), 0, {}, false};
    const auto total = [&](std::size_t t) { return trials[t].total.value(); };
    for (int comp = 0; comp < kCarriers; ++comp) {
        const std::size_t best = search_.best(comp, 0);
        // A lower total wins, then fewer added plans, then the earlier carrier, as a full tie
        // replaces nothing. If one carrier reaches 1000 yen with one added plan and a later one
        // reaches 1000 with none, the later one is chosen.
        if (r.chosen == trials.size() || total(best) < total(r.chosen) ||
            (total(best) == total(r.chosen) && search_.plans_beyond_held(trials[best]) <
                                                   search_.plans_beyond_held(trials[r.chosen]))) {
            r.chosen = best;
        }
        // Relies on the search putting each carrier's held record before its other trials, and on
        // each carrier having at least one trial; with none, the index would be one past the end.
        const std::size_t none = static_cast<std::size_t>(
            std::find_if(trials.begin(), trials.end(),
                         [&](const PlanTrial& t) { return t.comp == comp; }) -
            trials.begin());
        if (r.plain == trials.size() || total(none) < total(r.plain)) {
            r.plain = none;
        }
    }
    // Measured between the two picks, which may be different carriers, so it can differ from the
    // savings in a section, where both totals are the same carrier's. It is 0 when both picks are
    // one trial.
    r.saving = saving_of(trials[r.plain].total, trials[r.chosen].total);
    const double lowest = total(r.chosen);
    // Ties are gathered per carrier, and only those with that carrier's fewest added plans are
    // kept, so plans that change nothing are not listed. If a carrier reaches the lowest total
    // with 0, 1 and 1 added plans, only the first is a tie. The chosen trial is left out.
    for (int comp = 0; comp < kCarriers; ++comp) {
        std::vector<std::size_t> tied;
        int fewest = kPlanSlots;
        for (std::size_t t = 0; t < trials.size(); ++t) {
            if (trials[t].comp == comp && !trials[t].year_condition && total(t) == lowest) {
                tied.push_back(t);
                fewest = std::min(fewest, search_.plans_beyond_held(trials[t]));
            }
        }
        for (std::size_t t : tied) {
            if (t != r.chosen && search_.plans_beyond_held(trials[t]) == fewest) {
                r.ties.push_back(t);
            }
        }
    }
    // Only a strictly lower total counts: a year discount that merely equals the chosen total
    // gives no reason to mention it.
    r.years_lower = std::any_of(trials.begin(), trials.end(), [&](const PlanTrial& t) {
        return t.year_condition && t.total.value() < lowest;
    });
    return r;
}

std::string PlanReport::choice_plans(const PlanTrial& trial) const {
    const CarrierPlanGroups* groups = plan_groups_of(trial.comp);
    // An empty text means that the trial has no plan to name, given or added; opening() picks its
    // sentence by that.
    return groups != nullptr ? plans_text(trial, *groups) + notes(trial.record) : std::string();
}

// The rows come in a fixed order: the held record, each plan alone, the best combination, then the
// best combination under each year discount that was not given.
PlanSection PlanReport::section(int comp) const {
    const std::vector<PlanTrial>& trials = search_.trials();
    PlanSection section;
    section.carrier = carrier_name(static_cast<std::size_t>(comp));
    const auto first = std::find_if(trials.begin(), trials.end(),
                                    [&](const PlanTrial& t) { return t.comp == comp; });
    const PlanTrial& none = *first; // the held record: no plan of the carrier's own
    const double base = none.total.value();
    const CarrierPlanGroups* groups = plan_groups_of(comp);
    // A carrier without plan groups gets a single row with its total and no saving. Returning here
    // also lets the code below dereference groups freely.
    if (groups == nullptr) {
        section.rows.push_back({section.carrier, "プランなし", "", "",
                                say(QT_TRANSLATE_NOOP("TelvanaCalc", "no plans")), "", base, false,
                                0});
        return section;
    }
    const auto row_of = [&](const PlanTrial& trial, const std::string& kind,
                            const std::string& text) {
        PlanRow row{section.carrier,          kind, plans_text(trial, *groups),
                    years_of(trial, *groups), text, "",
                    trial.total.value(),      true, 0};
        row.saving = saving_of(none.total, trial.total);
        return row;
    };

    // Plans given with --plan are part of the base, so the first row names them instead of saying
    // that the carrier has no plan.
    const std::string given = plans_text(none, *groups);
    PlanRow head = row_of(
        none, given.empty() ? "プランなし" : "指定のプランのみ",
        given.empty() ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "no plan of its own"))
                      : say(QT_TRANSLATE_NOOP("TelvanaCalc", "given plans only: %1"), given));
    // This row is what the others are measured against, so its own saving, 0 by construction, is
    // not to be shown.
    head.has_saving = false;
    section.rows.push_back(head);

    append_alone(section.rows, comp, none, *groups, row_of);
    const int year_slot = groups->year_slot;
    // The best combination, under the year discount of year when not 0.
    const auto best_row = [&](double year) {
        const PlanTrial& best = trials[search_.best(comp, year)];
        const std::string plans = plans_text(best, *groups);
        const std::string what =
            (plans.empty() ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "no plan")) : plans) +
            notes(best.record);
        return row_of(best, "最良の組み合わせ",
                      year == 0
                          ? say(QT_TRANSLATE_NOOP("TelvanaCalc", "best: %1"), what)
                          : say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                                  "best if you have been a customer for %1: %2"),
                                plan_name(year_slot, year), what));
    };
    section.rows.push_back(best_row(0));
    // When the year discount was given, it is already in the held record, and rows about other
    // years would not apply.
    if (year_slot >= 0 && !search_.held_slots()[static_cast<std::size_t>(year_slot)]) {
        for (double year : slot_codes(year_slot)) {
            // Code 0 is the case without an assumed discount, which best_row(0) has just added.
            if (year != 0) {
                section.rows.push_back(best_row(year));
            }
        }
    }
    return section;
}

// Sections follow the carriers' index order, the same order by which advice() settles full ties;
// the sentence about ties refers to it as "the order below".
std::vector<PlanSection> PlanReport::sections() const {
    std::vector<PlanSection> sections;
    for (int comp = 0; comp < kCarriers; ++comp) {
        sections.push_back(section(comp));
    }
    return sections;
}

std::vector<PlanRow> PlanReport::whole_log(const PlanAdvice& advice) const {
    const std::vector<PlanTrial>& trials = search_.trials();
    // A first pass finds the lowest total over the carriers' best trials; the second names each
    // carrier that reaches it. The exact comparison there is sound, as lowest is a copy of one of
    // those totals.
    double lowest = INFINITY;
    std::vector<std::size_t> best(kCarriers);
    for (int comp = 0; comp < kCarriers; ++comp) {
        best[static_cast<std::size_t>(comp)] = search_.best(comp, 0);
        lowest = std::min(lowest, trials[best[static_cast<std::size_t>(comp)]].total.value());
    }
    PlanRow cheapest{"", "最安の事業者", "", "", "", "", lowest, true, advice.saving};
    for (int comp = 0; comp < kCarriers; ++comp) {
        const PlanTrial& trial = trials[best[static_cast<std::size_t>(comp)]];
        if (trial.total.value() != lowest) {
            continue;
        }
        const CarrierPlanGroups* groups = plan_groups_of(comp);
        const std::string plans = groups != nullptr ? plans_text(trial, *groups) : std::string();
        const std::string name = carrier_name(static_cast<std::size_t>(comp));
        // Taken before the carrier is added, so both columns get their separator in the same
        // round. A carrier without plans adds なし, which keeps the two lists in step: "A / B" goes
        // with "X / なし".
        const bool more = !cheapest.carrier.empty();
        cheapest.carrier += (more ? " / " : "") + name;
        cheapest.plans += (more ? " / " : "") + (plans.empty() ? std::string("なし") : plans);
    }
    // The bound may lie below the cheapest row, since it lets each call use different plans; it is
    // no choice, so it carries no saving.
    PlanRow bound{"",
                  "通話ごとの最安",
                  "",
                  "",
                  say(QT_TRANSLATE_NOOP(
                      "TelvanaCalc", "bound: every call with its own cheapest carrier and plans")),
                  say(QT_TRANSLATE_NOOP(
                      "TelvanaCalc",
                      "(no choice reaches this figure, as a plan binds all calls of its carrier)")),
                  search_.every_call_cheapest(),
                  false,
                  0};
    return {cheapest, bound};
}

namespace {

// The sentences that the text form opens with. Each is one whole sentence whose data go in
// through %1, %2, … in one pass, so that a translation can put them in its own order.
std::string says_plan_pays(const std::string& carrier, const std::string& plans,
                           const std::string& total, const std::string& saving,
                           const std::string& plain, const std::string& plain_total) {
    return say(QT_TRANSLATE_NOOP(
                   "TelvanaCalc",
                   "Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest "
                   "carrier without a plan (%6 yen)."),
               carrier, plans, total, saving, plain, plain_total);
}

// The same when plans were given with --plan: they are in every total compared.
std::string says_plan_pays_beside_given(const std::string& carrier, const std::string& plans,
                                        const std::string& total, const std::string& saving,
                                        const std::string& plain, const std::string& plain_total) {
    return say(QT_TRANSLATE_NOOP(
                   "TelvanaCalc",
                   "Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest "
                   "carrier with no plan beyond those given (%6 yen)."),
               carrier, plans, total, saving, plain, plain_total);
}

// For a choice that has neither added nor given plans; the next sentence covers one where given
// plans are in force.
std::string says_no_plan_pays(const std::string& carrier, const std::string& total) {
    return say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                 "No plan pays: choose %1 without a plan, %2 yen for these calls."),
               carrier, total);
}

std::string says_no_plan_beyond_given_pays(const std::string& carrier, const std::string& plans,
                                           const std::string& total) {
    return say(QT_TRANSLATE_NOOP(
                   "TelvanaCalc",
                   "No plan beyond those given pays: choose %1 with %2, %3 yen for these calls."),
               carrier, plans, total);
}

std::string says_no_calls() {
    return say(
        QT_TRANSLATE_NOOP("TelvanaCalc", "The log has no calls, so there is nothing to choose."));
}

// choices: the other choices of the same total, each as choice_with or choice_without, joined
// by " / ".
std::string says_ties(const std::string& choices) {
    // This text spells out the tie rule of advice(), so the two have to change together.
    return say(
        QT_TRANSLATE_NOOP(
            "TelvanaCalc",
            "These give the same total too: %1; of equal totals the one with the fewest plans is "
            "chosen, then the first carrier in the order below, then the plans first in the "
            "options dialog."),
        choices);
}

std::string choice_with(const std::string& carrier, const std::string& plans) {
    return say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1 with %2"), carrier, plans);
}

std::string choice_without(const std::string& carrier) {
    return say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1 without a plan"), carrier);
}

std::string says_years_lower() {
    return say(QT_TRANSLATE_NOOP(
        "TelvanaCalc", "A year discount below can make it less: give the years you have been a "
                       "customer with --plan to count them."));
}

} // namespace

// Gives the sentences in reading order: the choice, then any ties, then the hint about year
// discounts. Without calls there is just one sentence, and the advice is not looked at.
std::vector<std::string> PlanReport::opening(const PlanAdvice& advice,
                                             const Figures& figures) const {
    const PlanSearch& search = search_;
    const PlanReport& report = *this;
    if (search.calls() == 0) {
        return {says_no_calls()};
    }
    const std::vector<PlanTrial>& trials = search.trials();
    const auto name = [](const PlanTrial& t) {
        return carrier_name(static_cast<std::size_t>(t.comp));
    };
    const auto plans = [&](const PlanTrial& t) { return report.choice_plans(t); };
    const bool given = std::any_of(search.held_slots().begin(), search.held_slots().end(),
                                   [](bool held) { return held; });
    const PlanTrial& chosen = trials[advice.chosen];
    const PlanTrial& plain = trials[advice.plain];
    const std::string total = figures.text(chosen.total.value());
    std::vector<std::string> lines;
    // Added plans make the choice a saving over the cheapest carrier without them. The wording
    // depends on whether any slot was given, even one of another carrier, as given plans are in
    // the compared totals.
    if (search.plans_beyond_held(chosen) > 0) {
        const std::string saving = figures.text(advice.saving);
        const std::string plain_total = figures.text(plain.total.value());
        lines.push_back(given ? says_plan_pays_beside_given(name(chosen), plans(chosen), total,
                                                            saving, name(plain), plain_total)
                              : says_plan_pays(name(chosen), plans(chosen), total, saving,
                                               name(plain), plain_total));
    } else if (plans(chosen).empty()) {
        lines.push_back(says_no_plan_pays(name(chosen), total));
    } else {
        // Nothing was added, yet the plan text is not empty, so the plans named here are ones that
        // were given.
        lines.push_back(says_no_plan_beyond_given_pays(name(chosen), plans(chosen), total));
    }
    if (!advice.ties.empty()) {
        std::string choices;
        for (std::size_t t : advice.ties) {
            const std::string these = plans(trials[t]);
            // A tie may have no plans at all, and then takes the wording without a plan, so that
            // no sentence ends in an empty name.
            choices += (choices.empty() ? "" : " / ") + (these.empty()
                                                             ? choice_without(name(trials[t]))
                                                             : choice_with(name(trials[t]), these));
        }
        lines.push_back(says_ties(choices));
    }
    if (advice.years_lower) {
        lines.push_back(says_years_lower());
    }
    return lines;
}

std::string PlanReport::calls_note() const {
    const unsigned long long calls = search_.calls();
    // The singular is a separate message, used for exactly one call; 0 takes the plural. The note
    // on monthly fees is translated by itself and put in as %2.
    return say(calls == 1 ? QT_TRANSLATE_NOOP("TelvanaCalc", "%1 call. %2")
                          : QT_TRANSLATE_NOOP("TelvanaCalc", "%1 calls. %2"),
               std::to_string(calls), say(kNoMonthlyFees));
}

} // namespace telvana::rules
