#include "cli/plans.h"

#include "cli/cli_text.h"
#include "cli/log_reader.h"
#include "cli/run.h"
#include "cli/stream_io.h"

#include "engine/exact_sum.h"
#include "engine/plan_search.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace telvana::cli {

namespace {

constexpr const char* kAsCustomer = "if you have been a customer for ";

// The sentences that the report opens with, and the bound's row. Each is one whole sentence (or
// label) whose data go in through %1, %2, … in one pass, so that a translation can put them in
// its own order.
template <typename... Parts> std::string fill(const char* sentence, const Parts&... parts) {
    const QString text = QString::fromUtf8(sentence);
    if constexpr (sizeof...(Parts) == 0) {
        return text.toStdString();
    } else {
        return text.arg(QString::fromStdString(parts)...).toStdString();
    }
}

std::string says_plan_pays(const std::string& carrier, const std::string& plans,
                           const std::string& total, const std::string& saving,
                           const std::string& plain, const std::string& plain_total) {
    return fill("Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest "
                "carrier without a plan (%6 yen).",
                carrier, plans, total, saving, plain, plain_total);
}

// The same when plans were given with --plan: they are in every total compared.
std::string says_plan_pays_beside_given(const std::string& carrier, const std::string& plans,
                                        const std::string& total, const std::string& saving,
                                        const std::string& plain, const std::string& plain_total) {
    return fill("Choose %1 with %2: %3 yen for these calls, %4 yen less than %5, the cheapest "
                "carrier with no plan beyond those given (%6 yen).",
                carrier, plans, total, saving, plain, plain_total);
}

std::string says_no_plan_pays(const std::string& carrier, const std::string& total) {
    return fill("No plan pays: choose %1 without a plan, %2 yen for these calls.", carrier, total);
}

std::string says_no_plan_beyond_given_pays(const std::string& carrier, const std::string& plans,
                                           const std::string& total) {
    return fill("No plan beyond those given pays: choose %1 with %2, %3 yen for these calls.",
                carrier, plans, total);
}

std::string says_no_calls() { return fill("The log has no calls, so there is nothing to choose."); }

// choices: the other choices of the same total, each as choice_with or choice_without, joined
// by " / ".
std::string says_ties(const std::string& choices) {
    return fill(
        "These give the same total too: %1; of equal totals the one with the fewest plans is "
        "chosen, then the first carrier in the order below, then the plans first in the "
        "options dialog.",
        choices);
}

std::string choice_with(const std::string& carrier, const std::string& plans) {
    return fill("%1 with %2", carrier, plans);
}

std::string choice_without(const std::string& carrier) {
    return fill("%1 without a plan", carrier);
}

std::string says_years_lower() {
    return fill("A year discount below can make it less: give the years you have been a "
                "customer with --plan to count them.");
}

std::string bound_text() {
    return fill("bound: every call with its own cheapest carrier and plans");
}

std::string bound_note() {
    return fill("(no choice reaches this figure, as a plan binds all calls of its carrier)");
}

const char* plan_name(int slot, double code) {
    const PlanEntry* entry = plan_entry(slot, code);
    return entry != nullptr ? entry->name : "なし";
}

std::string group_name(int slot) { return plan_group_names[static_cast<std::size_t>(slot)]; }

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
    const std::string group = group_name(slot);
    return group.substr(group.rfind(' ') + 1) + " " + plan_name(slot, code);
}

// The carrier's slots, choices first, then the year discount.
std::vector<int> slots_of(const CarrierPlanGroups& groups) {
    std::vector<int> list;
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
    if (saving == 0 || larger == 0 || !std::isfinite(larger)) {
        return saving;
    }
    const int places = 14 - static_cast<int>(std::floor(std::log10(larger)));
    if (places < 0 || places > 340) {
        return saving;
    }
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, saving, std::chars_format::fixed, places);
    double shown = saving;
    if (written.ec == std::errc()) {
        std::from_chars(buffer, written.ptr, shown);
    }
    return shown == 0 ? 0.0 : shown; // never -0
}

// What base − total saves, to the places of saving_shown: the exact difference of the two sums,
// rounded once, not the difference of their rounded values.
double saving_of(const ExactSum& base, const ExactSum& total) {
    return saving_shown(exact_difference(base, total), base.value(), total.value());
}

// One line of the report: a total, what it saves against the carrier's total without a plan of
// its own, and what it is.
struct Row {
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

struct Section {
    std::string carrier;
    std::vector<Row> rows;
};

// The choice the report opens with: the cheapest carrier and plans over the log, the year
// discounts assumed only when given, against the cheapest carrier without a plan of its own.
struct Recommendation {
    std::size_t chosen; // the trial: lowest total, then fewest plans, then first
    std::size_t plain;  // the held record of the carrier with the lowest one, the first on a tie
    double saving;      // plain's total less chosen's, as the rows show savings
    std::vector<std::size_t> ties; // the other trials of chosen's total, fewest plans per carrier
    bool years_lower;              // a year condition gives less than chosen's total
};

class Report {
public:
    explicit Report(const PlanSearch& search) : search_(search) {}

    Recommendation recommend() const;
    // The recommendation's sentences.
    std::vector<std::string> recommendation_text(const Recommendation& r,
                                                 const texts::LocaleFigures& figures) const;
    std::vector<Section> sections() const;
    // The cheapest carrier over the log with what it saves against r.plain, and the bound.
    std::vector<Row> whole_log(const Recommendation& r) const;

private:
    // The carrier's plans in trial, as labels.
    std::string plans_text(const PlanTrial& trial, const CarrierPlanGroups& groups) const;
    std::string years_of(const PlanTrial& trial, const CarrierPlanGroups& groups) const;
    std::string notes(const PlanRecord& record) const;
    // The rows of each plan alone, then of each year condition, best saving first.
    template <typename RowOf>
    void append_alone(std::vector<Row>& rows, int comp, const PlanTrial& none,
                      const CarrierPlanGroups& groups, const RowOf& row_of) const;

    const PlanSearch& search_;
};

std::string Report::plans_text(const PlanTrial& trial, const CarrierPlanGroups& groups) const {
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

std::string Report::years_of(const PlanTrial& trial, const CarrierPlanGroups& groups) const {
    if (!trial.year_condition) {
        return std::string();
    }
    const int slot = groups.year_slot;
    return std::string(plan_name(slot, trial.record[static_cast<std::size_t>(slot)])) + " (" +
           group_name(slot) + ")";
}

std::string Report::notes(const PlanRecord& record) const {
    std::string out;
    if (record[7] != 0 && !slot_has_effect(record, 7)) {
        out += " (だんぜん年割 has no effect beside だんぜん昼割)";
    }
    if (record[0] != 0 && record[1] != 0) {
        out += " (choose the NTT(2) plan first in the options dialog)";
    }
    return out;
}

template <typename RowOf>
void Report::append_alone(std::vector<Row>& rows, int comp, const PlanTrial& none,
                          const CarrierPlanGroups& groups, const RowOf& row_of) const {
    // Each plan alone: the trials one slot away from the held record.
    std::vector<Row> alone, years;
    for (const PlanTrial& trial : search_.trials()) {
        if (trial.comp != comp || search_.plans_beyond_held(trial) != 1) {
            continue;
        }
        for (int slot : slots_of(groups)) {
            const std::size_t k = static_cast<std::size_t>(slot);
            if (trial.record[k] == none.record[k]) {
                continue;
            }
            const std::string name =
                plan_name(slot, trial.record[k]) + std::string(" (") + group_name(slot) + ")";
            if (trial.year_condition) {
                years.push_back(row_of(trial, "年数の条件", kAsCustomer + name));
            } else {
                alone.push_back(row_of(trial, "プラン単独", name + notes(trial.record)));
            }
        }
    }
    const auto by_saving = [](const Row& a, const Row& b) { return a.saving > b.saving; };
    std::stable_sort(alone.begin(), alone.end(), by_saving);
    std::stable_sort(years.begin(), years.end(), by_saving);
    rows.insert(rows.end(), alone.begin(), alone.end());
    rows.insert(rows.end(), years.begin(), years.end());
}

Recommendation Report::recommend() const {
    const std::vector<PlanTrial>& trials = search_.trials();
    Recommendation r{trials.size(), trials.size(), 0, {}, false};
    const auto total = [&](std::size_t t) { return trials[t].total.value(); };
    for (int comp = 0; comp < kCarriers; ++comp) {
        const std::size_t best = search_.best(comp, 0);
        if (r.chosen == trials.size() || total(best) < total(r.chosen) ||
            (total(best) == total(r.chosen) && search_.plans_beyond_held(trials[best]) <
                                                   search_.plans_beyond_held(trials[r.chosen]))) {
            r.chosen = best;
        }
        const std::size_t none = static_cast<std::size_t>(
            std::find_if(trials.begin(), trials.end(),
                         [&](const PlanTrial& t) { return t.comp == comp; }) -
            trials.begin());
        if (r.plain == trials.size() || total(none) < total(r.plain)) {
            r.plain = none;
        }
    }
    r.saving = saving_of(trials[r.plain].total, trials[r.chosen].total);
    const double lowest = total(r.chosen);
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
    r.years_lower = std::any_of(trials.begin(), trials.end(), [&](const PlanTrial& t) {
        return t.year_condition && t.total.value() < lowest;
    });
    return r;
}

std::vector<std::string> Report::recommendation_text(const Recommendation& r,
                                                     const texts::LocaleFigures& figures) const {
    if (search_.calls() == 0) {
        return {says_no_calls()};
    }
    const std::vector<PlanTrial>& trials = search_.trials();
    const auto name = [](const PlanTrial& t) {
        return carrier_name(static_cast<std::size_t>(t.comp));
    };
    // The plans with what the options dialog needs to hold them.
    const auto plans = [&](const PlanTrial& t) {
        const CarrierPlanGroups* groups = plan_groups_of(t.comp);
        return groups != nullptr ? plans_text(t, *groups) + notes(t.record) : std::string();
    };
    const bool given = std::any_of(search_.held_slots().begin(), search_.held_slots().end(),
                                   [](bool held) { return held; });
    const PlanTrial& chosen = trials[r.chosen];
    const PlanTrial& plain = trials[r.plain];
    const std::string total = figures.text(chosen.total.value());
    std::vector<std::string> lines;
    if (search_.plans_beyond_held(chosen) > 0) {
        const std::string saving = figures.text(r.saving);
        const std::string plain_total = figures.text(plain.total.value());
        lines.push_back(given ? says_plan_pays_beside_given(name(chosen), plans(chosen), total,
                                                            saving, name(plain), plain_total)
                              : says_plan_pays(name(chosen), plans(chosen), total, saving,
                                               name(plain), plain_total));
    } else if (plans(chosen).empty()) {
        lines.push_back(says_no_plan_pays(name(chosen), total));
    } else {
        lines.push_back(says_no_plan_beyond_given_pays(name(chosen), plans(chosen), total));
    }
    if (!r.ties.empty()) {
        std::string choices;
        for (std::size_t t : r.ties) {
            const std::string these = plans(trials[t]);
            choices += (choices.empty() ? "" : " / ") + (these.empty()
                                                             ? choice_without(name(trials[t]))
                                                             : choice_with(name(trials[t]), these));
        }
        lines.push_back(says_ties(choices));
    }
    if (r.years_lower) {
        lines.push_back(says_years_lower());
    }
    return lines;
}

std::vector<Section> Report::sections() const {
    const std::vector<PlanTrial>& trials = search_.trials();
    std::vector<Section> sections;
    for (int comp = 0; comp < kCarriers; ++comp) {
        Section section;
        section.carrier = carrier_name(static_cast<std::size_t>(comp));
        const auto first = std::find_if(trials.begin(), trials.end(),
                                        [&](const PlanTrial& t) { return t.comp == comp; });
        const PlanTrial& none = *first; // the held record: no plan of the carrier's own
        const double base = none.total.value();
        const CarrierPlanGroups* groups = plan_groups_of(comp);
        if (groups == nullptr) {
            section.rows.push_back(
                {section.carrier, "プランなし", "", "", "no plans", "", base, false, 0});
            sections.push_back(std::move(section));
            continue;
        }
        const auto row_of = [&](const PlanTrial& trial, const std::string& kind,
                                const std::string& text) {
            Row row{section.carrier,          kind, plans_text(trial, *groups),
                    years_of(trial, *groups), text, "",
                    trial.total.value(),      true, 0};
            row.saving = saving_of(none.total, trial.total);
            return row;
        };

        const std::string given = plans_text(none, *groups);
        Row head = row_of(none, given.empty() ? "プランなし" : "指定のプランのみ",
                          given.empty() ? "no plan of its own" : "given plans only: " + given);
        head.has_saving = false;
        section.rows.push_back(head);

        append_alone(section.rows, comp, none, *groups, row_of);
        const auto best_row = [&](double year, const std::string& lead) {
            const PlanTrial& best = trials[search_.best(comp, year)];
            const std::string plans = plans_text(best, *groups);
            return row_of(best, "最良の組み合わせ",
                          lead + (plans.empty() ? std::string("no plan") : plans) +
                              notes(best.record));
        };
        section.rows.push_back(best_row(0, "best: "));
        const int year_slot = groups->year_slot;
        if (year_slot >= 0 && !search_.held_slots()[static_cast<std::size_t>(year_slot)]) {
            for (double year : slot_codes(year_slot)) {
                if (year != 0) {
                    section.rows.push_back(best_row(year, std::string("best ") + kAsCustomer +
                                                              plan_name(year_slot, year) + ": "));
                }
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

std::vector<Row> Report::whole_log(const Recommendation& r) const {
    const std::vector<PlanTrial>& trials = search_.trials();
    double lowest = INFINITY;
    std::vector<std::size_t> best(kCarriers);
    for (int comp = 0; comp < kCarriers; ++comp) {
        best[static_cast<std::size_t>(comp)] = search_.best(comp, 0);
        lowest = std::min(lowest, trials[best[static_cast<std::size_t>(comp)]].total.value());
    }
    Row cheapest{"", "最安の事業者", "", "", "", "", lowest, true, r.saving};
    for (int comp = 0; comp < kCarriers; ++comp) {
        const PlanTrial& trial = trials[best[static_cast<std::size_t>(comp)]];
        if (trial.total.value() != lowest) {
            continue;
        }
        const CarrierPlanGroups* groups = plan_groups_of(comp);
        const std::string plans = groups != nullptr ? plans_text(trial, *groups) : std::string();
        const std::string name = carrier_name(static_cast<std::size_t>(comp));
        const bool more = !cheapest.carrier.empty();
        cheapest.carrier += (more ? " / " : "") + name;
        cheapest.plans += (more ? " / " : "") + (plans.empty() ? std::string("なし") : plans);
    }
    Row bound{"",
              "通話ごとの最安",
              "",
              "",
              bound_text(),
              bound_note(),
              search_.every_call_cheapest(),
              false,
              0};
    return {cheapest, bound};
}

bool all_finite(const std::vector<Section>& sections, const std::vector<Row>& whole) {
    for (const Section& section : sections) {
        for (const Row& row : section.rows) {
            if (!std::isfinite(row.total) || (row.has_saving && !std::isfinite(row.saving))) {
                return false;
            }
        }
    }
    return std::all_of(whole.begin(), whole.end(), [](const Row& row) {
        return std::isfinite(row.total) && (!row.has_saving || std::isfinite(row.saving));
    });
}

void write_csv(const std::vector<Section>& sections, const std::vector<Row>& whole,
               io::OutputBuffer& buffer, bool bom) {
    const texts::LocaleFigures figures(QLocale::c());
    std::string& line = buffer.text();
    if (bom) {
        line += kUtf8Mark;
    }
    line += "事業者,区分,プラン,条件,合計,節約額";
    buffer.end_line("\r\n");
    const auto put = [&](const Row& row) {
        line += csv_field(row.carrier) + ',' + csv_field(row.kind) + ',' + csv_field(row.plans) +
                ',' + csv_field(row.condition) + ',';
        figures.append(line, row.total);
        line += ',';
        if (row.has_saving) {
            figures.append(line, row.saving);
        }
        buffer.end_line("\r\n");
    };
    for (const Section& section : sections) {
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    std::for_each(whole.begin(), whole.end(), put);
}

// A terminal's width, which no line of the text form passes where its words allow.
constexpr int kColumns = 80;

// text cut at its spaces into lines of at most `room` columns; a word wider than that has a line
// of its own.
std::vector<std::string> wrapped(const std::string& text, int room) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        if (!lines.empty() && display_width(lines.back()) + 1 + display_width(word) <= room) {
            lines.back() += ' ' + word;
        } else {
            lines.push_back(word);
        }
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

// The widths of the text form's columns of figures.
struct FigureWidths {
    int total;
    int saving;
};

FigureWidths figure_widths(const std::vector<Section>& sections, const std::vector<Row>& whole,
                           const texts::LocaleFigures& figures) {
    FigureWidths widths{display_width("total"), display_width("saving")};
    const auto widen = [&](const Row& row) {
        widths.total = std::max(widths.total, display_width(figures.text(row.total)));
        if (row.has_saving) {
            widths.saving = std::max(widths.saving, display_width(figures.text(row.saving)));
        }
    };
    for (const Section& section : sections) {
        std::for_each(section.rows.begin(), section.rows.end(), widen);
    }
    std::for_each(whole.begin(), whole.end(), widen);
    return widths;
}

// The recommendation first, then the carriers' rows, then the bound; the whole log's cheapest
// carrier is the recommendation's. An empty log has the recommendation's sentence only.
void write_text(const std::vector<std::string>& recommendation,
                const std::vector<Section>& sections, const Row& bound, unsigned long long calls,
                io::OutputBuffer& buffer, const texts::LocaleFigures& figures) {
    const FigureWidths widths = figure_widths(sections, {bound}, figures);
    std::string& line = buffer.text();
    // A row's text and its note go on in the column after the figures.
    const int indent = widths.total + widths.saving + 6;
    const auto put_text = [&](const std::string& text, bool first) {
        for (const std::string& piece : wrapped(text, kColumns - indent)) {
            if (!first) {
                line.append(static_cast<std::size_t>(indent), ' ');
            }
            line += piece;
            buffer.end_line();
            first = false;
        }
    };
    const auto put_figures = [&](const std::string& total, const std::string& saving) {
        line += "  ";
        append_right_aligned(line, total, widths.total);
        line += "  ";
        append_right_aligned(line, saving, widths.saving);
        line += "  ";
    };
    const auto put = [&](const Row& row) {
        put_figures(figures.text(row.total),
                    row.has_saving ? figures.text(row.saving) : std::string());
        put_text(row.text, true);
        if (!row.note.empty()) {
            put_text(row.note, false);
        }
    };
    for (const std::string& sentence : recommendation) {
        for (const std::string& piece : wrapped(sentence, kColumns)) {
            line += piece;
            buffer.end_line();
        }
    }
    if (calls == 0) {
        return; // no figure to show: every one is 0
    }
    buffer.end_line();
    for (const std::string& piece :
         wrapped(std::to_string(calls) + (calls == 1 ? " call. " : " calls. ") + kNoMonthlyFees,
                 kColumns)) {
        line += piece;
        buffer.end_line();
    }
    for (const Section& section : sections) {
        buffer.end_line();
        line += section.carrier;
        buffer.end_line();
        put_figures("total", "saving");
        line += "plans";
        buffer.end_line();
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    buffer.end_line();
    line += "Whole log";
    buffer.end_line();
    put(bound);
}

} // namespace

int run_plans(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
              const QLocale& locale) {
    LogReader reader(in, log_source(request.log_path));
    PlanSearch search(request.plans, request.plans_given);
    while (const std::optional<LogCall> call = reader.next()) {
        if (!search.add(call->minutes, call->u_far, call->u_zone)) {
            return fail_without_totals(reader.call_out_of_range(), err);
        }
    }
    if (reader.error()) {
        return fail_without_totals(*reader.error(), err);
    }
    const Report report(search);
    const std::vector<Section> sections = report.sections();
    const Recommendation recommendation = report.recommend();
    const std::vector<Row> whole = report.whole_log(recommendation);
    if (!all_finite(sections, whole)) {
        return fail_without_totals(reader.total_out_of_range(), err);
    }
    io::OutputBuffer buffer(out, request.line_buffered);
    if (request.csv) {
        write_csv(sections, whole, buffer, request.bom);
    } else {
        const texts::LocaleFigures figures(locale);
        write_text(report.recommendation_text(recommendation, figures), sections, whole.back(),
                   search.calls(), buffer, figures);
    }
    buffer.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
