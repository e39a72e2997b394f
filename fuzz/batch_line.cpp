// Batch input of telvana-calc: each line read as a case, its answer, and the run over the whole
// input as standard input.

#include "fuzz_support.h"
#include "rules/quoting.h"

#include "cli/batch.h"
#include "cli/cli_text.h"
#include "cli/run.h"
#include "cli/stream_io.h"
#include "engine/charge.h"
#include "engine/plan.h"
#include "rules/charges.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace telvana;
using namespace telvana::cli;
using namespace telvana::fuzz;

namespace {

QString quoted(std::string_view line) {
    return QLatin1Char('"') + QString::fromUtf8(line.data(), qsizetype(line.size())) +
           QLatin1Char('"');
}

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

// A line the reader skips: nothing but blanks, or a first field beginning with #.
bool is_skipped(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    for (const char ch : line) {
        if (!is_blank(ch)) {
            return ch == '#';
        }
    }
    return true;
}

bool same_case(const BatchCase& a, const BatchCase& b) {
    if (!same_bits(a.minutes, b.minutes) || a.u_far != b.u_far || a.u_zone != b.u_zone) {
        return false;
    }
    for (std::size_t slot = 0; slot < kPlanSlots; ++slot) {
        if (!same_bits(a.plans[slot], b.plans[slot])) {
            return false;
        }
    }
    return true;
}

// The case written back as a line, each number in its shortest form.
std::string line_of(const BatchCase& one) {
    std::string line = cli::texts::shortest_text(one.minutes) + ' ' + std::to_string(one.u_far) +
                       ' ' + std::to_string(one.u_zone);
    for (const double plan : one.plans) {
        line += ' ' + cli::texts::shortest_text(plan);
    }
    return line;
}

// The answer to one line as run_batch writes it, or empty when the run stops there.
std::optional<std::string> answer(std::string_view line) {
    const std::variant<SkipLine, BatchCase, Error> parsed = parse_batch_line(line);
    if (std::holds_alternative<SkipLine>(parsed)) {
        check(is_skipped(line), "only blank and comment lines are skipped", quoted(line));
        return std::string();
    }
    check(!is_skipped(line), "blank and comment lines are skipped", quoted(line));
    if (const Error* error = std::get_if<Error>(&parsed)) {
        check(error->status == kExitFailure && !error->message.empty(),
              "a bad line is a failure with a message", quoted(line));
        return std::nullopt;
    }
    const BatchCase& one = std::get<BatchCase>(parsed);
    check(one.u_far >= 0 && one.u_far <= 6 && one.u_zone >= 0 && one.u_zone <= 2,
          "the bands are positions of the lists", quoted(line));
    const std::variant<SkipLine, BatchCase, Error> reread = parse_batch_line(line_of(one));
    check(std::holds_alternative<BatchCase>(reread) && same_case(std::get<BatchCase>(reread), one),
          "the case written back reads as the same case", quoted(line));

    // The figures of the engine itself, with the same plans.
    plan_opt = one.plans;
    const Charge direct = charge_calc(one.minutes, one.u_far, one.u_zone);
    bool finite = true;
    for (const double figure : direct) {
        finite = finite && std::isfinite(figure);
    }
    const std::optional<Charge> charge = calculate(one.minutes, one.u_far, one.u_zone, one.plans);
    check(charge.has_value() == finite, "a case has figures exactly when they are finite",
          quoted(line));
    if (!charge) {
        return std::nullopt;
    }
    const std::string result = format_batch_result(*charge);
    std::size_t start = 0;
    for (std::size_t comp = 0; comp < direct.size(); ++comp) {
        const std::size_t end = comp + 1 < direct.size() ? result.find(' ', start) : result.size();
        check(end != std::string::npos, "six figures", QString::fromStdString(result));
        double figure = 0;
        const char* first = result.data() + start;
        const char* last = result.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, figure);
        check(ec == std::errc() && ptr == last && same_bits(figure, direct[comp]),
              "each figure reads back as the engine's own double",
              quoted(line) + QLatin1String(" -> ") + QString::fromStdString(result));
        start = end + 1;
    }
    return result + '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Lines as std::getline gives them (a last line without its line feed counts), after one
    // byte-order mark at the very start; a line longer than the limit stops the run.
    std::string expected_out;
    bool stopped = false;
    std::size_t start = input.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < input.size() && !stopped) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            end = input.size();
        }
        std::string_view line = std::string_view(input).substr(start, end - start);
        const std::size_t cr = !line.empty() && line.back() == '\r' ? 1 : 0;
        if (line.size() - cr > io::kMaxLineBytes) {
            stopped = true;
            break;
        }
        const std::optional<std::string> one = answer(line);
        if (one) {
            expected_out += *one;
        } else {
            stopped = true;
        }
        start = end + 1;
    }

    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_batch(in, out, err);
    check(out.str() == expected_out, "the run answers every line up to the first bad one",
          QString::fromStdString(out.str()));
    check(status == (stopped ? kExitFailure : kExitOk), "the exit status tells whether it stopped",
          QString::number(status));
    check(err.str().empty() != stopped, "a stop is reported, a full run is not",
          QString::fromStdString(err.str()));
    // Messages quote fields escaped and cut: one line, no control characters, bounded length.
    const std::string message = err.str();
    bool plain = message.empty() || message.back() == '\n';
    for (std::size_t i = 0; i + 1 < message.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(message[i]);
        plain = plain && ch >= 0x20 && ch != 0x7F;
    }
    check(plain && message.size() < 1024, "a message is one short line of printable text",
          quoted(message));
    return 0;
}
