#include "cli/choices.h"

#include "cli/cli_text.h"
#include "rules/wording.h"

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

Outcome<PlanChoice> find_plan_by_code(std::string_view text, const QString& slot_text,
                                      const QString& code_text) {
    const std::optional<int> slot = read_position(slot_text);
    if (!slot || *slot >= kPlanSlots) {
        return usage_error(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "plan %1: SLOT must be 0 to %2; the plans are:\n%3"),
            texts::quote(text), std::to_string(kPlanSlots - 1),
            texts::without_last_newline(texts::plan_lines())));
    }
    const std::optional<double> code = texts::read_plain_number(code_text.toStdString());
    if (!code || !plan_code_valid(*slot, *code)) {
        const std::size_t index = static_cast<std::size_t>(*slot);
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                  "plan %1: slot %2 (%3) holds none but these codes:\n%4"),
                texts::quote(text), std::to_string(*slot), plan_group_names[index],
                texts::without_last_newline(texts::plan_lines(*slot))));
    }
    return PlanChoice{*slot, *code == 0 ? 0.0 : *code}; // never -0
}

} // namespace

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
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                  "unknown plan %1; give one of these names, or SLOT=CODE:\n%2"),
                texts::quote(text), texts::without_last_newline(texts::plan_lines())));
    }
    std::string message =
        say(QT_TRANSLATE_NOOP("TelvanaCalc",
                              "plan %1 is in more than one slot; say which as SLOT=CODE:"),
            texts::quote(text));
    for (const PlanEntry* entry : matches) {
        message += "\n  " + std::to_string(entry->slot) + "=" + shortest_text(entry->code) + " (" +
                   plan_group_names[static_cast<std::size_t>(entry->slot)] + ")";
    }
    return usage_error(std::move(message));
}

} // namespace telvana::cli
