#include "cli/cli_text.h"

#include "engine/plan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace telvana::cli::detail {

std::optional<double> read_plain_number(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string shortest_text(double value) {
    // Enough for the longest shortest form, "-2.2250738585072014e-308".
    char buffer[std::numeric_limits<double>::max_digits10 + 16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string shown_text(std::string_view text) {
    constexpr qsizetype kLongest = 80;
    const QString given = from_utf8(text);
    QString shown;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (characters == kLongest) {
            shown += QChar(0x2026);
            break;
        }
        const QChar ch = given[i];
        if (ch == QLatin1Char('\n')) {
            shown += QLatin1String("\\n");
        } else if (ch == QLatin1Char('\t')) {
            shown += QLatin1String("\\t");
        } else if (ch.unicode() < 0x20 || ch.unicode() == 0x7f ||
                   (ch.unicode() >= 0x80 && ch.unicode() < 0xa0)) {
            shown += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += ch;
            if (ch.isHighSurrogate() && i + 1 < given.size()) {
                shown += given[++i];
            }
        }
        ++characters;
    }
    return shown.toStdString();
}

namespace {

void append_plan_line(std::string& out, int slot, double code, const char* name) {
    std::string key = std::to_string(slot) + "=" + shortest_text(code);
    key.resize(8, ' '); // the longest key is "4=12.5"
    out += "  " + key + name + " (" + plan_group_names[static_cast<std::size_t>(slot)] + ")\n";
}

} // namespace

std::string plan_lines(int slot) {
    std::string out;
    if (slot >= 0 && slot < kPlanSlots) {
        append_plan_line(out, slot, 0, "なし");
    }
    for (const PlanEntry& entry : plan_catalog) {
        if (slot < 0 || entry.slot == slot) {
            append_plan_line(out, entry.slot, entry.code, entry.name);
        }
    }
    return out;
}

} // namespace telvana::cli::detail
