#include "cli/calc_cli.h"
#include "cli/cli_text.h"

#include "engine/names.h"
#include "engine/tariff.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace telvana::cli {

namespace {

constexpr std::size_t kRows = kCarriers;

// East Asian Wide and Fullwidth ranges, enough for Japanese, Chinese and Korean text.
bool is_wide(char32_t code) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kWide[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
    };
    return std::any_of(std::begin(kWide), std::end(kWide),
                       [code](const Range& r) { return code >= r.first && code <= r.last; });
}

int width_of(const QString& text) {
    int width = 0;
    for (char32_t code : text.toUcs4()) {
        width += is_wide(code) ? 2 : 1;
    }
    return width;
}

} // namespace

int display_width(std::string_view text) { return width_of(detail::from_utf8(text)); }

std::optional<Charge> calculate(double minutes, std::int16_t u_far, std::int16_t u_zone,
                                const PlanRecord& plans) {
    plan_opt = plans;
    const Charge charge = charge_calc(minutes, u_far, u_zone);
    const bool finite = std::all_of(charge.begin(), charge.end(),
                                    [](double figure) { return std::isfinite(figure); });
    if (!finite) {
        return std::nullopt;
    }
    return charge;
}

std::string format_charges(const Charge& charge, const QLocale& locale) {
    QString labels[kRows];
    QString figures[kRows];
    int label_width = 0;
    int figure_width = 0;
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        labels[comp] = QString::fromUtf8(carrier_labels[comp]).trimmed();
        figures[comp] = write_number(charge[comp], locale);
        label_width = std::max(label_width, width_of(labels[comp]));
        figure_width = std::max(figure_width, width_of(figures[comp]));
    }
    // Labels to the left, figures to the right, two columns between.
    QString out;
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        const int pad =
            label_width - width_of(labels[comp]) + 2 + figure_width - width_of(figures[comp]);
        out += labels[comp] + QString(pad, QLatin1Char(' ')) + figures[comp] + QLatin1Char('\n');
    }
    return out.toStdString();
}

std::string format_batch_result(const Charge& charge) {
    std::string out;
    for (std::size_t comp = 0; comp < kRows; ++comp) {
        if (comp > 0) {
            out += ' ';
        }
        out += detail::shortest_text(charge[comp]);
    }
    return out;
}

} // namespace telvana::cli
