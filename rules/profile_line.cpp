/*
 * Turns one line of a usage profile into a row, a skipped line or an error. The line is cut at its
 * first separator: the text before it is checked as the count, and the rest goes to the log-line
 * parser, which so sees the fields of a log line. The checks run in a fixed order (blank or
 * comment, header, count, number of fields, call, sign of the minutes), and the first one that
 * fails decides the message. No state is kept between lines, so the caller has to say through
 * first whether a header may still come.
 */
#include "rules/profile_line.h"

#include "rules/log_line.h"
#include "rules/plain_text.h"
#include "rules/quoting.h"
#include "rules/wording.h"

#include "numbers/number_text.h"
#include "numbers/utf.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace telvana::rules {

namespace {

constexpr std::size_t kProfileFields = 4; // COUNT, MINUTES, DISTANCE, TIME; more are ignored

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// How many fields line has, up to kProfileFields (the rest is not looked at).
std::size_t field_count(std::string_view line) {
    // Fields are one more than separators, so a line without a separator, even an empty one,
    // counts as 1.
    std::size_t count = 1;
    for (std::size_t at = separator_at(line, 0);
         at != std::string_view::npos && count < kProfileFields; at = separator_at(line, at + 1)) {
        ++count;
    }
    return count;
}

bool has_digit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

Error bad(std::string message) { return Error{kExitFailure, std::move(message)}; }

} // namespace

ProfileCount read_profile_count(std::string_view text) {
    text = trimmed(text);
    // The cast matters where char is signed: there bytes from 0x80 up are negative and would all
    // pass as ASCII, leaving full-width digits unfolded.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    const std::string folded =
        ascii ? std::string(text) : utf16_to_utf8(fold_full_width(utf8_to_utf16(text)));
    const std::optional<double> value = texts::read_plain_number(folded);
    // 30.0 equals its floor and passes, while 30.5 and 0.5 are refused. The negated comparison
    // also refuses a NaN, which a plain "< 1" would let through.
    if (!value || !(*value >= 1) || std::floor(*value) != *value) {
        return {0, CountFault::NotWhole};
    }
    // Must come before the cast below, since converting a double beyond unsigned's range is
    // undefined. 10000 itself still passes.
    if (*value > kMaxProfileCount) {
        return {0, CountFault::TooMany};
    }
    return {static_cast<unsigned>(*value), CountFault::None};
}

bool profile_minutes_refused(double minutes) { return minutes < 0; }

std::variant<SkipLine, ProfileRow, Error> parse_profile_line(std::string_view line, bool first) {
    // A CRLF file split at line feeds leaves this '\r', which would otherwise become part of the
    // last field.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (blank_or_comment(line)) {
        return SkipLine{};
    }
    const std::size_t end = separator_at(line, 0);
    const std::string_view count_text =
        trimmed(line.substr(0, end == std::string_view::npos ? line.size() : end));
    const std::string_view rest =
        end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    // Folded first because has_digit knows ASCII digits only: a first row with the count "３０"
    // would otherwise look like one without digits.
    const std::string folded_count = utf16_to_utf8(fold_full_width(utf8_to_utf16(count_text)));
    if (first && !has_digit(folded_count) &&
        std::holds_alternative<SkipLine>(parse_log_line(rest, true))) {
        return SkipLine{}; // a header
    }
    const ProfileCount count = read_profile_count(count_text);
    if (count.fault == CountFault::NotWhole) {
        return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                         "COUNT %1 is not a whole number of calls of at least 1"),
                       texts::quote(count_text)));
    }
    if (count.fault == CountFault::TooMany) {
        return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc", "COUNT %1 is more than %2 calls: split "
                                                        "the row into rows of at most %2"),
                       texts::quote(count_text), std::to_string(kMaxProfileCount)));
    }
    // Counted over the whole line, so "30,5,1" is reported as 3 fields, COUNT included, before the
    // log-line parser sees the shorter rest.
    const std::size_t fields = field_count(line);
    if (fields < kProfileFields) {
        return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc", "expected 4 fields "
                                                        "(COUNT,MINUTES,DISTANCE,TIME), found %1"),
                       std::to_string(fields)));
    }
    std::variant<SkipLine, LogCall, Error> call = parse_log_line(rest, false);
    if (Error* error = std::get_if<Error>(&call)) {
        return std::move(*error);
    }
    const LogCall& read = std::get<LogCall>(call);
    if (profile_minutes_refused(read.minutes)) {
        const std::size_t minutes_end = separator_at(rest, 0);
        return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                         "MINUTES %1 is negative: give a call length of 0 or more"),
                       texts::quote(trimmed(rest.substr(0, minutes_end)))));
    }
    return ProfileRow{count.count, read};
}

} // namespace telvana::rules
