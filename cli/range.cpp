#include "cli/range.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"
#include "platform/numtext.h"
#include "rules/charges.h"
#include "rules/wording.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace telvana::cli {

namespace {

// A call length within this many steps of TO counts as TO.
constexpr double kToTolerance = 1e-9;

} // namespace

namespace {

// The parts of text between its colons, ':' or its full-width form, as given, so that messages
// quote the bytes themselves.
std::vector<std::string_view> range_parts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        const std::size_t wide = text.find("\xEF\xBC\x9A", start); // U+FF1A
        const std::size_t end = std::min(colon, wide);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + (end == colon ? 1 : 3);
    }
}

// How many call lengths the range holds, from FROM up to TO within the tolerance; nothing when
// that is kMaxRangeRows or more.
std::optional<std::size_t> range_count(const Range& range) {
    // Where TO − FROM passes the largest double (-1e308:1e308:1e308), everything is measured
    // at half size, which is exact for numbers that large.
    const double scale = std::isfinite(range.to - range.from) ? 1.0 : 0.5;
    const double span = range.to * scale - range.from * scale;
    const double step = range.step * scale;
    const double steps = span / step; // may be infinite
    if (!(steps < 2.0 * kMaxRangeRows)) {
        return std::nullopt;
    }
    // The last i whose call length is not above TO, TO counting within the tolerance.
    // Measured as i × STEP against TO − FROM, not as FROM + i × STEP against TO: where STEP is
    // lost in the size of FROM, the sums stay at TO for ever.
    const double tolerance = kToTolerance * step;
    const auto within = [&](std::size_t i) {
        return static_cast<double>(i) * step - span <= tolerance;
    };
    std::size_t last = static_cast<std::size_t>(std::floor(steps));
    while (last > 0 && !within(last)) {
        --last;
    }
    while (last <= kMaxRangeRows && within(last + 1)) {
        ++last;
    }
    if (last >= kMaxRangeRows) {
        return std::nullopt;
    }
    return last + 1;
}

} // namespace

Outcome<Range> parse_range(std::string_view text, const QLocale& locale) {
    const std::vector<std::string_view> parts = range_parts(text);
    if (parts.size() != 3) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                  "--range %1 is not FROM:TO:STEP; e.g. --range 0:10:0.5"),
                texts::quote(text)));
    }
    static const char* const kNames[3] = {"FROM", "TO", "STEP"};
    double values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString part = texts::from_utf8(parts[i]);
        const std::optional<double> value = read_number(part, locale);
        if (!value) {
            //: FROM, TO or STEP, the number quoted, what is wrong with it
            return usage_error(say(QT_TRANSLATE_NOOP("TelvanaCalc", "--range %1 %2 %3"), kNames[i],
                                   texts::quote(parts[i]),
                                   texts::locale_number_fault_text(part, locale)));
        }
        values[i] = *value;
    }
    Range range{values[0], values[1], values[2], 0};
    if (!(range.step > 0)) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--range STEP must be above 0, not %1"),
                write_number(range.step, locale).toStdString()));
    }
    if (range.from > range.to) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "--range FROM (%1) is above TO (%2)"),
                write_number(range.from, locale).toStdString(),
                write_number(range.to, locale).toStdString()));
    }
    const std::optional<std::size_t> count = range_count(range);
    if (!count) {
        return usage_error(
            say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                  "--range %1 has more than %2 rows; take a larger STEP"),
                texts::quote(text), std::to_string(kMaxRangeRows)));
    }
    range.count = *count;
    return range;
}

double range_point(const Range& range, std::size_t i) {
    const double index = static_cast<double>(i);
    double point = range.from + index * range.step;
    if (!std::isfinite(point)) {
        point = 2 * (range.from / 2 + index * (range.step / 2)); // the same, without overflow
    }
    if (i + 1 == range.count && std::fabs(point - range.to) <= kToTolerance * range.step) {
        return range.to;
    }
    return point;
}

double range_minutes(const Range& range, std::size_t i) {
    const std::string shown = texts::figure_text(range_point(range, i));
    return texts::read_plain_number(shown).value_or(range_point(range, i));
}

namespace {

// Columns a text takes on a terminal; figures are ASCII, so mostly its length.
int text_width(const std::string& text) {
    for (const char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            return display_width(text);
        }
    }
    return static_cast<int>(text.size());
}

void pad_left(std::string& out, const std::string& text, int width) {
    out.append(static_cast<std::size_t>(std::max(0, width - text_width(text))), ' ');
    out += text;
}

// A carrier's dialling prefix ("0088"), or its whole name where it has none ("NTT"): the compact
// table's column head.
std::string carrier_prefix(std::size_t comp) {
    const std::string name = carrier_name(comp);
    const std::size_t blank = std::min(name.find(' '), name.find("\u3000"));
    return name.substr(0, blank);
}

// The cheapest carriers of charge by their prefixes, joined by "/".
std::string cheapest_prefixes(const Charge& charge) {
    const unsigned carriers = cheapest_carriers(charge);
    std::string out;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        if ((carriers & (1u << comp)) != 0) {
            out += (out.empty() ? "" : "/") + carrier_prefix(comp);
        }
    }
    return out;
}

// The carriers' full names as lines of at most columns, for the compact table's heading.
std::string carrier_legend(int columns) {
    std::string out;
    int width = 0;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        const std::string name = carrier_name(comp);
        const int name_width = display_width(name);
        if (width > 0 && width + 2 + name_width > columns) {
            out += ",\n";
            width = 0;
        } else if (width > 0) {
            out += ", ";
            width += 2;
        }
        out += name;
        width += name_width;
    }
    return out + "\n";
}

} // namespace

namespace {

constexpr std::size_t kColumns = kCarriers + 1; // minutes and the six charges

// The table's heads and the widths of its columns of figures.
struct RangeLayout {
    std::array<std::string, kColumns + 1> heads; // and the cheapest carriers' column
    std::array<int, kColumns> widths{};
    bool compact = false;
};

class RangeTable {
public:
    RangeTable(const Request& request, const QLocale& locale)
        : request_(request), range_(*request.range), figures_(request.csv ? QLocale::c() : locale) {
    }

    // The row's charges at its call length; empty when one is out of range.
    std::optional<Charge> charge_at(std::size_t i, double& minutes) const {
        minutes = range_minutes(range_, i);
        return calculate(minutes, request_.u_far, request_.u_zone, request_.plans);
    }

    int refuse(double minutes, std::ostream& err) const {
        err << "telvana-calc: "
            << say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                     "--range: a charge is out of range at %1 minutes"),
                   figures_.text(minutes))
            << '\n';
        return kExitUsage;
    }

    std::optional<double> lay_out();
    void append_heading(std::string& line) const;
    void append_row(std::string& line, double minutes, const Charge& charge);

private:
    std::array<int, kColumns> column_widths(const std::array<int, kColumns>& figure_widths) const;

    const Request& request_;
    const Range& range_;
    const texts::LocaleFigures figures_;
    RangeLayout layout_;
    std::string text_; // a figure being written
};

std::array<int, kColumns>
RangeTable::column_widths(const std::array<int, kColumns>& figure_widths) const {
    std::array<int, kColumns> widths{};
    for (std::size_t column = 0; column < kColumns; ++column) {
        widths[column] = std::max(figure_widths[column], display_width(layout_.heads[column]));
    }
    return widths;
}

// Text: a first pass for the widths of the columns, which also finds any charge out of range
// before anything is written. CSV: the ends of the range are its largest calls. Gives the call
// length of a charge out of range.
std::optional<double> RangeTable::lay_out() {
    std::array<std::string, kColumns + 1>& heads = layout_.heads;
    heads[0] = "利用時間";
    for (int comp = 0; comp < kCarriers; ++comp) {
        heads[comp + 1] = carrier_name(comp);
    }
    heads[kColumns] = "最安";
    std::array<int, kColumns> figure_widths{};
    int cheapest_width = display_width(heads[kColumns]);
    const bool terminal = !request_.csv && request_.terminal_columns > 0;
    for (std::size_t i = 0; i < range_.count; ++i) {
        if (request_.csv && i != 0 && i + 1 != range_.count) {
            continue;
        }
        double minutes = 0;
        const std::optional<Charge> charge = charge_at(i, minutes);
        if (!charge) {
            return minutes;
        }
        if (request_.csv) {
            continue;
        }
        for (std::size_t column = 0; column < kColumns; ++column) {
            text_.clear();
            figures_.append(text_, column == 0 ? minutes : (*charge)[column - 1]);
            figure_widths[column] = std::max(figure_widths[column], text_width(text_));
        }
        if (terminal) {
            cheapest_width = std::max(cheapest_width, display_width(cheapest_names(*charge)));
        }
    }
    layout_.widths = column_widths(figure_widths);
    // A terminal narrower than the table gets the compact form, so that no row wraps: the
    // carriers' prefixes as column heads and for the cheapest, their names once above.
    int table_width = cheapest_width;
    for (const int width : layout_.widths) {
        table_width += width + 2;
    }
    layout_.compact = terminal && table_width > request_.terminal_columns;
    if (layout_.compact) {
        for (int comp = 0; comp < kCarriers; ++comp) {
            heads[comp + 1] = carrier_prefix(comp);
        }
        layout_.widths = column_widths(figure_widths);
    }
    return std::nullopt;
}

void RangeTable::append_heading(std::string& line) const {
    if (request_.csv) {
        if (request_.bom) {
            line += kUtf8Mark;
        }
        for (std::size_t column = 0; column <= kColumns; ++column) {
            line += (column == 0 ? "" : ",") + csv_field(layout_.heads[column]);
        }
        return;
    }
    if (layout_.compact) {
        line += carrier_legend(request_.terminal_columns);
    }
    for (std::size_t column = 0; column < kColumns; ++column) {
        line += column == 0 ? "" : "  ";
        pad_left(line, layout_.heads[column], layout_.widths[column]);
    }
    line += "  " + layout_.heads[kColumns];
}

void RangeTable::append_row(std::string& line, double minutes, const Charge& charge) {
    if (request_.csv) {
        figures_.append(line, minutes);
        for (const double figure : charge) {
            line += ',';
            figures_.append(line, figure);
        }
        line += ',' + csv_field(cheapest_names(charge));
        return;
    }
    for (std::size_t column = 0; column < kColumns; ++column) {
        text_.clear();
        figures_.append(text_, column == 0 ? minutes : charge[column - 1]);
        line += column == 0 ? "" : "  ";
        pad_left(line, text_, layout_.widths[column]);
    }
    line += "  " + (layout_.compact ? cheapest_prefixes(charge) : cheapest_names(charge));
}

} // namespace

int run_range(const Request& request, std::ostream& out, std::ostream& err, const QLocale& locale) {
    RangeTable table(request, locale);
    if (const std::optional<double> minutes = table.lay_out()) {
        return table.refuse(*minutes, err);
    }
    io::OutputBuffer rows(out, request.line_buffered);
    const char* const line_end = request.csv ? "\r\n" : "\n";
    std::string& line = rows.text();
    table.append_heading(line);
    rows.end_line(line_end);
    for (std::size_t i = 0; i < request.range->count; ++i) {
        double minutes = 0;
        const std::optional<Charge> charge = table.charge_at(i, minutes);
        if (!charge) {
            rows.flush();
            table.refuse(minutes, err);
            return kExitFailure;
        }
        table.append_row(line, minutes, *charge);
        rows.end_line(line_end);
        if (!out) {
            break;
        }
    }
    rows.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
