#include "cli/cli_text.h"
#include "rules/wording.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace telvana::cli::texts {

NumberFault locale_number_fault(const QString& text, const QLocale& locale) {
    QString plain = fold_full_width(text).trimmed();
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QLatin1String("."));
    plain.replace(locale.negativeSign(), QLatin1String("-"));
    plain.replace(locale.positiveSign(), QLatin1String("+"));
    plain.replace(locale.exponential(), QLatin1String("e"), Qt::CaseInsensitive);
    const NumberFault fault = plain_number_fault(plain.toStdString());
    return fault == NumberFault::None ? NumberFault::NotANumber : fault;
}

std::optional<int> read_position(const QString& text) {
    if (text.isEmpty() || text.size() > 4) {
        return std::nullopt;
    }
    for (QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    return text.toInt();
}

std::string locale_number_fault_text(const QString& text, const QLocale& locale) {
    return number_fault_text(
        locale_number_fault(text, locale),
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "; write it as in your locale, e.g. %1"),
            write_number(1.5, locale).toStdString()));
}

LocaleFigures::LocaleFigures(const QLocale& locale)
    : locale_(locale), plain_(write_number(-1234.5, locale) == QLatin1String("-1234.5") &&
                              write_number(1e20, locale) == QLatin1String("1E+20") &&
                              write_number(-1e-5, locale) == QLatin1String("-1E-05")) {}

void LocaleFigures::append(std::string& out, double value) const {
    if (plain_) {
        append_figure(out, value);
    } else {
        out += write_number(value, locale_).toStdString();
    }
}

std::string LocaleFigures::text(double value) const {
    std::string out;
    append(out, value);
    return out;
}

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace telvana::cli::texts

namespace telvana::cli {

namespace {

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

} // namespace

int display_width(std::string_view text) {
    int width = 0;
    for (char32_t code : texts::from_utf8(text).toUcs4()) {
        width += is_wide(code) ? 2 : 1;
    }
    return width;
}

void append_right_aligned(std::string& out, std::string_view text, int width) {
    out.append(static_cast<std::size_t>(std::max(0, width - display_width(text))), ' ');
    out += text;
}

} // namespace telvana::cli
