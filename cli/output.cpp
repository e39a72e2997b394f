/*
 * Runs the tariff engine for one call and turns the resulting charges into text: aligned lines for
 * people, a row of shortest numbers for batch mode, and helpers for padding, names and CSV fields.
 * calculate hands the plans to the engine through the global plan_opt. The formatters take the
 * finished Charge and share the carrier index as their order, with bit comp of a mask standing for
 * carrier comp.
 */
#include "cli/calc_cli.h"
#include "cli/cli_text.h"

#include "engine/names.h"
#include "engine/tariff.h"
#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace telvana::cli {

namespace {

constexpr std::size_t kRows = kCarriers;

// East Asian Wide and Fullwidth ranges, enough for Japanese, Chinese and Korean text.
bool is_wide(char32_t code) {
    struct Range {
        char32_t first, last;
    };
    // Both ends of a range belong to it. Half-width katakana (from U+FF61) lie outside the ranges
    // and count as one column.
    static constexpr Range kWide[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
    };
    return std::any_of(std::begin(kWide), std::end(kWide),
                       [code](const Range& r) { return code >= r.first && code <= r.last; });
}

// toUcs4 joins surrogate pairs, so a character beyond U+FFFF is counted once. "3分" is 1 + 2 = 3
// columns.
int width_of(const QString& text) {
    int width = 0;
    for (char32_t code : text.toUcs4()) {
        width += is_wide(code) ? 2 : 1;
    }
    return width;
}

} // namespace

int display_width(std::string_view text) { return width_of(detail::from_utf8(text)); }

// Pads by columns, not bytes: "市内" has 6 bytes but 4 columns, so width 6 adds two spaces. A text
// wider than width is kept whole, without padding.
void append_right_aligned(std::string& out, std::string_view text, int width) {
    out.append(static_cast<std::size_t>(std::max(0, width - display_width(text))), ' ');
    out += text;
}

std::optional<Charge> calculate(double minutes, std::int16_t u_far, std::int16_t u_zone,
                                const PlanRecord& plans) {
    // charge_calc takes no plans argument, so they have to be set before it runs. The previous
    // value of plan_opt is not restored.
    plan_opt = plans;
    const Charge charge = charge_calc(minutes, u_far, u_zone);
    // One infinite or NaN figure discards the whole result, so later comparisons work on finite
    // numbers.
    const bool finite = std::all_of(charge.begin(), charge.end(),
                                    [](double figure) { return std::isfinite(figure); });
    if (!finite) {
        return std::nullopt;
    }
    return charge;
}

// Compares exactly, so a tie needs equal doubles. If carriers 1 and 2 share the lowest charge, the
// result is 2 + 4 = 6.
unsigned cheapest_carriers(const Charge& charge) {
    const double lowest = *std::min_element(charge.begin(), charge.end());
    unsigned carriers = 0;
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        if (charge[comp] == lowest) {
            carriers |= 1u << comp;
        }
    }
    return carriers;
}

std::string carrier_name(std::size_t comp) {
    return QString::fromUtf8(carrier_labels[comp]).trimmed().toStdString();
}

std::string cheapest_names(const Charge& charge) {
    // Built at the first call and kept, so the labels are not converted again for each charge.
    static const std::array<std::string, kRows> names = [] {
        std::array<std::string, kRows> all;
        for (std::size_t comp = 0; comp < kRows; ++comp) {
            all[comp] = carrier_name(comp);
        }
        return all;
    }();
    const unsigned carriers = cheapest_carriers(charge);
    std::string out;
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        if ((carriers & (1u << comp)) != 0) {
            out += (out.empty() ? "" : " / ") + names[comp];
        }
    }
    return out;
}

std::string format_charges(const Charge& charge, const QLocale& locale) {
    QString labels[kRows];
    QString figures[kRows];
    int label_width = 0;
    int figure_width = 0;
    // The widths have to be known for all rows before the first line can be written.
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        labels[comp] = QString::fromUtf8(carrier_labels[comp]).trimmed();
        figures[comp] = write_number(charge[comp], locale);
        label_width = std::max(label_width, width_of(labels[comp]));
        figure_width = std::max(figure_width, width_of(figures[comp]));
    }
    const unsigned cheapest = cheapest_carriers(charge);
    // Labels to the left, figures to the right, two columns between; then the mark.
    QString out;
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        // With columns 8 and 5 wide, a label of 6 and a figure of 4 get 8 - 6 + 2 + 5 - 4 = 5
        // spaces.
        const int pad =
            label_width - width_of(labels[comp]) + 2 + figure_width - width_of(figures[comp]);
        out += labels[comp] + QString(pad, QLatin1Char(' ')) + figures[comp];
        if ((cheapest & (1u << comp)) != 0) {
            out += QLatin1String("  ") + QString::fromUtf8(kCheapestMark);
        }
        out += QLatin1Char('\n');
    }
    return out.toStdString();
}

// Quotes only where a comma, quote or line end demands it, and doubles inner quotes: a"b becomes
// "a""b".
std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char ch : text) {
        out += ch;
        if (ch == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string format_batch_result(const Charge& charge) {
    std::string out;
    append_batch_result(out, charge);
    return out;
}

// Adds to out without a line end, which is left to the caller.
void append_batch_result(std::string& out, const Charge& charge) {
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        if (comp > 0) {
            out += ' ';
        }
        detail::append_shortest(out, charge[comp]);
    }
}

} // namespace telvana::cli
