#include "cli/cheapest.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"
#include "platform/numtext.h"
#include "rules/charges.h"
#include "rules/cheapest_bounds.h"
#include "rules/wording.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>

namespace telvana::cli {

namespace {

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

// The width of the text table of whole seconds: that of the usual terminal.
constexpr int kTableColumns = 80;

} // namespace

namespace {

// The refusal of a span that is empty, too wide or too far out to be looked at.
std::optional<Error> span_fault(double from, double to, const std::string& given) {
    if (!(to > from)) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: the call lengths need TO above FROM"),
                given));
    }
    if (!(to - from <= kStepSpanMax)) {
        return usage_error(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: the call lengths span at most %2 minutes"),
            given, texts::figure_text(kStepSpanMax)));
    }
    if (!(std::fabs(from) <= kStepMinutesMax && std::fabs(to) <= kStepMinutesMax)) {
        return usage_error(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: the call lengths lie within ±%2 minutes"),
            given, texts::figure_text(kStepMinutesMax)));
    }
    return std::nullopt;
}

Error out_of_range(const std::string& given) {
    return usage_error(say(
        QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: too many minutes: a charge is out of range"),
        given));
}

ChargeAt charges_of(const Request& request) {
    return [&request](double minutes) {
        return calculate(minutes, request.u_far, request.u_zone, request.plans);
    };
}

} // namespace

Outcome<StepLines> request_steps(const Request& request, double from, double to,
                                 const std::string& given, const std::vector<double>& extra) {
    if (std::optional<Error> fault = span_fault(from, to, given)) {
        return *fault;
    }
    std::optional<StepLines> lines = find_steps(from, to, charges_of(request), extra);
    if (!lines) {
        return out_of_range(given);
    }
    return std::move(*lines);
}

Outcome<std::vector<CheapestInterval>> request_seconds(const Request& request, double from,
                                                       double to, const std::string& given) {
    if (std::optional<Error> fault = span_fault(from, to, given)) {
        return *fault;
    }
    std::optional<std::vector<CheapestInterval>> runs =
        cheapest_seconds(from, to, charges_of(request));
    if (!runs) {
        return out_of_range(given);
    }
    return std::move(*runs);
}

Outcome<Range> parse_span(std::string_view text, const QLocale& locale) {
    const QStringList parts = fold_full_width(texts::from_utf8(text)).split(QLatin1Char(':'));
    if (parts.size() != 2) {
        return usage_error(say(
            QT_TRANSLATE_NOOP("TelvanaCalc",
                              "--range %1 is not FROM:TO (minutes); e.g. --cheapest --range 0:10"),
            texts::quote(text)));
    }
    std::array<double, 2> values{};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = read_number(parts[i], locale);
        if (!value) {
            //: FROM, TO or STEP, the number quoted, what is wrong with it
            return usage_error(say(QT_TRANSLATE_NOOP("TelvanaCalc", "--range %1 %2 %3"),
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

std::string bound_seconds(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                          std::size_t k, const QLocale& locale) {
    return QString::fromStdU16String(
               bound_seconds_text(intervals, lengths, k, number_symbols(locale)))
        .toStdString();
}

std::string interval_seconds(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                             std::size_t i, const QLocale& locale) {
    const bool from_included = i == 0 && lengths == CallLengths::Every;
    return bound_seconds(intervals, lengths, i, locale) + (from_included ? "～" : "超～") +
           bound_seconds(intervals, lengths, i + 1, locale);
}

std::string length_within(double target, const std::function<bool(double)>& fits,
                          const QLocale& locale) {
    // From as many digits as the whole part has, so that 30 is not written 3E+01.
    const double magnitude = std::fabs(target) >= 1 ? std::floor(std::log10(std::fabs(target))) : 0;
    for (int digits = std::min(17, static_cast<int>(magnitude) + 1); digits <= 17; ++digits) {
        const QString text = with_digits(target, digits, locale);
        const std::optional<double> value = read_number(text, locale);
        if (value && milliseconds(*value) == milliseconds(target) && fits(*value)) {
            return text.toStdString();
        }
    }
    return with_digits(target, 17, locale).toStdString();
}

namespace {

// The CSV form: the seconds, the exact first and last call lengths, charges in plain numbers.
// With every length the first row's 超 is empty: it starts at FROM itself.
void write_csv(const std::vector<CheapestInterval>& intervals, CallLengths lengths, bool bom,
               io::OutputBuffer& rows) {
    std::string& line = rows.text();
    if (bom) {
        line += kUtf8Mark;
    }
    line += "超（秒）,以下（秒）,最初（分）,最後（分）,最安,最低料金（円）,最高料金（円）";
    rows.end_line("\r\n");
    const QLocale c = QLocale::c();
    std::string bound = bound_seconds(intervals, lengths, 0, c);
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const CheapestInterval& interval = intervals[i];
        if (i > 0 || lengths == CallLengths::WholeSeconds) {
            line += bound;
        }
        bound = bound_seconds(intervals, lengths, i + 1, c);
        line += ',' + bound + ',';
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
// around "～". Its minutes are texts that give the row's charges: within the interval for every
// length, with the same charges as its first or last second for whole seconds.
std::vector<TextRow> text_rows(const std::vector<CheapestInterval>& intervals, CallLengths lengths,
                               const ChargeAt& charge_at, const QLocale& locale) {
    const texts::LocaleFigures figures(locale);
    std::vector<TextRow> table;
    table.push_back({"利用時間（秒）", "", "利用時間（分）", "", "料金（円）", "最安"});
    std::string bound = bound_seconds(intervals, lengths, 0, locale);
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const CheapestInterval& interval = intervals[i];
        const auto minutes = [&](double target) {
            if (lengths == CallLengths::Every) {
                return length_within(
                    target,
                    [&interval](double value) {
                        return value >= interval.first && value <= interval.last;
                    },
                    locale);
            }
            const std::optional<Charge> charge = charge_at(target);
            return length_within(
                target, [&](double value) { return charge_at(value) == charge; }, locale);
        };
        TextRow row;
        row[0] = bound;
        bound = bound_seconds(intervals, lengths, i + 1, locale);
        row[1] = (i == 0 && lengths == CallLengths::Every ? "～" : "超～") + bound;
        row[2] = minutes(interval.first);
        row[3] = "～" + minutes(interval.last);
        row[4] = figures.text(interval.low);
        if (interval.high != interval.low) {
            row[4] += "～" + figures.text(interval.high);
        }
        row[5] = carriers_text(interval.carriers);
        table.push_back(row);
    }
    return table;
}

// The carriers of a row in lines of at most `room` columns, broken after a " /" (a name alone
// on a line when even it is wider).
std::vector<std::string> carrier_lines(const std::string& carriers, int room) {
    static const std::string separator = " / ";
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at <= carriers.size();) {
        std::size_t end = carriers.find(separator, at);
        end = end == std::string::npos ? carriers.size() : end;
        const std::string name = carriers.substr(at, end - at);
        const bool more = end < carriers.size();
        std::string& open = lines.back();
        const std::string joined = open.empty() ? name : open + " " + name;
        if (!open.empty() && display_width(joined) + (more ? 2 : 0) > room) {
            lines.push_back(name);
        } else {
            open = joined;
        }
        if (more) {
            lines.back() += " /";
        }
        at = end + separator.size();
    }
    return lines;
}

// Aligned text: each column as wide as its widest entry, the heads over both ends of their
// intervals. With a width (columns), a row's carriers that would go past it go on in lines of
// their own under the first.
void write_text(const std::vector<TextRow>& table, int width, io::OutputBuffer& rows,
                std::ostream& out) {
    std::array<int, kTextColumns> widths{};
    for (std::size_t r = 1; r < table.size(); ++r) {
        for (std::size_t column = 0; column < kTextColumns; ++column) {
            widths[column] = std::max(widths[column], display_width(table[r][column]));
        }
    }
    widths[0] = std::max(widths[0], display_width(table[0][0]) - widths[1]);
    widths[2] = std::max(widths[2], display_width(table[0][2]) - widths[3]);
    widths[4] = std::max(widths[4], display_width(table[0][4]));
    const int carriers_column = widths[0] + widths[1] + widths[2] + widths[3] + widths[4] + 6;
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
        line += "  ";
        if (width > 0 && carriers_column + display_width(row[5]) > width) {
            const std::vector<std::string> lines = carrier_lines(row[5], width - carriers_column);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (k > 0) {
                    rows.end_line("\n");
                    line.append(static_cast<std::size_t>(carriers_column), ' ');
                }
                line += lines[k];
            }
        } else {
            line += row[5];
        }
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
    const CallLengths lengths =
        request.every_length ? CallLengths::Every : CallLengths::WholeSeconds;
    Outcome<std::vector<CheapestInterval>> found = std::vector<CheapestInterval>{};
    if (lengths == CallLengths::Every) {
        const Outcome<StepLines> lines = request_steps(request, span.from, span.to, given);
        if (const Error* error = std::get_if<Error>(&lines)) {
            return report(*error, err);
        }
        found = cheapest_intervals(std::get<StepLines>(lines), span.to);
    } else {
        found = request_seconds(request, span.from, span.to, given);
        const auto* runs = std::get_if<std::vector<CheapestInterval>>(&found);
        if (runs != nullptr && runs->empty()) {
            found = usage_error(say(
                QT_TRANSLATE_NOOP("TelvanaCalc", "range %1: no whole second of call lies over FROM "
                                                 "up to TO (--every-length looks at every call "
                                                 "length)"),
                given));
        }
    }
    if (const Error* error = std::get_if<Error>(&found)) {
        return report(*error, err);
    }
    const std::vector<CheapestInterval>& intervals = std::get<std::vector<CheapestInterval>>(found);
    io::OutputBuffer rows(out, request.line_buffered);
    if (request.csv) {
        write_csv(intervals, lengths, request.bom, rows);
    } else {
        // Whole seconds fit a terminal of the usual 80 columns; every length keeps its one line
        // a row.
        const int width = lengths == CallLengths::WholeSeconds ? kTableColumns : 0;
        write_text(text_rows(intervals, lengths, charges_of(request), locale), width, rows, out);
    }
    rows.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
