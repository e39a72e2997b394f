#include "cli/batch.h"

#include "cli/cli_text.h"
#include "cli/stream_io.h"
#include "rules/charges.h"
#include "rules/wording.h"

#include "engine/tariff.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace telvana::cli {

namespace {

constexpr std::size_t kFields = 3 + kPlanSlots;
const char* const kFieldNames[kFields] = {"MINUTES", "FAR", "ZONE", "P0", "P1", "P2",
                                          "P3",      "P4",  "P5",   "P6", "P7"};

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

// The fields of a line, split at runs of blanks: where the first kFields + 1 begin and how long
// they are, and how many the line holds in all. Plain arrays, so that nothing is cleared per line.
struct Fields {
    const char* begin[kFields + 1];
    std::size_t size[kFields + 1];
    std::size_t count;

    std::string_view operator[](std::size_t i) const { return {begin[i], size[i]}; }
};

void split_fields(std::string_view line, Fields& fields) {
    fields.count = 0;
    const char* at = line.data();
    const char* const end = at + line.size();
    while (at != end) {
        while (at != end && is_blank(*at)) {
            ++at;
        }
        const char* const start = at;
        while (at != end && !is_blank(*at)) {
            ++at;
        }
        if (at != start) {
            if (fields.count < kFields + 1) {
                fields.begin[fields.count] = start;
                fields.size[fields.count] = static_cast<std::size_t>(at - start);
            }
            ++fields.count;
        }
    }
}

// Failure text quoting a field, escaped and cut.
Error bad_field(std::size_t index, std::string_view text, const std::string& why) {
    return Error{kExitFailure,
                 //: a field's name (MINUTES, FAR, …), the field quoted, what is wrong with it
                 say(QT_TRANSLATE_NOOP("TelvanaCalc", "%1 %2 %3"), kFieldNames[index],
                     texts::quote(text), why)};
}

int fail(io::OutputBuffer& out, std::ostream& err, const std::string& message) {
    out.flush(); // the answers of the lines before come first
    err << "telvana-calc: " << message << '\n';
    err.flush();
    return kExitFailure;
}

} // namespace

std::variant<SkipLine, BatchCase, Error> parse_batch_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1); // a line of a file written on Windows
    }
    Fields fields; // NOLINT: filled by split_fields
    split_fields(line, fields);
    const std::size_t count = fields.count;
    if (count == 0 || *fields.begin[0] == '#') {
        return SkipLine{};
    }
    if (count != kFields) {
        return Error{
            kExitFailure,
            say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                  "expected %1 fields (MINUTES FAR ZONE P0 P1 P2 P3 P4 P5 P6 P7), "
                                  "found %2"),
                std::to_string(kFields), std::to_string(count))};
    }
    double values[kFields];
    for (std::size_t i = 0; i < kFields; ++i) {
        if (!texts::read_plain_number(fields[i], values[i])) {
            return bad_field(i, fields[i],
                             texts::number_fault_text(
                                 texts::plain_number_fault(fields[i]),
                                 say(QT_TRANSLATE_NOOP("TelvanaCalc", " written with a period"))));
        }
    }
    const auto band = [&](std::size_t index, int count) -> std::optional<std::int16_t> {
        const double value = values[index];
        if (value != std::floor(value) || value < 0 || value >= count) {
            return std::nullopt;
        }
        return static_cast<std::int16_t>(value);
    };
    const std::optional<std::int16_t> u_far = band(1, kFarBands);
    if (!u_far) {
        return bad_field(
            1, fields[1],
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "is not a whole number from 0 to 6")));
    }
    const std::optional<std::int16_t> u_zone = band(2, kZoneBands);
    if (!u_zone) {
        return bad_field(
            2, fields[2],
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "is not a whole number from 0 to 2")));
    }
    BatchCase result{values[0], *u_far, *u_zone, {}};
    for (std::size_t slot = 0; slot < kPlanSlots; ++slot) {
        result.plans[slot] = values[3 + slot];
    }
    return result;
}

int run_batch(std::istream& in, std::ostream& out, std::ostream& err, bool line_buffered) {
    io::LineReader reader(in);
    io::OutputBuffer answers(out, line_buffered);
    std::string_view line;
    for (;;) {
        const io::LineReader::Next next = reader.next(line);
        if (next == io::LineReader::Next::End) {
            break;
        }
        if (next == io::LineReader::Next::ReadFailed) {
            return fail(answers, err,
                        say(QT_TRANSLATE_NOOP("TelvanaCalc", "cannot read standard input")));
        }
        const auto at = [&reader] {
            return say(QT_TRANSLATE_NOOP("TelvanaCalc", "line %1: "),
                       std::to_string(reader.number()));
        };
        if (next == io::LineReader::Next::TooLong) {
            return fail(answers, err,
                        at() + say(QT_TRANSLATE_NOOP("TelvanaCalc", "longer than %1 bytes"),
                                   std::to_string(io::kMaxLineBytes)));
        }
        const std::variant<SkipLine, BatchCase, Error> parsed = parse_batch_line(line);
        if (const Error* error = std::get_if<Error>(&parsed)) {
            return fail(answers, err, at() + error->message);
        }
        const BatchCase* one = std::get_if<BatchCase>(&parsed);
        if (one == nullptr) {
            continue;
        }
        const std::optional<Charge> charge =
            calculate(one->minutes, one->u_far, one->u_zone, one->plans);
        if (!charge) {
            return fail(answers, err,
                        at() + say(QT_TRANSLATE_NOOP(
                                   "TelvanaCalc", "a charge is out of range (the minutes or plan "
                                                  "values are too large)")));
        }
        append_batch_result(answers.text(), *charge);
        answers.end_line();
        if (!out) {
            break;
        }
    }
    answers.flush();
    return finish_output(out, err);
}

std::string format_batch_result(const Charge& charge) {
    std::string out;
    append_batch_result(out, charge);
    return out;
}

void append_batch_result(std::string& out, const Charge& charge) {
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        if (comp > 0) {
            out += ' ';
        }
        texts::append_shortest(out, charge[comp]);
    }
}

} // namespace telvana::cli
