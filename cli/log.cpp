#include "cli/log.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"

#include "engine/exact_sum.h"
#include "engine/names.h"
#include "platform/numtext.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <utility>

namespace telvana::cli {

namespace {

constexpr std::size_t kLogFields = 3; // MINUTES, DISTANCE, TIME; more are ignored

bool is_space(char ch) { return ch == ' '; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The first kLogFields fields of line, split at commas and tabs; returns how many the line has
// (at most kLogFields + 1: the rest is not looked at).
std::size_t split_log_fields(std::string_view line, std::string_view (&fields)[kLogFields]) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (count <= kLogFields) {
        const std::size_t end = line.find_first_of(",\t", start);
        if (count < kLogFields) {
            fields[count] = trimmed(line.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start));
        }
        ++count;
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return count;
}

// A band field: a one-digit position or a name exactly as the list has it at once, anything else
// (full-width forms) through the band lookup.
template <std::size_t N, typename Find>
std::optional<std::int16_t> band_of(std::string_view text, const std::array<const char*, N>& names,
                                    Find find) {
    if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + static_cast<int>(N)) {
        return static_cast<std::int16_t>(text[0] - '0');
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            return static_cast<std::int16_t>(i);
        }
    }
    const Outcome<std::int16_t> found = find(text);
    if (const std::int16_t* band = std::get_if<std::int16_t>(&found)) {
        return *band;
    }
    return std::nullopt;
}

Error bad(std::string message) { return Error{kExitFailure, std::move(message)}; }

bool ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// A first line that is no number where MINUTES goes and no band where a band goes, such as
// "分,距離,時間帯": a header. A MINUTES field with a digit in it ("3..5", "3分") is a mistyped
// call, whatever the other fields hold.
bool cannot_be_a_call(std::string_view minutes, const std::string_view (&fields)[kLogFields],
                      std::size_t count) {
    if (std::any_of(minutes.begin(), minutes.end(),
                    [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return false;
    }
    const bool far_band = count > 1 && band_of(fields[1], far_band_names, find_far_band);
    const bool zone_band = count > 2 && band_of(fields[2], zone_band_names, find_zone_band);
    return !far_band && !zone_band;
}

bool blank_or_comment(std::string_view line) {
    const std::size_t content = line.find_first_not_of(" \t\r");
    return content == std::string_view::npos || line[content] == '#';
}

} // namespace

std::variant<SkipLine, LogCall, Error> parse_log_line(std::string_view line, bool first) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (blank_or_comment(line)) {
        return SkipLine{};
    }
    std::string_view fields[kLogFields];
    const std::size_t count = split_log_fields(line, fields);
    // Full-width digits, sign and period as an input method types them, read as the main window
    // reads them.
    const std::string folded = ascii(fields[0])
                                   ? std::string()
                                   : fold_full_width(detail::from_utf8(fields[0])).toStdString();
    const std::string_view number = folded.empty() ? fields[0] : std::string_view(folded);
    const std::optional<double> minutes = detail::read_plain_number(number);
    if (!minutes) {
        if (first && cannot_be_a_call(number, fields, count)) {
            return SkipLine{}; // a header
        }
        const detail::NumberFault fault = detail::plain_number_fault(number);
        const bool semicolons = count == 1 && fields[0].find(';') != std::string_view::npos;
        return bad("MINUTES " + detail::quote(fields[0]) + " " +
                   detail::number_fault_text(
                       fault, semicolons ? " (fields are separated by commas or tabs, not by "
                                           "semicolons)"
                                         : " written with a period"));
    }
    if (count < kLogFields) {
        return bad("expected 3 fields (MINUTES,DISTANCE,TIME), found " + std::to_string(count));
    }
    const std::optional<std::int16_t> u_far = band_of(fields[1], far_band_names, find_far_band);
    if (!u_far) {
        return bad("DISTANCE " + detail::quote(fields[1]) +
                   " is not a distance band: give its name as the list shows it, or its "
                   "position from 0 to 6 (telvana-calc --help lists them)");
    }
    const std::optional<std::int16_t> u_zone = band_of(fields[2], zone_band_names, find_zone_band);
    if (!u_zone) {
        return bad("TIME " + detail::quote(fields[2]) +
                   " is not a time band: give its name as the list shows it, or its position "
                   "from 0 to 2 (telvana-calc --help lists them)");
    }
    return LogCall{*minutes, *u_far, *u_zone};
}

namespace {

// A correctly rounded sum at nearly the speed of a running one: the running double and the
// running sum of its rounding errors are both kept exactly (each addition's error found by
// TwoSum), and only what the second cannot hold exactly, or what would overflow, goes into the
// exact sum. The exact total is always hi + lo + exact. The charges are never negative, so once
// the running double passes the largest double the total is out of range for good.
class FastExactSum {
public:
    void add(double x) {
        const double s = hi_ + x;
        const double e = two_sum_error(hi_, x, s);
        hi_ = s;
        const double t = lo_ + e;
        const double f = two_sum_error(lo_, e, t);
        lo_ = t;
        if (f != 0) {
            exact_.add(f);
        }
    }

    double value() const {
        if (!std::isfinite(hi_)) {
            return hi_;
        }
        ExactSum all = exact_;
        all.add(hi_);
        all.add(lo_);
        return all.value();
    }

private:
    // a + b − s exactly, s being a + b rounded (Knuth's TwoSum).
    static double two_sum_error(double a, double b, double s) {
        const double b_part = s - a;
        const double a_part = s - b_part;
        return (a - a_part) + (b - b_part);
    }

    double hi_ = 0;
    double lo_ = 0;
    ExactSum exact_;
};

struct Totals {
    unsigned long long calls = 0;
    // Correctly rounded sums: a running sum of doubles would gather an error on every call.
    std::array<FastExactSum, kCarriers> total{};
    std::array<unsigned long long, kCarriers> cheapest{};
    FastExactSum best; // each call with its cheapest carrier
};

void write_totals(const Totals& totals, const std::array<double, kCarriers>& sums, double best,
                  const Request& request, std::ostream& out, const QLocale& locale) {
    const detail::LocaleFigures figures(request.csv ? QLocale::c() : locale);
    struct Row {
        std::string name, calls, total, cheapest;
    };
    std::vector<Row> rows;
    rows.push_back({"事業者", "通話数", "合計", "最安の通話数"});
    const std::string calls = std::to_string(totals.calls);
    for (int comp = 0; comp < kCarriers; ++comp) {
        rows.push_back({carrier_name(comp), calls, figures.text(sums[comp]),
                        std::to_string(totals.cheapest[comp])});
    }
    rows.push_back({"最安を選んだ場合", calls, figures.text(best), calls});

    detail::OutputBuffer buffer(out, request.line_buffered);
    std::string& line = buffer.text();
    if (request.csv) {
        if (request.bom) {
            line += "\xEF\xBB\xBF";
        }
        for (const Row& row : rows) {
            line += csv_field(row.name) + ',' + csv_field(row.calls) + ',' + csv_field(row.total) +
                    ',' + csv_field(row.cheapest);
            buffer.end_line("\r\n");
        }
    } else {
        std::array<int, 4> widths{};
        for (const Row& row : rows) {
            const std::array<const std::string*, 4> cells = {&row.name, &row.calls, &row.total,
                                                             &row.cheapest};
            for (std::size_t column = 0; column < 4; ++column) {
                widths[column] = std::max(widths[column], display_width(*cells[column]));
            }
        }
        for (const Row& row : rows) {
            const std::array<const std::string*, 4> cells = {&row.name, &row.calls, &row.total,
                                                             &row.cheapest};
            line += row.name;
            for (std::size_t column = 1; column < 4; ++column) {
                const int left = column == 1 ? widths[0] - display_width(row.name) : 0;
                const int pad = left + 2 + widths[column] - display_width(*cells[column]);
                line.append(static_cast<std::size_t>(pad), ' ');
                line += *cells[column];
            }
            buffer.end_line();
        }
    }
    buffer.flush();
}

} // namespace

namespace {

std::string log_source(const std::string& log_path) {
    return log_path == "-" ? std::string("standard input") : detail::quote(log_path);
}

} // namespace

Outcome<LogInput> open_log(const std::string& log_path, std::istream& standard_input) {
    LogInput input;
    input.source = log_source(log_path);
    if (log_path == "-") {
        input.stream = &standard_input;
        return input;
    }
    errno = 0;
    input.file =
        std::make_unique<std::ifstream>(std::filesystem::u8path(log_path), std::ios::binary);
    if (!*input.file) {
        const int cause = errno;
        return Error{kExitUsage,
                     "cannot open " + input.source +
                         (cause != 0 ? std::string(": ") + std::strerror(cause) : std::string())};
    }
    input.stream = input.file.get();
    return input;
}

LogReader::LogReader(std::istream& in, std::string source)
    : source_(std::move(source)), lines_(in) {}

Error LogReader::error_at_call(const std::string& cause) const {
    return bad(source_ + ", line " + std::to_string(lines_.number()) + ": " + cause);
}

std::optional<LogCall> LogReader::next() {
    if (error_) {
        return std::nullopt;
    }
    std::string_view line;
    for (;;) {
        const detail::LineReader::Next next = lines_.next(line);
        if (next == detail::LineReader::Next::End) {
            return std::nullopt;
        }
        if (next == detail::LineReader::Next::ReadFailed) {
            error_ = Error{kExitUsage, "cannot read " + source_};
            return std::nullopt;
        }
        if (next == detail::LineReader::Next::TooLong) {
            error_ =
                error_at_call("longer than " + std::to_string(detail::kMaxLineBytes) + " bytes");
            return std::nullopt;
        }
        const std::variant<SkipLine, LogCall, Error> parsed = parse_log_line(line, first_);
        first_ = first_ && blank_or_comment(line);
        if (const Error* error = std::get_if<Error>(&parsed)) {
            error_ = error_at_call(error->message);
            return std::nullopt;
        }
        if (const LogCall* call = std::get_if<LogCall>(&parsed)) {
            return *call;
        }
    }
}

int run_log(std::istream& in, const Request& request, std::ostream& out, std::ostream& err,
            const QLocale& locale) {
    LogReader reader(in, log_source(request.log_path));
    Totals totals;
    const auto fail = [&](const Error& error) {
        err << "telvana-calc: " << error.message
            << (error.status == kExitFailure ? "; no totals\n" : "\n");
        return error.status;
    };
    while (const std::optional<LogCall> call = reader.next()) {
        const std::optional<Charge> charge =
            calculate(call->minutes, call->u_far, call->u_zone, request.plans);
        if (!charge) {
            return fail(reader.error_at_call("a charge is out of range (too many minutes)"));
        }
        ++totals.calls;
        const unsigned cheapest = cheapest_carriers(*charge);
        for (int comp = 0; comp < kCarriers; ++comp) {
            totals.total[comp].add((*charge)[comp]);
            totals.cheapest[comp] += (cheapest >> comp) & 1u;
        }
        totals.best.add(*std::min_element(charge->begin(), charge->end()));
    }
    if (reader.error()) {
        return fail(*reader.error());
    }
    std::array<double, kCarriers> sums{};
    for (int comp = 0; comp < kCarriers; ++comp) {
        sums[comp] = totals.total[comp].value();
    }
    const double best = totals.best.value();
    const bool finite =
        std::isfinite(best) &&
        std::all_of(sums.begin(), sums.end(), [](double sum) { return std::isfinite(sum); });
    if (!finite) {
        err << "telvana-calc: " << reader.source() << ": a total is out of range; no totals\n";
        return kExitFailure;
    }
    write_totals(totals, sums, best, request, out, locale);
    return finish_output(out, err);
}

} // namespace telvana::cli
