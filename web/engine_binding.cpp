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
#include "rules/call_result.h"
#include "rules/charges.h"
#include "rules/cheapest_bounds.h"
#include "rules/figures.h"
#include "rules/log_plans.h"
#include "rules/log_reading.h"
#include "rules/names_text.h"
#include "rules/plain_text.h"
#include "rules/plans_report.h"
#include "rules/quoting.h"
#include "rules/wording.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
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

// telvana-calc's message texts in Japanese, from its catalogue (page_texts.py); a text it does
// not translate as written.
std::string japanese(const char* source) {
    const auto& texts = telvana::web::kPageTexts;
    const auto found = std::lower_bound(texts.begin(), texts.end(), source,
                                        [](const telvana::web::PageText& entry, const char* key) {
                                            return std::strcmp(entry.source, key) < 0;
                                        });
    return found != texts.end() && std::strcmp(found->source, source) == 0 ? found->text : source;
}

// The browser locale's symbols, set once by the page from Intl, and its figures.
telvana::NumberSymbols symbols;
telvana::rules::Figures figures;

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
    figures = telvana::rules::Figures(symbols);
}

// A figure as the main window writes it.
std::string figure(double value) { return figures.text(value); }

// The six charges with the chosen plans; empty when one is not finite.
std::optional<Charge> charges(double minutes, int far, int zone) {
    return telvana::rules::finite_charges(minutes, static_cast<std::int16_t>(far),
                                          static_cast<std::int16_t>(zone));
}

// 計算: the minutes read as the main window reads them, and one call's result as the window
// gives it. status "ok", "unreadable" (the box holds no number) or "overflow" (a charge out of
// range); the minutes read unless unreadable; with "ok": figures and values by comp, cheapest (bits
// 1 << comp), order (comp from the cheapest up, equal charges in comp order) and announcement, the
// text a screen reader is told ("最安 0081 東京電話 10円。NTT 20円、…"), as the window's.
val calculate(const std::string& minutes_text, int far, int zone) {
    val out = val::object();
    const std::optional<double> minutes =
        telvana::read_number(utf8_to_utf16(minutes_text), symbols);
    if (!minutes) {
        out.set("status", std::string("unreadable"));
        return out;
    }
    out.set("minutes", *minutes);
    const std::optional<telvana::rules::CallResult> result = telvana::rules::call_result(
        *minutes, static_cast<std::int16_t>(far), static_cast<std::int16_t>(zone));
    if (!result) {
        out.set("status", std::string("overflow"));
        return out;
    }
    std::array<std::string, kCarriers> names;
    std::array<std::string, kCarriers> texts;
    val shown = val::array();
    val values = val::array();
    for (int comp = 0; comp < kCarriers; ++comp) {
        const auto at = static_cast<std::size_t>(comp);
        names[at] = telvana::rules::carrier_name(at);
        texts[at] = figure(result->charges[at]);
        shown.call<void>("push", texts[at]);
        values.call<void>("push", result->charges[at]);
    }
    out.set("status", std::string("ok"));
    out.set("figures", shown);
    out.set("values", values);
    out.set("cheapest", result->cheapest);
    val ranked = val::array();
    for (const int comp : result->order) {
        ranked.call<void>("push", comp);
    }
    out.set("order", ranked);
    out.set("announcement", telvana::rules::announcement(*result, names, texts));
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

// Whether the chart can be drawn over `from` to `to` minutes.
bool span_in_reach(double from, double to) {
    return to > from && to - from <= telvana::kStepSpanMax &&
           std::fabs(from) <= telvana::kStepMinutesMax && std::fabs(to) <= telvana::kStepMinutesMax;
}

telvana::ChargeAt charge_at(int far, int zone) {
    return [far, zone](double minutes) { return charges(minutes, far, zone); };
}

// The step lines of the six charges from `from` to `to` minutes with the chosen plans: per
// carrier its steps [from, charge, figure]. Null when the span is out of reach or a charge out
// of range.
val step_lines(int far, int zone, double from, double to) {
    const std::optional<telvana::StepLines> lines =
        span_in_reach(from, to) ? telvana::find_steps(from, to, charge_at(far, zone))
                                : std::nullopt;
    if (!lines) {
        return val::null();
    }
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
    return carriers;
}

// The runs of whole seconds from `from` to `to` minutes with the same cheapest carriers, as
// telvana-calc --cheapest gives them: a row's `over` is the text of the row before's `upTo`, its
// `start` where its strip piece begins (minutes). Null when the span is out of reach or a charge
// out of range; no runs when no whole second lies in the span.
val cheapest_runs(int far, int zone, double from, double to) {
    const std::optional<std::vector<telvana::CheapestInterval>> runs =
        span_in_reach(from, to) ? telvana::cheapest_seconds(from, to, charge_at(far, zone))
                                : std::nullopt;
    if (!runs) {
        return val::null();
    }
    using telvana::rules::bound_seconds_text;
    constexpr telvana::CallLengths kSeconds = telvana::CallLengths::WholeSeconds;
    val intervals = val::array();
    std::string bound = utf16_to_utf8(bound_seconds_text(*runs, kSeconds, 0, symbols));
    for (std::size_t i = 0; i < runs->size(); ++i) {
        const telvana::CheapestInterval& run = (*runs)[i];
        val row = val::object();
        row.set("first", run.first);
        row.set("last", run.last);
        row.set("start", std::max(from, telvana::rules::bound_minutes(*runs, kSeconds, i)));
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
    return intervals;
}

// Both: {lines, intervals}, or null when either is.
val steps(int far, int zone, double from, double to) {
    val lines = step_lines(far, zone, from, to);
    val intervals = lines.isNull() ? val::null() : cheapest_runs(far, zone, from, to);
    if (intervals.isNull()) {
        return val::null();
    }
    val out = val::object();
    out.set("lines", lines);
    out.set("intervals", intervals);
    return out;
}

val report_row(const telvana::rules::PlanRow& row) {
    val out = val::object();
    out.set("carrier", row.carrier);
    out.set("kind", row.kind);
    out.set("plans", row.plans);
    out.set("condition", row.condition);
    out.set("total", figure(row.total));
    out.set("saving", row.has_saving ? figure(row.saving) : std::string());
    out.set("text", row.text);
    out.set("note", row.note);
    return out;
}

val report_rows(const std::vector<telvana::rules::PlanRow>& rows) {
    val shown = val::array();
    for (const telvana::rules::PlanRow& row : rows) {
        shown.call<void>("push", report_row(row));
    }
    return shown;
}

// Shift_JIS (code page 932) by the browser's TextDecoder, the one part of a log's rules that the
// page's engine leaves to the browser (docs/web.md). Not fatal: a bad byte becomes U+FFFD, which
// no Shift_JIS character decodes to, so that it tells the bytes are not Shift_JIS without an
// exception crossing into the engine.
class BrowserCp932 : public telvana::rules::Cp932 {
public:
    BrowserCp932() {
        const val decoder_class = val::global("TextDecoder");
        if (decoder_class.as<bool>()) {
            decoder_ = decoder_class.new_(std::string("shift_jis"));
        }
    }

    bool available() const override { return decoder_.as<bool>(); }

    bool decode(std::string_view line, std::string& utf8) override {
        if (!available()) {
            return false;
        }
        const val bytes = val::global("Uint8Array")
                              .new_(emscripten::typed_memory_view(
                                  line.size(), reinterpret_cast<const unsigned char*>(line.data())))
                              .call<val>("slice");
        utf8 = decoder_.call<std::string>("decode", bytes);
        return utf8.find("\xEF\xBF\xBD") == std::string::npos;
    }

private:
    val decoder_ = val::null();
};

// The log being read by plansBegin / plansFeedBytes / plansFeedText / plansFinish; made at the
// first log, once the page runs (no JavaScript value is made before).
struct PlansSession {
    std::unique_ptr<BrowserCp932> cp932;
    std::unique_ptr<telvana::rules::LogPlans> plans;
};
PlansSession session;

// Begins reading a month of calls as telvana-calc --log FILE --plans does (every plan group
// searched, none held); name is the file's name, which messages quote. A log begun before is
// dropped.
void plans_begin(const std::string& name) {
    if (!session.cp932) {
        session.cp932 = std::make_unique<BrowserCp932>();
    }
    session.plans = std::make_unique<telvana::rules::LogPlans>(
        telvana::rules::texts::quote(name), telvana::PlanRecord{},
        std::array<bool, telvana::kPlanSlots>{}, session.cp932.get());
}

// The next piece of the file's bytes (a Uint8Array, any size; the engine decodes them as
// telvana-calc does, with the browser's TextDecoder for Shift_JIS); false once the log is
// refused, when nothing more need be fed (plansFinish gives the message).
bool plans_feed_bytes(const val& bytes) {
    if (!session.plans) {
        return false;
    }
    const std::vector<std::uint8_t> piece =
        emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
    return session.plans->reading().feed(
        std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()));
}

// The next piece of a log the page decoded itself (a string); not mixed with plansFeedBytes.
bool plans_feed_text(const std::string& text) {
    return session.plans && session.plans->reading().feed_text(text);
}

// The end of the log: the report, as LANG=ja_JP.UTF-8 telvana-calc --log FILE --plans gives it,
// figures with the browser's decimal point: {calls, opening: [sentence, …] (what to choose, the
// ties, the year discounts), note ("N件の通話です。…"; shown only with calls), sections:
// [{carrier, rows}], whole: [rows]}, each row {carrier, kind, plans, condition, total,
// saving, text, note} (text and note: the text form's description and the line under it); or
// {error}, the message naming the line as telvana-calc does.
val plans_finish() {
    val out = val::object();
    if (!session.plans) {
        out.set("error", std::string("no log begun"));
        return out;
    }
    const telvana::rules::Outcome<telvana::rules::PlansReport> outcome =
        session.plans->finish(figures);
    session.plans.reset();
    if (const telvana::rules::Error* error = std::get_if<telvana::rules::Error>(&outcome)) {
        out.set("error", telvana::rules::log_refusal_text(*error));
        return out;
    }
    const telvana::rules::PlansReport& report = std::get<telvana::rules::PlansReport>(outcome);
    val opening = val::array();
    for (const std::string& sentence : report.opening) {
        opening.call<void>("push", sentence);
    }
    val sections = val::array();
    for (const telvana::rules::PlanSection& section : report.sections) {
        val part = val::object();
        part.set("carrier", section.carrier);
        part.set("rows", report_rows(section.rows));
        sections.call<void>("push", part);
    }
    out.set("calls", static_cast<double>(report.calls));
    out.set("opening", opening);
    out.set("note", report.calls_note);
    out.set("sections", sections);
    out.set("whole", report_rows(report.whole));
    return out;
}

// A whole log the page decoded itself, at once: plansBegin, plansFeedText, plansFinish.
val log_plans(const std::string& text, const std::string& source_name) {
    plans_begin(source_name);
    plans_feed_text(text);
    return plans_finish();
}

} // namespace

EMSCRIPTEN_BINDINGS(telvana) {
    // The page is Japanese: telvana-calc's messages in its Japanese.
    telvana::rules::set_translator(&japanese);
    emscripten::function("logPlans", &log_plans);
    emscripten::function("plansBegin", &plans_begin);
    emscripten::function("plansFeedBytes", &plans_feed_bytes);
    emscripten::function("plansFeedText", &plans_feed_text);
    emscripten::function("plansFinish", &plans_finish);
    emscripten::function("setSymbols", &set_symbols);
    emscripten::function("calculate", &calculate);
    emscripten::function("readNumber", &read_number);
    emscripten::function("writeNumber", &write_number);
    emscripten::function("tables", &tables);
    emscripten::function("record", &record);
    emscripten::function("choosePlan", &choose_plan);
    emscripten::function("steps", &steps);
    emscripten::function("stepLines", &step_lines);
    emscripten::function("cheapest", &cheapest_runs);
}
