#include "cli/cheapest.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"
#include "platform/numtext.h"

#include <QStringList>

#include <array>
#include <charconv>
#include <cmath>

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
        return usage("range " + given + ": the call lengths need TO above FROM");
    }
    if (!(to - from <= kStepSpanMax)) {
        return usage("range " + given + ": the call lengths span at most " +
                     detail::figure_text(kStepSpanMax) + " minutes");
    }
    if (!(std::fabs(from) <= kStepMinutesMax && std::fabs(to) <= kStepMinutesMax)) {
        return usage("range " + given + ": the call lengths lie within ±" +
                     detail::figure_text(kStepMinutesMax) + " minutes");
    }
    const ChargeAt charge_at = [&request](double minutes) {
        return calculate(minutes, request.u_far, request.u_zone, request.plans);
    };
    std::optional<StepLines> lines = find_steps(from, to, charge_at, extra);
    if (!lines) {
        return usage("range " + given + ": too many minutes: a charge is out of range");
    }
    return std::move(*lines);
}

Outcome<Range> parse_span(std::string_view text, const QLocale& locale) {
    const QStringList parts = fold_full_width(detail::from_utf8(text)).split(QLatin1Char(':'));
    if (parts.size() != 2) {
        return usage("--range " + detail::quote(text) +
                     " is not FROM:TO (minutes); e.g. --cheapest --range 0:10");
    }
    std::array<double, 2> values{};
    for (int i = 0; i < 2; ++i) {
        const std::optional<double> value = read_number(parts[i], locale);
        if (!value) {
            const detail::NumberFault fault = detail::locale_number_fault(parts[i], locale);
            return usage(
                "--range " + std::string(i == 0 ? "FROM " : "TO ") +
                detail::quote(parts[i].toStdString()) + " " +
                detail::number_fault_text(fault, "; write it as in your locale, e.g. " +
                                                     write_number(1.5, locale).toStdString()));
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

std::string carriers_text(unsigned carriers) {
    std::string text;
    for (std::size_t comp = 0; comp < static_cast<std::size_t>(kCarriers); ++comp) {
        if ((carriers & (1u << comp)) != 0) {
            text += (text.empty() ? "" : " / ") + carrier_name(comp);
        }
    }
    return text;
}

int run_cheapest(const Request& request, std::ostream& out, std::ostream& err,
                 const QLocale& locale) {
    const Range& span = *request.range;
    const std::string given =
        (write_number(span.from, locale) + QLatin1Char(':') + write_number(span.to, locale))
            .toStdString();
    const Outcome<StepLines> lines = request_steps(request, span.from, span.to, given);
    if (const Error* error = std::get_if<Error>(&lines)) {
        err << "telvana-calc: " << error->message << '\n';
        return error->status;
    }
    const std::vector<CheapestInterval> intervals =
        cheapest_intervals(std::get<StepLines>(lines), span.to);

    detail::OutputBuffer rows(out, request.line_buffered);
    std::string& line = rows.text();
    if (request.csv) {
        if (request.bom) {
            line += "\xEF\xBB\xBF";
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
            detail::append_shortest(line, interval.first);
            line += ',';
            detail::append_shortest(line, interval.last);
            line += ',' + csv_field(carriers_text(interval.carriers)) + ',';
            detail::append_figure(line, interval.low);
            line += ',';
            detail::append_figure(line, interval.high);
            rows.end_line("\r\n");
        }
        rows.flush();
        return finish_output(out, err);
    }

    // Aligned text: each column as wide as its widest entry, the ends of an interval around "～".
    const detail::LocaleFigures figures(locale);
    constexpr std::size_t kColumns = 6;
    using Row = std::array<std::string, kColumns>;
    std::vector<Row> table;
    table.push_back({"利用時間（秒）", "", "利用時間（分）", "", "料金（円）", "最安"});
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        const CheapestInterval& interval = intervals[i];
        Row row;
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
    std::array<int, kColumns> widths{};
    for (std::size_t r = 1; r < table.size(); ++r) {
        const Row& row = table[r];
        for (std::size_t column = 0; column < kColumns; ++column) {
            widths[column] = std::max(widths[column], display_width(row[column]));
        }
    }
    // The heads stand over both ends of their intervals.
    widths[0] = std::max(widths[0], display_width(table[0][0]) - widths[1]);
    widths[2] = std::max(widths[2], display_width(table[0][2]) - widths[3]);
    widths[4] = std::max(widths[4], display_width(table[0][4]));
    for (std::size_t r = 0; r < table.size(); ++r) {
        const Row& row = table[r];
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
    rows.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
