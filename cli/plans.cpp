#include "cli/plans.h"

#include "cli/cli_text.h"
#include "cli/log_reader.h"
#include "cli/run.h"
#include "cli/stream_io.h"
#include "cli/translate.h"

#include "engine/plan_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace telvana::cli {

namespace {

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

class Report {
public:
    explicit Report(const PlanSearch& search) : search_(search) {}

    std::vector<Section> sections() const;
    std::vector<Row> whole_log() const;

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
        out += say(TelvanaCalc::tr(" (だんぜん年割 has no effect beside だんぜん昼割)"));
    }
    if (record[0] != 0 && record[1] != 0) {
        out += say(TelvanaCalc::tr(" (choose the NTT(2) plan first in the options dialog)"));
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
                years.push_back(
                    row_of(trial, "年数の条件",
                           say(TelvanaCalc::tr("if you have been a customer for %1"), name)));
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
            section.rows.push_back({section.carrier, "プランなし", "", "",
                                    say(TelvanaCalc::tr("no plans")), "", base, false, 0});
            sections.push_back(std::move(section));
            continue;
        }
        const auto row_of = [&](const PlanTrial& trial, const std::string& kind,
                                const std::string& text) {
            Row row{section.carrier,          kind, plans_text(trial, *groups),
                    years_of(trial, *groups), text, "",
                    trial.total.value(),      true, 0};
            row.saving = saving_shown(base - row.total, base, row.total);
            return row;
        };

        const std::string given = plans_text(none, *groups);
        Row head = row_of(none, given.empty() ? "プランなし" : "指定のプランのみ",
                          given.empty() ? say(TelvanaCalc::tr("no plan of its own"))
                                        : say(TelvanaCalc::tr("given plans only: %1"), given));
        head.has_saving = false;
        section.rows.push_back(head);

        append_alone(section.rows, comp, none, *groups, row_of);
        const int year_slot = groups->year_slot;
        // The best combination, under the year discount of year when not 0.
        const auto best_row = [&](double year) {
            const PlanTrial& best = trials[search_.best(comp, year)];
            const std::string plans = plans_text(best, *groups);
            const std::string what =
                (plans.empty() ? say(TelvanaCalc::tr("no plan")) : plans) + notes(best.record);
            return row_of(best, "最良の組み合わせ",
                          year == 0
                              ? say(TelvanaCalc::tr("best: %1"), what)
                              : say(TelvanaCalc::tr("best if you have been a customer for %1: %2"),
                                    plan_name(year_slot, year), what));
        };
        section.rows.push_back(best_row(0));
        if (year_slot >= 0 && !search_.held_slots()[static_cast<std::size_t>(year_slot)]) {
            for (double year : slot_codes(year_slot)) {
                if (year != 0) {
                    section.rows.push_back(best_row(year));
                }
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

std::vector<Row> Report::whole_log() const {
    const std::vector<PlanTrial>& trials = search_.trials();
    double lowest = INFINITY;
    std::vector<std::size_t> best(kCarriers);
    for (int comp = 0; comp < kCarriers; ++comp) {
        best[static_cast<std::size_t>(comp)] = search_.best(comp, 0);
        lowest = std::min(lowest, trials[best[static_cast<std::size_t>(comp)]].total.value());
    }
    Row cheapest{"", "最安の事業者", "", "", "", "", lowest, false, 0};
    std::string carriers; // each with its plans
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
        carriers +=
            (more ? " / " : "") + (plans.empty() ? say(TelvanaCalc::tr("%1 without a plan"), name)
                                                 : say(TelvanaCalc::tr("%1 with %2"), name, plans));
    }
    cheapest.text = say(TelvanaCalc::tr("cheapest carrier: %1"), carriers);
    Row bound{"",
              "通話ごとの最安",
              "",
              "",
              say(TelvanaCalc::tr("every call with its cheapest carrier and plans")),
              "",
              search_.every_call_cheapest(),
              false,
              0};
    bound.note = say(TelvanaCalc::tr(
        "(a plan binds all calls of its carrier, so this figure is a bound, not a choice)"));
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
    return std::all_of(whole.begin(), whole.end(),
                       [](const Row& row) { return std::isfinite(row.total); });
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
    FigureWidths widths{display_width(say(TelvanaCalc::tr("total"))),
                        display_width(say(TelvanaCalc::tr("saving")))};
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

void write_text(const std::vector<Section>& sections, const std::vector<Row>& whole,
                unsigned long long calls, io::OutputBuffer& buffer, const QLocale& locale) {
    const texts::LocaleFigures figures(locale);
    const FigureWidths widths = figure_widths(sections, whole, figures);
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
    for (const std::string& piece :
         wrapped(say(calls == 1 ? TelvanaCalc::tr("%1 call. %2") : TelvanaCalc::tr("%1 calls. %2"),
                     std::to_string(calls), say(TelvanaCalc::tr(kNoMonthlyFees))),
                 kColumns)) {
        line += piece;
        buffer.end_line();
    }
    for (const Section& section : sections) {
        buffer.end_line();
        line += section.carrier;
        buffer.end_line();
        put_figures(say(TelvanaCalc::tr("total")), say(TelvanaCalc::tr("saving")));
        line += say(TelvanaCalc::tr("plans"));
        buffer.end_line();
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    buffer.end_line();
    line += say(TelvanaCalc::tr("Whole log"));
    buffer.end_line();
    std::for_each(whole.begin(), whole.end(), put);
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
    const std::vector<Row> whole = report.whole_log();
    if (!all_finite(sections, whole)) {
        return fail_without_totals(reader.total_out_of_range(), err);
    }
    io::OutputBuffer buffer(out, request.line_buffered);
    if (request.csv) {
        write_csv(sections, whole, buffer, request.bom);
    } else {
        write_text(sections, whole, search.calls(), buffer, locale);
    }
    buffer.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
