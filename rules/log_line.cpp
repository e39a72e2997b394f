#include "rules/log_line.h"

#include "rules/band_choice.h"
#include "rules/plain_text.h"
#include "rules/quoting.h"
#include "rules/wording.h"

#include "engine/names.h"
#include "numbers/number_text.h"
#include "numbers/utf.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace telvana::rules {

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
        const std::size_t end = separator_at(line, start);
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

} // namespace

bool blank_or_comment(std::string_view line) {
    for (const char ch : line) {
        if (ch != ' ' && ch != '\t' && ch != '\r') {
            return ch == '#';
        }
    }
    return true;
}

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
    const std::string folded =
        ascii(fields[0]) ? std::string() : utf16_to_utf8(fold_full_width(utf8_to_utf16(fields[0])));
    const std::string_view number = folded.empty() ? fields[0] : std::string_view(folded);
    const std::optional<double> minutes = texts::read_plain_number(number);
    if (!minutes) {
        if (first && cannot_be_a_call(number, fields, count)) {
            return SkipLine{}; // a header
        }
        const texts::NumberFault fault = texts::plain_number_fault(number);
        const bool semicolons = count == 1 && fields[0].find(';') != std::string_view::npos;
        return bad(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "MINUTES %1 %2"), texts::quote(fields[0]),
                texts::number_fault_text(
                    fault, semicolons
                               ? say(QT_TRANSLATE_NOOP("TelvanaCalc", " (fields are separated "
                                                                      "by commas or tabs, not "
                                                                      "by semicolons)"))
                               : say(QT_TRANSLATE_NOOP("TelvanaCalc", " written with a period")))));
    }
    if (count < kLogFields) {
        return bad(say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "expected 3 fields (MINUTES,DISTANCE,TIME), found %1"),
            std::to_string(count)));
    }
    const std::optional<std::int16_t> u_far = band_of(fields[1], far_band_names, find_far_band);
    if (!u_far) {
        return bad(
            say(QT_TRANSLATE_NOOP("TelvanaCalc", "DISTANCE %1 is not a distance band%2: give its "
                                                 "name as the list shows it, or its position from "
                                                 "0 to 6 (telvana-calc --help lists them)"),
                texts::quote(fields[1]), band_name_note(fields[1])));
    }
    const std::optional<std::int16_t> u_zone = band_of(fields[2], zone_band_names, find_zone_band);
    if (!u_zone) {
        return bad(say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                         "TIME %1 is not a time band%2: give its name as the "
                                         "list shows it, or its position from 0 to 2 "
                                         "(telvana-calc --help lists them)"),
                       texts::quote(fields[2]), band_name_note(fields[2])));
    }
    return LogCall{*minutes, *u_far, *u_zone};
}

// A plain loop: find_first_of searches its set of two characters once for every character of
// the line.
std::size_t separator_at(std::string_view line, std::size_t start) {
    for (std::size_t at = start; at < line.size(); ++at) {
        if (line[at] == ',' || line[at] == '\t') {
            return at;
        }
    }
    return std::string_view::npos;
}

} // namespace telvana::rules
