#include "cli/choices.h"

#include "cli/cli_text.h"
#include "cli/translate.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "platform/numtext.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace telvana::cli {

using texts::from_utf8;
using texts::read_position;
using texts::shortest_text;

namespace {

Error usage(std::string message) { return Error{kExitUsage, std::move(message)}; }

std::string quoted(std::string_view text) { return texts::quote(text); }

std::string without_last_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

template <std::size_t N> std::string band_lines(const std::array<const char*, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) {
        out += "  " + std::to_string(i) + " " + names[i] + "\n";
    }
    return out;
}

// unknown: the refusal, its %1 the quoted text and %2 the list of the bands.
template <std::size_t N>
Outcome<std::int16_t> find_band(std::string_view text, const std::array<const char*, N>& names,
                                const QString& unknown) {
    const QString given = fold_full_width(from_utf8(text));
    for (std::size_t i = 0; i < N; ++i) {
        if (fold_full_width(QString::fromUtf8(names[i])) == given) {
            return static_cast<std::int16_t>(i);
        }
    }
    if (const std::optional<int> position = read_position(given)) {
        if (*position < static_cast<int>(N)) {
            return static_cast<std::int16_t>(*position);
        }
    }
    return usage(say(unknown, quoted(text), without_last_newline(band_lines(names))));
}

Outcome<PlanChoice> find_plan_by_code(std::string_view text, const QString& slot_text,
                                      const QString& code_text) {
    const std::optional<int> slot = read_position(slot_text);
    if (!slot || *slot >= kPlanSlots) {
        return usage(say(TelvanaCalc::tr("plan %1: SLOT must be 0 to %2; the plans are:\n%3"),
                         quoted(text), std::to_string(kPlanSlots - 1),
                         without_last_newline(texts::plan_lines())));
    }
    const std::optional<double> code = texts::read_plain_number(code_text.toStdString());
    if (!code || !plan_code_valid(*slot, *code)) {
        const std::size_t index = static_cast<std::size_t>(*slot);
        return usage(say(TelvanaCalc::tr("plan %1: slot %2 (%3) holds none but these codes:\n%4"),
                         quoted(text), std::to_string(*slot), plan_group_names[index],
                         without_last_newline(texts::plan_lines(*slot))));
    }
    return PlanChoice{*slot, *code == 0 ? 0.0 : *code}; // never -0
}

} // namespace

Outcome<std::int16_t> find_far_band(std::string_view text) {
    return find_band(
        text, far_band_names,
        TelvanaCalc::tr("unknown distance band %1; give one of these names or its position:\n%2"));
}

Outcome<std::int16_t> find_zone_band(std::string_view text) {
    return find_band(
        text, zone_band_names,
        TelvanaCalc::tr("unknown time band %1; give one of these names or its position:\n%2"));
}

Outcome<PlanChoice> find_plan(std::string_view text) {
    const QString given = fold_full_width(from_utf8(text));
    const qsizetype equals = given.indexOf(QLatin1Char('='));
    if (equals >= 0) {
        return find_plan_by_code(text, given.left(equals), given.mid(equals + 1));
    }
    std::vector<const PlanEntry*> matches;
    for (const PlanEntry& entry : plan_catalog) {
        if (fold_full_width(QString::fromUtf8(entry.name)) == given) {
            matches.push_back(&entry);
        }
    }
    if (matches.size() == 1) {
        return PlanChoice{matches.front()->slot, matches.front()->code};
    }
    if (matches.empty()) {
        return usage(
            say(TelvanaCalc::tr("unknown plan %1; give one of these names, or SLOT=CODE:\n%2"),
                quoted(text), without_last_newline(texts::plan_lines())));
    }
    std::string message = say(
        TelvanaCalc::tr("plan %1 is in more than one slot; say which as SLOT=CODE:"), quoted(text));
    for (const PlanEntry* entry : matches) {
        message += "\n  " + std::to_string(entry->slot) + "=" + shortest_text(entry->code) + " (" +
                   plan_group_names[static_cast<std::size_t>(entry->slot)] + ")";
    }
    return usage(std::move(message));
}

std::string far_band_lines() { return band_lines(far_band_names); }

std::string zone_band_lines() { return band_lines(zone_band_names); }

} // namespace telvana::cli
