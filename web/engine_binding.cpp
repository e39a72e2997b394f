// The page's way into the tariff engine and the number rules: everything the page shows that is
// a charge, a rule or a number read or written comes from here.

#include "engine/charge.h"
#include "engine/names.h"
#include "engine/plan.h"
#include "engine/plan_search.h"
#include "engine/steps.h"
#include "numbers/number_text.h"
#include "numbers/utf.h"
#include "page_texts.h"
#include "rules/cheapest_bounds.h"
#include "rules/log_line.h"
#include "rules/plain_text.h"
#include "rules/plans_report.h"
#include "rules/wording.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using emscripten::val;
using telvana::Charge;
using telvana::kCarriers;

// Text crosses to JavaScript as UTF-8; the number rules read and write UTF-16.
using telvana::utf16_to_utf8;
using telvana::utf8_to_utf16;

// The page's own wording of the messages that telvana-calc words for a terminal: a page user
// has no telvana-calc to run and no command line, and reads whole sentences. Each terminal text
// (the same literal as in the rules) and the text the page shows in its place; both are in the
// catalogue.
struct PageWording {
    const char* terminal;
    const char* page;
};

constexpr PageWording kPageWordings[] = {
    {"%1, line %2: %3",
     //: on the page: a bad line of a log; the file's name, the line's number, the cause
     QT_TRANSLATE_NOOP("TelvanaCalc", "Line %2 of %1 has a mistake: %3")},
    {"; no totals",
     //: on the page: after a bad line of a log
     QT_TRANSLATE_NOOP("TelvanaCalc", ". Correct the log and choose it again.")},
    {"%1: a total is out of range",
     //: on the page: the file's name
     QT_TRANSLATE_NOOP("TelvanaCalc", "A total of %1 is out of range and cannot be shown")},
    {"DISTANCE %1 is not a distance band%2: give its name as the list shows it, or its position "
     "from 0 to 6 (telvana-calc --help lists them)",
     //: on the page: the field quoted, a note on its characters
     QT_TRANSLATE_NOOP("TelvanaCalc", "the distance band %1 is not one of the page's%2; write "
                                      "its name as the page's list shows it, or its position "
                                      "from 0 to 6")},
    {"TIME %1 is not a time band%2: give its name as the list shows it, or its position from 0 "
     "to 2 (telvana-calc --help lists them)",
     //: on the page: the field quoted, a note on its characters
     QT_TRANSLATE_NOOP("TelvanaCalc", "the time band %1 is not one of the page's%2; write its "
                                      "name as the page's list shows it, or its position from 0 "
                                      "to 2")},
    {"expected 3 fields (MINUTES,DISTANCE,TIME), found %1",
     //: on the page: the number of fields found
     QT_TRANSLATE_NOOP("TelvanaCalc", "expected 3 fields (the call length, the distance band and "
                                      "the time band), found %1")},
    {"MINUTES %1 %2",
     //: on the page: the field quoted, what is wrong with it
     QT_TRANSLATE_NOOP("TelvanaCalc", "the call length %1 %2")},
    {"is not a number",
     //: on the page: of a call length
     QT_TRANSLATE_NOOP("TelvanaCalc", "does not read as a number")},
    {"is not a finite number",
     //: on the page: of a call length
     QT_TRANSLATE_NOOP("TelvanaCalc", "does not read as a finite number")},
    {"is too large for a double (beyond 1.8e308 in size)",
     //: on the page: of a call length
     QT_TRANSLATE_NOOP("TelvanaCalc", "is too large a number to work with")},
    {"is too close to 0 for a double (below 4.9e-324 in size)",
     //: on the page: of a call length
     QT_TRANSLATE_NOOP("TelvanaCalc", "is too close to 0 to work with")},
    {" written with a period",
     //: on the page: after a call length that is not a number
     QT_TRANSLATE_NOOP("TelvanaCalc", "; write it in digits, with a period as the decimal point")},
    {" (fields are separated by commas or tabs, not by semicolons)",
     //: on the page: after a call length that is not a number
     QT_TRANSLATE_NOOP("TelvanaCalc",
                       "; separate the fields by commas or tabs, not by semicolons")},
    {" (%1 is in no band name)",
     //: on the page: a character's code point (U+30FC)
     QT_TRANSLATE_NOOP("TelvanaCalc", " (the character %1 is in no band's name)")},
    {" (%1 and %2 are in no band name)",
     //: on the page: code points (U+30FC, U+2015)
     QT_TRANSLATE_NOOP("TelvanaCalc", " (the characters %1 and %2 are in no band's name)")},
    {" (%1 and more are in no band name)",
     //: on the page: code points (U+30FC, U+2015)
     QT_TRANSLATE_NOOP("TelvanaCalc", " (the characters %1 and more are in no band's name)")},
    {"longer than %1 bytes",
     //: on the page: of a log's line
     QT_TRANSLATE_NOOP("TelvanaCalc", "the line is longer than %1 bytes")},
    {"a charge is out of range (too many minutes)",
     //: on the page: of a log's line
     QT_TRANSLATE_NOOP("TelvanaCalc", "the call is too long for its charge to be worked out")},
};

// telvana-calc's message texts in Japanese, from its catalogue (page_texts.py), in the page's
// wording where it has one of its own; a text the catalogue does not translate as written.
std::string japanese(const char* source) {
    for (const PageWording& wording : kPageWordings) {
        if (std::strcmp(wording.terminal, source) == 0) {
            source = wording.page;
            break;
        }
    }
    const auto& texts = telvana::web::kPageTexts;
    const auto found = std::lower_bound(texts.begin(), texts.end(), source,
                                        [](const telvana::web::PageText& entry, const char* key) {
                                            return std::strcmp(entry.source, key) < 0;
                                        });
    return found != texts.end() && std::strcmp(found->source, source) == 0 ? found->text : source;
}

// The browser locale's symbols, set once by the page from Intl.
telvana::NumberSymbols symbols;

void set_symbols(const std::string& decimal_point, const std::string& group_separator,
                 const std::string& minus_sign, const std::string& plus_sign,
                 const std::string& exponential, int zero_digit, int group_least, int group_higher,
                 int group_minimum) {
    symbols.decimal_point = utf8_to_utf16(decimal_point);
    symbols.group_separator = utf8_to_utf16(group_separator);
    symbols.minus_sign = utf8_to_utf16(minus_sign);
    symbols.plus_sign = utf8_to_utf16(plus_sign);
    symbols.exponential = utf8_to_utf16(exponential);
    symbols.zero_digit = static_cast<char16_t>(zero_digit);
    symbols.group_least = group_least;
    symbols.group_higher = group_higher;
    symbols.group_minimum = group_minimum;
}

// A figure as the main window writes it.
std::string figure(double value) {
    return utf16_to_utf8(telvana::write_number(value, 15, symbols));
}

// The six charges with the chosen plans; empty when one is not finite.
std::optional<Charge> charges(double minutes, int far, int zone) {
    const Charge charge = telvana::charge_calc(minutes, static_cast<std::int16_t>(far),
                                               static_cast<std::int16_t>(zone));
    for (const double yen : charge) {
        if (!std::isfinite(yen)) {
            return std::nullopt;
        }
    }
    return charge;
}

unsigned cheapest_of(const Charge& charge) {
    double lowest = charge[0];
    for (const double yen : charge) {
        lowest = yen < lowest ? yen : lowest;
    }
    unsigned bits = 0;
    for (int comp = 0; comp < kCarriers; ++comp) {
        if (charge[static_cast<std::size_t>(comp)] == lowest) {
            bits |= 1u << comp;
        }
    }
    return bits;
}

// 計算: the minutes read as the main window reads them. status "ok", "unreadable" (the box
// holds no number) or "overflow" (a charge out of range).
val calculate(const std::string& minutes_text, int far, int zone) {
    val out = val::object();
    const std::optional<double> minutes =
        telvana::read_number(utf8_to_utf16(minutes_text), symbols);
    if (!minutes) {
        out.set("status", std::string("unreadable"));
        return out;
    }
    const std::optional<Charge> charge = charges(*minutes, far, zone);
    if (!charge) {
        out.set("status", std::string("overflow"));
        return out;
    }
    val figures = val::array();
    val values = val::array();
    for (const double yen : *charge) {
        figures.call<void>("push", figure(yen));
        values.call<void>("push", yen);
    }
    out.set("status", std::string("ok"));
    out.set("minutes", *minutes);
    out.set("figures", figures);
    out.set("values", values);
    out.set("cheapest", cheapest_of(*charge));
    // Carriers from the cheapest up, equal charges in comp order, as the window announces them.
    std::array<int, kCarriers> order{};
    for (int comp = 0; comp < kCarriers; ++comp) {
        order[static_cast<std::size_t>(comp)] = comp;
    }
    std::stable_sort(order.begin(), order.end(), [&charge](int a, int b) {
        return (*charge)[static_cast<std::size_t>(a)] < (*charge)[static_cast<std::size_t>(b)];
    });
    val ranked = val::array();
    for (const int comp : order) {
        ranked.call<void>("push", comp);
    }
    out.set("order", ranked);
    return out;
}

// Reads a number typed in the page (the chart's span) by the same rules; null when none.
val read_number(const std::string& text) {
    const std::optional<double> value = telvana::read_number(utf8_to_utf16(text), symbols);
    return value ? val(*value) : val::null();
}

std::string write_number(double value) { return figure(value); }

template <typename List> val names(const List& list) {
    val out = val::array();
    for (const char* name : list) {
        out.call<void>("push", std::string(name));
    }
    return out;
}

// The bands, the carriers and the options dialog's groups, each with its choices in the
// dialog's order (なし, code 0, first).
val tables() {
    val out = val::object();
    out.set("far", names(telvana::far_band_names));
    out.set("zone", names(telvana::zone_band_names));
    out.set("carriers", names(telvana::carrier_labels));
    val groups = val::array();
    for (int slot = 0; slot < telvana::kPlanSlots; ++slot) {
        val group = val::object();
        group.set("slot", slot);
        group.set("name", std::string(telvana::plan_group_names[static_cast<std::size_t>(slot)]));
        val choices = val::array();
        for (const double code : telvana::slot_codes(slot)) {
            val choice = val::object();
            choice.set("code", code);
            std::string name = "なし";
            for (const telvana::PlanEntry& entry : telvana::plan_catalog) {
                if (entry.slot == slot && entry.code == code) {
                    name = entry.name;
                }
            }
            choice.set("name", name);
            choices.call<void>("push", choice);
        }
        group.set("choices", choices);
        groups.call<void>("push", group);
    }
    out.set("groups", groups);
    return out;
}

val record() {
    val out = val::array();
    for (const double code : telvana::plan_opt) {
        out.call<void>("push", code);
    }
    return out;
}

// A choice in the plan groups, as the options dialog makes it; the record afterwards.
val choose_plan(int slot, double code) {
    if (telvana::plan_code_valid(slot, code)) {
        telvana::choose_plan(telvana::plan_opt, slot, code);
    }
    return record();
}

// The step lines of the six charges from `from` to `to` minutes with the chosen plans, and the
// runs of whole seconds with the same cheapest carriers, as telvana-calc --cheapest gives them:
// a row's `over` is the text of the row before's `upTo`, its `start` where its strip piece begins
// (minutes). Null when the span is out of reach or a charge out of range; no runs when no whole
// second lies in the span.
val steps(int far, int zone, double from, double to) {
    if (!(to > from) || !(to - from <= telvana::kStepSpanMax) ||
        !(std::fabs(from) <= telvana::kStepMinutesMax &&
          std::fabs(to) <= telvana::kStepMinutesMax)) {
        return val::null();
    }
    const telvana::ChargeAt charge_at = [far, zone](double minutes) {
        return charges(minutes, far, zone);
    };
    const std::optional<telvana::StepLines> lines = telvana::find_steps(from, to, charge_at);
    const std::optional<std::vector<telvana::CheapestInterval>> runs =
        lines ? telvana::cheapest_seconds(from, to, charge_at) : std::nullopt;
    if (!runs) {
        return val::null();
    }
    val out = val::object();
    val carriers = val::array();
    for (const auto& line : *lines) {
        val steps = val::array();
        for (const telvana::Step& step : line) {
            val at = val::array();
            at.call<void>("push", step.from);
            at.call<void>("push", step.charge);
            at.call<void>("push", figure(step.charge));
            steps.call<void>("push", at);
        }
        carriers.call<void>("push", steps);
    }
    out.set("lines", carriers);
    using telvana::cli::bound_seconds_text;
    constexpr telvana::CallLengths kSeconds = telvana::CallLengths::WholeSeconds;
    val intervals = val::array();
    std::string bound = utf16_to_utf8(bound_seconds_text(*runs, kSeconds, 0, symbols));
    for (std::size_t i = 0; i < runs->size(); ++i) {
        const telvana::CheapestInterval& run = (*runs)[i];
        val row = val::object();
        row.set("first", run.first);
        row.set("last", run.last);
        row.set("start", std::max(from, telvana::cli::bound_minutes(*runs, kSeconds, i)));
        row.set("carriers", run.carriers);
        row.set("low", run.low);
        row.set("high", run.high);
        row.set("lowText", figure(run.low));
        row.set("highText", figure(run.high));
        row.set("over", bound);
        const std::string over = bound;
        bound = utf16_to_utf8(bound_seconds_text(*runs, kSeconds, i + 1, symbols));
        row.set("upTo", bound);
        row.set("seconds", over + "超～" + bound);
        intervals.call<void>("push", row);
    }
    out.set("intervals", intervals);
    return out;
}

val report_row(const telvana::cli::PlanRow& row) {
    val out = val::object();
    out.set("carrier", row.carrier);
    out.set("kind", row.kind);
    out.set("plans", row.plans);
    out.set("condition", row.condition);
    out.set("total", figure(row.total));
    out.set("saving", row.has_saving ? figure(row.saving) : std::string());
    return out;
}

// A month of calls as telvana-calc --log FILE --plans reads and reports it: text is the file
// decoded by the browser, source its name. {calls, sections: [{carrier, rows}], whole} or
// {error}, the message naming the line as telvana-calc does.
// The calls of a log's text added to search, line by line by telvana-calc's line rules; the
// message naming the first bad line, or nothing when every line was read.
std::optional<std::string> add_log_calls(const std::string& text, const std::string& source,
                                         telvana::PlanSearch& search) {
    using namespace telvana::cli;
    bool first = true;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        const auto at_line = [&](const std::string& cause) {
            return say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1, line %2: %3"), source,
                       std::to_string(number), cause);
        };
        if (line.size() > kMaxLineBytes) {
            return at_line(say(QT_TRANSLATE_NOOP("TelvanaCalc", "longer than %1 bytes"),
                               std::to_string(kMaxLineBytes)));
        }
        const std::variant<SkipLine, LogCall, Error> parsed = parse_log_line(line, first);
        first = first && blank_or_comment(line);
        if (const Error* error = std::get_if<Error>(&parsed)) {
            return at_line(error->message);
        }
        if (const LogCall* call = std::get_if<LogCall>(&parsed)) {
            if (!search.add(call->minutes, call->u_far, call->u_zone)) {
                return at_line(say(QT_TRANSLATE_NOOP(
                    "TelvanaCalc", "a charge is out of range (too many minutes)")));
            }
        }
    }
    return std::nullopt;
}

bool row_finite(const telvana::cli::PlanRow& row) {
    return std::isfinite(row.total) && (!row.has_saving || std::isfinite(row.saving));
}

// Whether every total and saving of the report is a finite figure.
bool report_finite(const std::vector<telvana::cli::PlanSection>& sections,
                   const std::vector<telvana::cli::PlanRow>& whole) {
    for (const telvana::cli::PlanSection& section : sections) {
        if (!std::all_of(section.rows.begin(), section.rows.end(), row_finite)) {
            return false;
        }
    }
    return std::all_of(whole.begin(), whole.end(), row_finite);
}

val report_rows(const std::vector<telvana::cli::PlanRow>& rows) {
    val shown = val::array();
    for (const telvana::cli::PlanRow& row : rows) {
        shown.call<void>("push", report_row(row));
    }
    return shown;
}

val log_plans(const std::string& text, const std::string& source_name) {
    using namespace telvana::cli;
    const std::string source = texts::quote(source_name);
    val out = val::object();
    const auto fail = [&](const std::string& message) {
        out.set("error", message + say(QT_TRANSLATE_NOOP("TelvanaCalc", "; no totals")));
        return out;
    };
    telvana::PlanSearch search(telvana::PlanRecord{}, {});
    if (const std::optional<std::string> bad = add_log_calls(text, source, search)) {
        return fail(*bad);
    }
    const PlanReport report(search);
    const std::vector<PlanSection> sections = report.sections();
    const std::vector<PlanRow> whole = report.whole_log(report.advice());
    if (!report_finite(sections, whole)) {
        return fail(say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1: a total is out of range"), source));
    }
    val shown = val::array();
    for (const PlanSection& section : sections) {
        val part = val::object();
        part.set("carrier", section.carrier);
        part.set("rows", report_rows(section.rows));
        shown.call<void>("push", part);
    }
    out.set("calls", static_cast<double>(search.calls()));
    out.set("sections", shown);
    out.set("whole", report_rows(whole));
    return out;
}

} // namespace

EMSCRIPTEN_BINDINGS(telvana) {
    // The page is Japanese: telvana-calc's messages in its Japanese.
    telvana::cli::set_translator(&japanese);
    emscripten::function("logPlans", &log_plans);
    emscripten::function("setSymbols", &set_symbols);
    emscripten::function("calculate", &calculate);
    emscripten::function("readNumber", &read_number);
    emscripten::function("writeNumber", &write_number);
    emscripten::function("tables", &tables);
    emscripten::function("record", &record);
    emscripten::function("choosePlan", &choose_plan);
    emscripten::function("steps", &steps);
}
