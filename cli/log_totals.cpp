/*
 * Prices each call of a log with the request's plans, sums the charges by carrier and writes one
 * table. read_log drives a LogReading, which hands each call to the callback in run_log, and that
 * adds to Totals. The sums are rounded and checked after the whole log is read, and the table is
 * written last, so a refused log leaves the output untouched.
 */
#include "cli/log_totals.h"

#include "cli/cli_text.h"
#include "cli/log_decoding.h"
#include "cli/log_reader.h"
#include "cli/stream_io.h"
#include "rules/charges.h"

#include "engine/exact_sum.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace telvana::cli {

namespace {

struct Totals {
    unsigned long long calls = 0;
    // Correctly rounded sums: a running sum of doubles would gather an error on every call.
    std::array<FastExactSum, kCarriers> total{};
    // A call whose mask names several carriers counts for each of them, so these can add up to
    // more than calls.
    std::array<unsigned long long, kCarriers> cheapest{};
    FastExactSum best; // each call with its cheapest carrier
};

void write_totals(const Totals& totals, const std::array<double, kCarriers>& sums, double best,
                  const Request& request, std::ostream& out, const QLocale& locale) {
    // CSV figures take the C locale: a decimal comma would clash with the field separator and
    // change with the user's settings.
    const texts::LocaleFigures figures(request.csv ? QLocale::c() : locale);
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
    // Each call has a lowest charge, so the call count also fills the last column.
    rows.push_back({"最安を選んだ場合", calls, figures.text(best), calls});

    io::OutputBuffer buffer(out, request.line_buffered);
    std::string& line = buffer.text();
    if (request.csv) {
        if (request.bom) {
            line += kUtf8Mark;
        }
        for (const Row& row : rows) {
            line += csv_field(row.name) + ',' + csv_field(row.calls) + ',' + csv_field(row.total) +
                    ',' + csv_field(row.cheapest);
            buffer.end_line("\r\n");
        }
    } else {
        // Widths are measured over all rows, header included, in terminal columns and not bytes:
        // "事業者" takes 6.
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
                // The name is left-aligned, so the space it leaves is added to the padding of the
                // next cell. With a first column of 16, a name of 6, a second column of 6 and a
                // count of 2, pad is 10 + 2 + 6 - 2 = 16. It is never under 2, as no cell is wider
                // than its column.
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

int run_log(std::istream& in, const std::string& source, const Request& request, std::ostream& out,
            std::ostream& err, const QLocale& locale) {
    // Totals and decoder are declared before the reading, so they outlive it: its callback writes
    // to the one and it is given the address of the other.
    Totals totals;
    Cp932Decoder cp932;
    LogReading reading(
        source,
        [&](const LogCall& call) {
            const std::optional<Charge> charge =
                calculate(call.minutes, call.u_far, call.u_zone, request.plans);
            // Refused before anything is added, so each counted call has a charge in every
            // carrier's sum.
            if (!charge) {
                return false;
            }
            ++totals.calls;
            const unsigned cheapest = cheapest_carriers(*charge);
            for (int comp = 0; comp < kCarriers; ++comp) {
                totals.total[comp].add((*charge)[comp]);
                // Bit comp of the mask stands for carrier comp: a mask of binary 101 adds one to
                // carriers 0 and 2.
                totals.cheapest[comp] += (cheapest >> comp) & 1u;
            }
            totals.best.add(*std::min_element(charge->begin(), charge->end()));
            return true;
        },
        &cp932);
    if (!read_log(in, reading)) {
        return fail_without_totals(*reading.error(), err);
    }
    std::array<double, kCarriers> sums{};
    for (int comp = 0; comp < kCarriers; ++comp) {
        sums[comp] = totals.total[comp].value();
    }
    const double best = totals.best.value();
    // Finite charges can still add up past the largest double. A carrier's sum may overflow while
    // the sum of the lowest charges does not, so each is checked.
    const bool finite =
        std::isfinite(best) &&
        std::all_of(sums.begin(), sums.end(), [](double sum) { return std::isfinite(sum); });
    if (!finite) {
        return fail_without_totals(reading.total_out_of_range(), err);
    }
    write_totals(totals, sums, best, request, out, locale);
    return finish_output(out, err);
}

} // namespace telvana::cli
