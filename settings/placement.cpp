#include "settings/placement.h"

#include "numbers/number_text.h"
#include "platform/numtext.h"
#include "platform/settings_store.h"

#include <QChar>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace telvana {

namespace {

// The keys in the order they are read and written, each with its member.
struct Key {
    const char* name;
    float StoredPlacement::*value;
};

constexpr Key kKeys[] = {
    {"MainLeft", &StoredPlacement::left},
    {"MainTop", &StoredPlacement::top},
    {"MainWidth", &StoredPlacement::width},
    {"MainHeight", &StoredPlacement::height},
};

constexpr int kSingleDigits = 7; // significant digits of a stored single-precision number

// The exponent marks that QLocale wrote for a single-precision number with 'G', in every locale
// of Qt 6.4 and 6.8, once their digits are ASCII (fa_IR's ×۱۰^ is ×10^ then). ar_EG's changed
// from اس to أس with Qt 6.8, ff_SN's (Adlam) came with it.
constexpr std::u32string_view kOlderExponents[] = {
    U"E",          U"e", U"\u00D710^", U"\u00B710^", U"\u0415", U"\u0627\u0633", U"\u0623\u0633",
    U"\U0001E909",
};

// The decimal separators of every locale of Qt 6.4 and 6.8.
bool is_older_separator(char32_t ch) { return ch == U'.' || ch == U',' || ch == 0x066B; }

// The marks that keep a locale's sign beside its digits in right-to-left text (ar_EG writes
// U+061C before the minus, fa_IR U+200E); they carry no value.
bool is_direction_mark(char32_t ch) { return ch == 0x061C || ch == 0x200E || ch == 0x200F; }

bool is_ascii_digit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }

// The C form without digit grouping: the period is the only separator a number may hold.
const NumberSymbols& c_form() {
    static const NumberSymbols symbols = [] {
        NumberSymbols c = c_number_symbols();
        c.group_separator.clear();
        return c;
    }();
    return symbols;
}

// A text as older versions stored it, written by QLocale in the locale of the day (its digits,
// signs, decimal separator and exponent mark, never grouped) or with ASCII digits, the ASCII
// minus and E and only the locale's separator; the number in the C form, or nothing when the
// text is not of that shape.
std::optional<float> read_older_form(const QString& text) {
    std::u32string folded;
    for (const char32_t ch : text.trimmed().toUcs4()) {
        if (is_direction_mark(ch)) {
            continue;
        }
        if (QChar::category(ch) == QChar::Number_DecimalDigit) {
            folded += static_cast<char32_t>(U'0' + QChar::digitValue(ch));
        } else {
            folded += ch == 0x2212 ? U'-' : ch; // U+2212, the minus of sv_SE and fa_IR
        }
    }
    std::size_t at = 0;
    const auto digits = [&folded, &at] {
        std::u16string run;
        while (at < folded.size() && is_ascii_digit(folded[at])) {
            run += static_cast<char16_t>(folded[at++]);
        }
        return run;
    };

    std::u16string number;
    if (at < folded.size() && folded[at] == U'-') {
        number += u'-';
        ++at;
    }
    const std::u16string whole = digits();
    std::u16string fraction;
    if (whole.empty()) {
        return std::nullopt;
    }
    if (at < folded.size() && is_older_separator(folded[at])) {
        ++at;
        fraction = digits();
        // Written in shortest form: a separator has digits after it, the last of them not 0.
        if (fraction.empty() || fraction.back() == u'0') {
            return std::nullopt;
        }
    }
    const std::u16string mantissa = whole + fraction;
    const std::size_t first = mantissa.find_first_not_of(u'0');
    if (first != std::u16string::npos && mantissa.size() - first > kSingleDigits) {
        return std::nullopt;
    }
    number += whole + u'.' + (fraction.empty() ? u"0" : fraction);

    if (at < folded.size()) {
        const std::u32string_view rest = std::u32string_view(folded).substr(at);
        std::size_t mark = 0;
        for (const std::u32string_view exponent : kOlderExponents) {
            if (rest.substr(0, exponent.size()) == exponent) {
                mark = exponent.size();
                break;
            }
        }
        if (mark == 0) {
            return std::nullopt;
        }
        at += mark;
        number += u'E';
        if (at < folded.size() && (folded[at] == U'+' || folded[at] == U'-')) {
            number += static_cast<char16_t>(folded[at++]);
        }
        const std::u16string exponent = digits();
        if (exponent.empty() || at != folded.size()) {
            return std::nullopt;
        }
        number += exponent;
    }
    return read_single(number, c_form());
}

const QString& section_name() { return placement_layout().sections.front().name; }

} // namespace

QString placement_text(float twips) {
    return qstring(write_number(twips, kSingleDigits, c_number_symbols()));
}

float placement_read_twips(const QString& text, float fallback) {
    // A number in the C form is that number, also where the user's locale would read its period
    // as a group separator; beyond single range it takes the fallback.
    if (const std::optional<double> c = read_number(utf16(text), c_form())) {
        return std::fabs(*c) <= std::numeric_limits<float>::max() ? static_cast<float>(*c)
                                                                  : fallback;
    }
    if (const std::optional<float> older = read_older_form(text)) {
        return *older;
    }
    return read_single(text).value_or(fallback);
}

const settings_store::Layout& placement_layout() {
    static const settings_store::Layout layout = [] {
        settings_store::Layout made{QStringLiteral("Telvana!"), {{QStringLiteral("Settings"), {}}}};
        for (const Key& key : kKeys) {
            made.sections.front().keys << QString::fromLatin1(key.name);
        }
        return made;
    }();
    return layout;
}

StoredPlacement placement_read() {
    StoredPlacement placement;
    for (const Key& key : kKeys) {
        const float fallback = placement.*key.value;
        const QString text =
            settings_store::read(placement_layout(), section_name(), QString::fromLatin1(key.name),
                                 placement_text(fallback));
        // A text that is no number, or out of single-precision range, takes the default.
        placement.*key.value = placement_read_twips(text, fallback);
    }
    return placement;
}

bool placement_write(const StoredPlacement& placement, QString* message) {
    std::vector<std::pair<QString, QString>> texts;
    for (const Key& key : kKeys) {
        texts.emplace_back(QString::fromLatin1(key.name), placement_text(placement.*key.value));
    }
    return settings_store::write(placement_layout(), section_name(), texts, message);
}

} // namespace telvana
