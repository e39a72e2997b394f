#include "rules/plain_text.h"
#include "rules/wording.h"

#include "engine/names.h"
#include "engine/plan.h"
#include "numbers/c_double.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace telvana::cli::texts {

namespace {

// The text without one leading '+', which from_chars does not take; "+-3" stays as it is.
std::string_view without_plus(std::string_view text) {
    if (text.size() >= 2 && text[0] == '+' && text[1] != '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// The decimal order of magnitude of a number text that from_chars found out of range: where its
// first non-zero digit stands, plus the exponent (saturated).
long long order_of(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    long long order = 0;
    bool found = false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
        if (found) {
            ++order;
        } else if (text[at] != '0') {
            found = true;
        }
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (long long place = -1; at < text.size() && is_digit(text[at]); ++at, --place) {
            if (!found && text[at] != '0') {
                found = true;
                order = place;
            }
        }
    }
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        for (; at < text.size() && is_digit(text[at]); ++at) {
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1'000'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    return order + exponent;
}

// Plain decimals of at most 15 digits without exponent ("0", "12.5", "-3"), the common case, read
// without from_chars: the digits as a whole number and one division by a power of ten are both
// exact operations on exact operands, so the result is the correctly rounded value, as
// from_chars gives it.
bool read_short_decimal(std::string_view text, double& value) {
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    at += negative ? 1 : 0;
    std::int64_t digits = 0;
    int count = 0;
    int fraction = -1; // digits after the point, once there is one
    for (; at < text.size(); ++at) {
        const char ch = text[at];
        if (is_digit(ch)) {
            if (++count > 15) {
                return false;
            }
            digits = digits * 10 + (ch - '0');
            fraction += fraction >= 0 ? 1 : 0;
        } else if (ch == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0) {
        return false;
    }
    value = static_cast<double>(digits);
    if (fraction > 0) {
        value /= kPowers[fraction];
    }
    value = negative ? -value : value;
    return true;
}

} // namespace

bool read_plain_number(std::string_view text, double& value) {
    text = without_plus(text);
    if (read_short_decimal(text, value)) {
        return true;
    }
    double read = 0;
    const CDoubleRead got = read_c_double(text, read);
    if (got.error != std::errc() || got.used != text.size() || !std::isfinite(read)) {
        return false;
    }
    value = read;
    return true;
}

std::optional<double> read_plain_number(std::string_view text) {
    double value = 0;
    if (!read_plain_number(text, value)) {
        return std::nullopt;
    }
    return value;
}

NumberFault plain_number_fault(std::string_view text) {
    text = without_plus(text);
    double value = 0;
    const CDoubleRead got = read_c_double(text, value);
    if (got.used != text.size() || got.error == std::errc::invalid_argument) {
        return NumberFault::NotANumber;
    }
    if (got.error == std::errc::result_out_of_range) {
        return order_of(text) >= 0 ? NumberFault::TooLarge : NumberFault::TooSmall;
    }
    return std::isfinite(value) ? NumberFault::None : NumberFault::NotFinite;
}

std::string number_fault_text(NumberFault fault) {
    switch (fault) {
    case NumberFault::None:
        break;
    case NumberFault::NotANumber:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "is not a number"));
    case NumberFault::NotFinite:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc", "is not a finite number"));
    case NumberFault::TooLarge:
        return say(
            QT_TRANSLATE_NOOP("TelvanaCalc", "is too large for a double (beyond 1.8e308 in size)"));
    case NumberFault::TooSmall:
        return say(QT_TRANSLATE_NOOP("TelvanaCalc",
                                     "is too close to 0 for a double (below 4.9e-324 in size)"));
    }
    return say(QT_TRANSLATE_NOOP("TelvanaCalc", "is a number"));
}

std::string number_fault_text(NumberFault fault, const std::string& hint) {
    std::string text = number_fault_text(fault);
    if (fault == NumberFault::NotANumber) {
        text += hint;
    }
    return text;
}

std::string shortest_text(double value) {
    std::string out;
    append_shortest(out, value);
    return out;
}

void append_shortest(std::string& out, double value) {
    // Enough for the longest shortest form, "-2.2250738585072014e-308".
    char buffer[std::numeric_limits<double>::max_digits10 + 16];
    // By length: the iterator form of append takes a far slower path.
    out.append(buffer, write_c_double(buffer, sizeof buffer, value));
}

void append_figure(std::string& out, double value) {
    if (value == 0) {
        out += '0'; // never "-0"
        return;
    }
    char buffer[32];
    const std::size_t length =
        write_c_double(buffer, sizeof buffer, value, CDoubleForm::General, 15);
    for (char* at = buffer; at != buffer + length; ++at) {
        out += *at == 'e' ? 'E' : *at;
    }
}

std::string figure_text(double value) {
    std::string out;
    append_figure(out, value);
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t utf8_length(std::string_view text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void append_hex_escape(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

} // namespace

std::string quote(std::string_view text) {
    std::string out;
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (shown == kQuotedCharacters) {
            out += "…";
            break;
        }
        char32_t code = 0;
        const std::size_t length = utf8_length(text, at, code);
        if (length == 0) {
            append_hex_escape(out, "\\x", static_cast<unsigned char>(text[at]), 2);
            at += 1;
        } else {
            if (code == '\r') {
                out += "\\r";
            } else if (code == '\n') {
                out += "\\n";
            } else if (code == '\t') {
                out += "\\t";
            } else if (code == '\\' || code == '"') {
                out += '\\';
                out += static_cast<char>(code);
            } else if (code < 0x20 || code == 0x7F) {
                append_hex_escape(out, "\\x", code, 2);
            } else if ((code >= 0x80 && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) ||
                       (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                       code == 0xFEFF) {
                // C1 controls (CSI among them), and characters that do not show: zero-width
                // ones, direction controls, the byte-order mark.
                append_hex_escape(out, "\\u", code, 4);
            } else {
                out.append(text.substr(at, length));
            }
            at += length;
        }
        ++shown;
    }
    //: what the user gave, quoted in a message: the language's own quotation marks
    return say(QT_TRANSLATE_NOOP("TelvanaCalc", "\"%1\""), out);
}

namespace {

void append_plan_line(std::string& out, int slot, double code, const char* name) {
    std::string key = std::to_string(slot) + "=" + shortest_text(code);
    key.resize(8, ' '); // the longest key is "4=12.5"
    out += "  " + key + name + " (" + plan_group_names[static_cast<std::size_t>(slot)] + ")\n";
}

} // namespace

std::string plan_lines(int slot) {
    std::string out;
    if (slot >= 0 && slot < kPlanSlots) {
        append_plan_line(out, slot, 0, "なし");
    }
    for (const PlanEntry& entry : plan_catalog) {
        if (slot < 0 || entry.slot == slot) {
            append_plan_line(out, entry.slot, entry.code, entry.name);
        }
    }
    return out;
}

std::string without_last_newline(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

} // namespace telvana::cli::texts

namespace telvana::cli {

std::string csv_field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char ch : text) {
        out += ch;
        if (ch == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::string carrier_name(std::size_t comp) {
    static const std::array<std::string, kCarriers> names = [] {
        std::array<std::string, kCarriers> all;
        for (std::size_t i = 0; i < kCarriers; ++i) {
            std::string_view label = carrier_labels[i];
            while (!label.empty() && label.front() == ' ') {
                label.remove_prefix(1);
            }
            while (!label.empty() && label.back() == ' ') {
                label.remove_suffix(1);
            }
            all[i] = std::string(label);
        }
        return all;
    }();
    return names[comp];
}

std::string carriers_text(unsigned carriers) {
    std::string text;
    for (std::size_t comp = 0; comp < kCarriers; ++comp) {
        if ((carriers & (1u << comp)) != 0) {
            text += (text.empty() ? "" : " / ") + carrier_name(comp);
        }
    }
    return text;
}

std::string cheapest_names(const Charge& charge) {
    return carriers_text(cheapest_carriers(charge));
}

} // namespace telvana::cli
