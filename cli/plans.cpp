#include "cli/plans.h"

#include "rules/plans_report.h"

#include "cli/cli_text.h"
#include "cli/log_reader.h"
#include "cli/run.h"
#include "cli/stream_io.h"
#include "rules/line_breaking.h"
#include "rules/wording.h"

#include "engine/plan_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace telvana::cli {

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

// The sentences of advice: what to choose and what it saves, the other choices of the same
// total, and whether a year discount could give less.
std::vector<std::string> advice_text(const PlanReport& report, const PlanAdvice& advice,
                                     const PlanSearch& search,
                                     const texts::LocaleFigures& figures) {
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
        lines.push_back(says_no_plan_beyond_given_pays(name(chosen), plans(chosen), total));
    }
    if (!advice.ties.empty()) {
        std::string choices;
        for (std::size_t t : advice.ties) {
            const std::string these = plans(trials[t]);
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

bool all_finite(const std::vector<PlanSection>& sections, const std::vector<PlanRow>& whole) {
    for (const PlanSection& section : sections) {
        for (const PlanRow& row : section.rows) {
            if (!std::isfinite(row.total) || (row.has_saving && !std::isfinite(row.saving))) {
                return false;
            }
        }
    }
    return std::all_of(whole.begin(), whole.end(), [](const PlanRow& row) {
        return std::isfinite(row.total) && (!row.has_saving || std::isfinite(row.saving));
    });
}

void write_csv(const std::vector<PlanSection>& sections, const std::vector<PlanRow>& whole,
               io::OutputBuffer& buffer, bool bom) {
    const texts::LocaleFigures figures(QLocale::c());
    std::string& line = buffer.text();
    if (bom) {
        line += kUtf8Mark;
    }
    line += "事業者,区分,プラン,条件,合計,節約額";
    buffer.end_line("\r\n");
    const auto put = [&](const PlanRow& row) {
        line += csv_field(row.carrier) + ',' + csv_field(row.kind) + ',' + csv_field(row.plans) +
                ',' + csv_field(row.condition) + ',';
        figures.append(line, row.total);
        line += ',';
        if (row.has_saving) {
            figures.append(line, row.saving);
        }
        buffer.end_line("\r\n");
    };
    for (const PlanSection& section : sections) {
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    std::for_each(whole.begin(), whole.end(), put);
}

// A terminal's width, which no line of the text form passes where its words allow.
constexpr int kColumns = 80;

// text cut into lines of at most `room` columns (rules/line_breaking.h).
std::vector<std::string> wrapped(const std::string& text, int room) {
    return rules::wrapped_lines(text, room);
}

// The widths of the text form's columns of figures.
struct FigureWidths {
    int total;
    int saving;
};

FigureWidths figure_widths(const std::vector<PlanSection>& sections,
                           const std::vector<PlanRow>& whole, const texts::LocaleFigures& figures) {
    FigureWidths widths{display_width(say(QT_TRANSLATE_NOOP("TelvanaCalc", "total"))),
                        display_width(say(QT_TRANSLATE_NOOP("TelvanaCalc", "saving")))};
    const auto widen = [&](const PlanRow& row) {
        widths.total = std::max(widths.total, display_width(figures.text(row.total)));
        if (row.has_saving) {
            widths.saving = std::max(widths.saving, display_width(figures.text(row.saving)));
        }
    };
    for (const PlanSection& section : sections) {
        std::for_each(section.rows.begin(), section.rows.end(), widen);
    }
    std::for_each(whole.begin(), whole.end(), widen);
    return widths;
}

// The advice first, then the carriers' rows, then the bound; the whole log's cheapest carrier
// is the advice. An empty log has the advice's sentence only.
void write_text(const std::vector<std::string>& advice, const std::vector<PlanSection>& sections,
                const PlanRow& bound, unsigned long long calls, io::OutputBuffer& buffer,
                const texts::LocaleFigures& figures) {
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
    const auto put = [&](const PlanRow& row) {
        put_figures(figures.text(row.total),
                    row.has_saving ? figures.text(row.saving) : std::string());
        put_text(row.text, true);
        if (!row.note.empty()) {
            put_text(row.note, false);
        }
    };
    for (const std::string& sentence : advice) {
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
         wrapped(say(calls == 1 ? QT_TRANSLATE_NOOP("TelvanaCalc", "%1 call. %2")
                                : QT_TRANSLATE_NOOP("TelvanaCalc", "%1 calls. %2"),
                     std::to_string(calls), say(kNoMonthlyFees)),
                 kColumns)) {
        line += piece;
        buffer.end_line();
    }
    for (const PlanSection& section : sections) {
        buffer.end_line();
        line += section.carrier;
        buffer.end_line();
        put_figures(say(QT_TRANSLATE_NOOP("TelvanaCalc", "total")),
                    say(QT_TRANSLATE_NOOP("TelvanaCalc", "saving")));
        line += say(QT_TRANSLATE_NOOP("TelvanaCalc", "plans"));
        buffer.end_line();
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    buffer.end_line();
    line += say(QT_TRANSLATE_NOOP("TelvanaCalc", "Whole log"));
    buffer.end_line();
    put(bound);
}

} // namespace

int run_plans(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
              const QLocale& locale) {
    LogReader reader(in, log_source(request));
    PlanSearch search(request.plans, request.plans_given);
    while (const std::optional<LogCall> call = reader.next()) {
        if (!search.add(call->minutes, call->u_far, call->u_zone)) {
            return fail_without_totals(reader.call_out_of_range(), err);
        }
    }
    if (reader.error()) {
        return fail_without_totals(*reader.error(), err);
    }
    const PlanReport report(search);
    const std::vector<PlanSection> sections = report.sections();
    const PlanAdvice advice = report.advice();
    const std::vector<PlanRow> whole = report.whole_log(advice);
    if (!all_finite(sections, whole)) {
        return fail_without_totals(reader.total_out_of_range(), err);
    }
    io::OutputBuffer buffer(out, request.line_buffered);
    if (request.csv) {
        write_csv(sections, whole, buffer, request.bom);
    } else {
        const texts::LocaleFigures figures(locale);
        write_text(advice_text(report, advice, search, figures), sections, whole.back(),
                   search.calls(), buffer, figures);
    }
    buffer.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
