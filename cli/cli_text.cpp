/*
 * Reads numbers typed in a locale, finds why a text is no number, and helps to word errors and
 * align columns. A reader gives an empty optional on failure; the caller then asks the fault
 * functions, which bring the text to a plain form and judge it again.
 */
#include "cli/cli_text.h"
#include "rules/line_breaking.h"
#include "rules/wording.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace telvana::cli::texts {

NumberFault locale_number_fault(const QString& text, const QLocale& locale) {
    QString plain = fold_full_width(text).trimmed();
    // Grouping goes before the decimal point is replaced: where "1.234,5" is the locale's form, it
    // becomes "1234,5", then "1234.5". The other order would remove the new period as well.
    plain.remove(locale.groupSeparator());
    plain.replace(locale.decimalPoint(), QLatin1String("."));
    plain.replace(locale.negativeSign(), QLatin1String("-"));
    plain.replace(locale.positiveSign(), QLatin1String("+"));
    plain.replace(locale.exponential(), QLatin1String("e"), Qt::CaseInsensitive);
    const NumberFault fault = plain_number_fault(plain.toStdString());
    // The locale has already refused the text, so a faultless plain form still counts as not a
    // number; None is never returned.
    return fault == NumberFault::None ? NumberFault::NotANumber : fault;
}

std::optional<int> read_position(const QString& text) {
    // Four digits at most keep toInt far from overflow; the loop below keeps out the signs that
    // toInt would take. "0007" gives 7.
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

// The locale's reading wins where both would accept the text.
std::optional<double> read_argument_number(const QString& text, const QLocale& locale) {
    if (const std::optional<double> value = read_number(text, locale)) {
        return value;
    }
    return read_number(text, QLocale::c());
}

std::string locale_number_fault_text(const QString& text, const QLocale& locale) {
    return number_fault_text(
        locale_number_fault(text, locale),
        say(QT_TRANSLATE_NOOP("TelvanaCalc", "; write it as in your locale, e.g. %1"),
            write_number(1.5, locale).toStdString()));
}

LocaleFigures::LocaleFigures(const QLocale& locale) : Figures(number_symbols(locale)) {}

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace telvana::cli::texts

namespace telvana::cli {

namespace {} // namespace

std::string cause_text(int cause) {
    switch (cause) {
    case ENOENT:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "No such file or directory"));
    case EACCES:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "Permission denied"));
    case EISDIR:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "Is a directory"));
    case ENOSPC:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "No space left on device"));
    default:
        return std::strerror(cause);
    }
}

void append_right_aligned(std::string& out, std::string_view text, int width) {
    // Without max, a text wider than the column would turn a negative count into a huge size; it
    // gets no spaces and is not cut.
    out.append(static_cast<std::size_t>(std::max(0, width - display_width(text))), ' ');
    out += text;
}

} // namespace telvana::cli
