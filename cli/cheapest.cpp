#include "cli/cheapest.h"

#include "cli/charges.h"
#include "cli/cli_text.h"
#include "cli/run.h"
#include "cli/stream_io.h"
#include "cli/wording.h"
#include "platform/numtext.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

namespace telvana::cli {

namespace {

Error usage(std::string message) { return Error{kExitUsage, std::move(message)}; }

// value with `digits` significant digits (0: the shortest text that reads back to it), shortest
// form, the exponent as 1E-08, in locale.
QString with_digits(double value, int digits, const QLocale& locale) {
    char buffer[48];
    const auto end = digits == 0 ? std::to_chars(buffer, buffer + sizeof buffer, value).ptr
                                 : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                 std::chars_format::general, digits)
                                       .ptr;
    QString text = QString::fromLatin1(buffer, end - buffer).toUpper();
    if (value == 0) {
        text = QStringLiteral("0"); // never "-0"
    }
    const QString separator = locale.decimalPoint();
    if (separator != QLatin1String(".")) {
        text.replace(QLatin1Char('.'), separator);
    }
    return text;
}

double milliseconds(double minutes) { return std::round(minutes * 60'000); }

} // namespace

Outcome<StepLines> request_steps(const Request& request, double from, double to,
                                 const std::string& given, const std::vector<double>& extra) {
    if (!(to > from)) {
        return usage(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: the call lengths need TO above FROM"),
                given));
    }
    if (!(to - from <= kStepSpanMax)) {
        return usage(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: the call lengths span at most %2 minutes"),
            given, texts::figure_text(kStepSpanMax)));
    }
    if (!(std::fabs(from) <= kStepMinutesMax && std::fabs(to) <= kStepMinutesMax)) {
        return usage(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: the call lengths lie within ±%2 minutes"),
            given, texts::figure_text(kStepMinutesMax)));
    }
    const ChargeAt charge_at = [&request](double minutes) {
        return calculate(minutes, request.u_far, request.u_zone, request.plans);
    };
    std::optional<StepLines> lines = find_steps(from, to, charge_at, extra);
    if (!lines) {
        return usage(say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                           "range %1: too many minutes: a charge is out of range"),
                         given));
    }
    return std::move(*lines);
}

Outcome<Range> parse_span(std::string_view text, const QLocale& locale) {
    const QStringList parts = fold_full_width(texts::from_utf8(text)).split(QLatin1Char(':'));
    if (parts.size() != 2) {
        return usage(say(
            QT_TRANSLATE_NOOP("TelvanaCalc",
                              "--range %1 is not FROM:TO (minutes); e.g. --cheapest --range 0:10"),
            texts::quote(text)));
    }
    std::array<double, 2> values{};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = read_number(parts[i], locale);
        if (!value) {
            //: FROM, TO or STEP, the number quoted, what is wrong with it
            return usage(say(QT_TRANSLATE_NOOP("TelvanaCalc", "--range %1 %2 %3"),
                             i == 0 ? "FROM" : "TO", texts::quote(parts[i].toStdString()),
                             texts::locale_number_fault_text(parts[i], locale)));
        }
        values[static_cast<std::size_t>(i)] = *value;
    }
    return Range{values[0], values[1], 0, 0};
}

std::string seconds_text(double minutes, const QLocale& locale, int decimals) {
    return QString::fromStdU16String(
               telvana::seconds_text(minutes, decimals, number_symbols(locale)))
        .toStdString();
}

std::string interval_seconds(const std::vector<CheapestInterval>& intervals, std::size_t i,
                             const QLocale& locale) {
    const double start = i == 0 ? intervals[i].first : intervals[i - 1].last;
    return QString::fromStdU16String(
               interval_seconds_text(start, intervals[i].last, i == 0, number_symbols(locale)))
        .toStdString();
}

std::string length_within(double target, double first, double last, const QLocale& locale) {
    // From as many digits as the whole part has, so that 30 is not written 3E+01.
    const double magnitude = std::fabs(target) >= 1 ? std::floor(std::log10(std::fabs(target))) : 0;
    for (int digits = std::min(17, static_cast<int>(magnitude) + 1); digits <= 17; ++digits) {
        const QString text = with_digits(target, digits, locale);
        const std::optional<double> value = read_number(text, locale);
        if (value && *value >= first && *value <= last &&
            milliseconds(*value) == milliseconds(target)) {
            return text.toStdString();
        }
    }
    return with_digits(target, 17, locale).toStdString();
}

namespace {

// The CSV form: the exact first and last call lengths, seconds and charges in plain numbers.
void write_csv(const std::vector<CheapestInterval>& intervals, bool bom, io::OutputBuffer& rows) {
    std::string& line = rows.text();
    if (bom) {
        line += kUtf8Mark;
    }
    line += "超（秒）,以下（秒）,最初（分）,最後（分）,最安,最低料金（円）,最高料金（円）";
    rows.end_line("\r\n");
    const QLocale c = QLocale::c();
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const CheapestInterval& interval = intervals[i];
        const std::string seconds = interval_seconds(intervals, i, c);
        const std::size_t over = seconds.find("超～");
        const std::size_t tilde = seconds.rfind("～");
        if (over != std::string::npos) {
            line += seconds.substr(0, over);
        }
        line += ',' + seconds.substr(tilde + std::string("～").size()) + ',';
        texts::append_shortest(line, interval.first);
        line += ',';
        texts::append_shortest(line, interval.last);
        line += ',' + csv_field(carriers_text(interval.carriers)) + ',';
        texts::append_figure(line, interval.low);
        line += ',';
        texts::append_figure(line, interval.high);
        rows.end_line("\r\n");
    }
}

constexpr std::size_t kTextColumns = 6;
using TextRow = std::array<std::string, kTextColumns>;

// The rows of the text form, the heads first; an interval's ends stand in columns of their own
// around "～".
std::vector<TextRow> text_rows(const std::vector<CheapestInterval>& intervals,
                               const QLocale& locale) {
    const texts::LocaleFigures figures(locale);
    std::vector<TextRow> table;
    table.push_back({"利用時間（秒）", "", "利用時間（分）", "", "料金（円）", "最安"});
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const CheapestInterval& interval = intervals[i];
        TextRow row;
        const std::string seconds = interval_seconds(intervals, i, locale);
        const std::size_t tilde = seconds.rfind("～");
        row[0] = seconds.substr(0, tilde);
        row[1] = seconds.substr(tilde);
        row[2] = length_within(interval.first, interval.first, interval.last, locale);
        row[3] = "～" + length_within(interval.last, interval.first, interval.last, locale);
        row[4] = figures.text(interval.low);
        if (interval.high != interval.low) {
            row[4] += "～" + figures.text(interval.high);
        }
        row[5] = carriers_text(interval.carriers);
        table.push_back(row);
    }
    return table;
}

// Aligned text: each column as wide as its widest entry, the heads over both ends of their
// intervals.
void write_text(const std::vector<TextRow>& table, io::OutputBuffer& rows, std::ostream& out) {
    std::array<int, kTextColumns> widths{};
    for (std::size_t r = 1; r < table.size(); ++r) {
        for (std::size_t column = 0; column < kTextColumns; ++column) {
            widths[column] = std::max(widths[column], display_width(table[r][column]));
        }
    }
    widths[0] = std::max(widths[0], display_width(table[0][0]) - widths[1]);
    widths[2] = std::max(widths[2], display_width(table[0][2]) - widths[3]);
    widths[4] = std::max(widths[4], display_width(table[0][4]));
    std::string& line = rows.text();
    for (std::size_t r = 0; r < table.size(); ++r) {
        const TextRow& row = table[r];
        if (r == 0) {
            append_right_aligned(line, row[0], widths[0] + widths[1]);
            line += "  ";
            append_right_aligned(line, row[2], widths[2] + widths[3]);
        } else {
            append_right_aligned(line, row[0], widths[0]);
            line += row[1];
            line.append(static_cast<std::size_t>(widths[1] - display_width(row[1])), ' ');
            line += "  ";
            append_right_aligned(line, row[2], widths[2]);
            line += row[3];
            line.append(static_cast<std::size_t>(widths[3] - display_width(row[3])), ' ');
        }
        line += "  ";
        append_right_aligned(line, row[4], widths[4]);
        line += "  " + row[5];
        rows.end_line("\n");
        if (!out) {
            break;
        }
    }
}

} // namespace

int run_cheapest(const Request& request, std::ostream& out, std::ostream& err,
                 const QLocale& locale) {
    const Range& span = *request.range;
    const std::string given =
        (write_number(span.from, locale) + QLatin1Char(':') + write_number(span.to, locale))
            .toStdString();
    const Outcome<StepLines> lines = request_steps(request, span.from, span.to, given);
    if (const Error* error = std::get_if<Error>(&lines)) {
        return report(*error, err);
    }
    const std::vector<CheapestInterval> intervals =
        cheapest_intervals(std::get<StepLines>(lines), span.to);
    io::OutputBuffer rows(out, request.line_buffered);
    if (request.csv) {
        write_csv(intervals, request.bom, rows);
    } else {
        write_text(text_rows(intervals, locale), rows, out);
    }
    rows.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
