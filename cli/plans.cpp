/*
 * Works out what discount plans save on a call log and prints the result. run_plans feeds the log
 * to a LogPlans, takes the finished report from it, and gives that to one of two writers: CSV with
 * fixed formatting, or text wrapped to the terminal width. Both writers append to the string owned
 * by the output buffer and close each line through the buffer. The report has to be complete
 * before either writer starts, so a failed log leaves the output stream untouched.
 */
#include "cli/plans.h"

#include "cli/cli_text.h"
#include "cli/log_decoding.h"
#include "cli/log_reader.h"
#include "cli/stream_io.h"
#include "rules/log_plans.h"
#include "rules/wording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace telvana::cli {

namespace {

void write_csv(const std::vector<PlanSection>& sections, const std::vector<PlanRow>& whole,
               io::OutputBuffer& buffer, bool bom) {
    // The C locale, whatever the user's: figures go in unquoted, so a decimal comma would split
    // one into two fields.
    const texts::LocaleFigures figures(QLocale::c());
    std::string& line = buffer.text();
    if (bom) {
        line += kUtf8Mark;
    }
    line += "事業者,区分,プラン,条件,合計,節約額";
    buffer.end_line("\r\n");
    const auto put = [&](const PlanRow& row) {
        line += csv_field(row.carrier) + ',' + csv_field(row.kind) + ',' + csv_field(row.plans) +
                ',' + csv_field(row.condition) + ',';
        figures.append(line, row.total);
        line += ',';
        // The comma before this field is already written, so a row without a saving ends in an
        // empty sixth field and still matches the heads.
        if (row.has_saving) {
            figures.append(line, row.saving);
        }
        buffer.end_line("\r\n");
    };
    for (const PlanSection& section : sections) {
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    // Every row of whole is written here, while the text form shows only the last one.
    std::for_each(whole.begin(), whole.end(), put);
}

// A terminal's width, which no line of the text form passes where its words allow.
constexpr int kColumns = 80;

// text cut at its spaces into lines of at most `room` columns; a word wider than that has a line
// of its own.
std::vector<std::string> wrapped(const std::string& text, int room) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // The 1 is the joining space. With room 10, "aaaa bbbb cc" gives 4 + 1 + 4 = 9, which
        // fits, then 9 + 1 + 2 = 12, which starts a new line.
        if (!lines.empty() && display_width(lines.back()) + 1 + display_width(word) <= room) {
            lines.back() += ' ' + word;
        } else {
            lines.push_back(word);
        }
    }
    // Empty text still gives one empty line: put_text ends a line per piece, so without it a row's
    // figures would run into the next row.
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

// The widths of the text form's columns of figures.
struct FigureWidths {
    int total;
    int saving;
};

FigureWidths figure_widths(const std::vector<PlanSection>& sections,
                           const std::vector<PlanRow>& whole, const texts::LocaleFigures& figures) {
    // Starting from the heads' widths keeps a head from being wider than its column when all the
    // figures are short.
    FigureWidths widths{display_width(say(QT_TRANSLATE_NOOP("TelvanaCalc", "total"))),
                        display_width(say(QT_TRANSLATE_NOOP("TelvanaCalc", "saving")))};
    const auto widen = [&](const PlanRow& row) {
        widths.total = std::max(widths.total, display_width(figures.text(row.total)));
        if (row.has_saving) {
            widths.saving = std::max(widths.saving, display_width(figures.text(row.saving)));
        }
    };
    for (const PlanSection& section : sections) {
        std::for_each(section.rows.begin(), section.rows.end(), widen);
    }
    std::for_each(whole.begin(), whole.end(), widen);
    return widths;
}

// The advice first, then the carriers' rows, then the bound; the whole log's cheapest carrier
// is the advice. An empty log has the advice's sentence only.
void write_text(const PlansReport& report, io::OutputBuffer& buffer,
                const texts::LocaleFigures& figures) {
    const std::vector<PlanSection>& sections = report.sections;
    // whole must hold at least one row, even for a log without calls, since back() is taken before
    // that case returns.
    const PlanRow& bound = report.whole.back();
    const FigureWidths widths = figure_widths(sections, {bound}, figures);
    std::string& line = buffer.text();
    // A row's text and its note go on in the column after the figures.
    const int indent = widths.total + widths.saving + 6;
    // first means the figures already stand on the current line, so the opening piece follows them
    // directly; later pieces are indented to the same column.
    const auto put_text = [&](const std::string& text, bool first) {
        for (const std::string& piece : wrapped(text, kColumns - indent)) {
            if (!first) {
                line.append(static_cast<std::size_t>(indent), ' ');
            }
            line += piece;
            buffer.end_line();
            first = false;
        }
    };
    // The three gaps of two spaces are the 6 in indent: with widths 7 and 6 the text starts after
    // 19 columns and has 61 left.
    const auto put_figures = [&](const std::string& total, const std::string& saving) {
        line += "  ";
        append_right_aligned(line, total, widths.total);
        line += "  ";
        append_right_aligned(line, saving, widths.saving);
        line += "  ";
    };
    const auto put = [&](const PlanRow& row) {
        // A missing saving goes in as an empty string, which is padded to the full width, so the
        // text keeps its column.
        put_figures(figures.text(row.total),
                    row.has_saving ? figures.text(row.saving) : std::string());
        put_text(row.text, true);
        if (!row.note.empty()) {
            put_text(row.note, false);
        }
    };
    for (const std::string& sentence : report.opening) {
        for (const std::string& piece : wrapped(sentence, kColumns)) {
            line += piece;
            buffer.end_line();
        }
    }
    if (report.calls == 0) {
        return; // no figure to show: every one is 0
    }
    buffer.end_line();
    for (const std::string& piece : wrapped(report.calls_note, kColumns)) {
        line += piece;
        buffer.end_line();
    }
    for (const PlanSection& section : sections) {
        buffer.end_line();
        line += section.carrier;
        buffer.end_line();
        // The heads pass through put_figures like any row, which lines them up with the figures
        // below.
        put_figures(say(QT_TRANSLATE_NOOP("TelvanaCalc", "total")),
                    say(QT_TRANSLATE_NOOP("TelvanaCalc", "saving")));
        line += say(QT_TRANSLATE_NOOP("TelvanaCalc", "plans"));
        buffer.end_line();
        std::for_each(section.rows.begin(), section.rows.end(), put);
    }
    buffer.end_line();
    line += say(QT_TRANSLATE_NOOP("TelvanaCalc", "Whole log"));
    buffer.end_line();
    put(bound);
}

} // namespace

int run_plans(std::istream& in, const std::string& source, const Request& request,
              std::ostream& out, std::ostream& err, const QLocale& locale) {
    // Declared before plans, which is given its address, so that it is destroyed after it.
    Cp932Decoder cp932;
    LogPlans plans(source, request.plans, request.plans_given, &cp932);
    read_log(in, plans.reading());
    const texts::LocaleFigures figures(locale);
    // Failures of the reading come out here, as the Error of the outcome; finish must therefore
    // follow read_log.
    const Outcome<PlansReport> outcome = plans.finish(figures);
    if (const Error* error = std::get_if<Error>(&outcome)) {
        return fail_without_totals(*error, err);
    }
    const PlansReport& report = std::get<PlansReport>(outcome);
    io::OutputBuffer buffer(out, request.line_buffered);
    if (request.csv) {
        write_csv(report.sections, report.whole, buffer, request.bom);
    } else {
        write_text(report, buffer, figures);
    }
    buffer.flush();
    return finish_output(out, err);
}

} // namespace telvana::cli
