#include "platform/numtext.h"

#include <cmath>
#include <limits>

namespace telvana {

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFullWidthFirst = 0xFF01; // ！, full-width form of '!'
constexpr char16_t kFullWidthLast = 0xFF5E;  // ～, full-width form of '~'
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;

// ASCII digits, the ASCII minus and the exponent form 1E+15, with only the decimal separator
// taken from the locale: some locales write their own digits (ar_EG) or U+2212 as the minus
// (sv_SE, fa_IR with a direction mark), which the figures and the stored texts do not use.
QString write_with(double value, int digits, const QLocale& locale) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value == 0) {
        value = 0; // never "-0"
    }
    QString text = c.toString(value, 'G', digits);
    const QString separator = locale.decimalPoint();
    if (separator != QLatin1String(".")) {
        text.replace(QLatin1Char('.'), separator);
    }
    return text;
}

double round_half_even(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) {
        return down + 1.0;
    }
    return down;
}

bool is_digit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

int digit_value(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') {
        return ch - u'0';
    }
    if (ch >= u'A' && ch <= u'F') {
        return ch - u'A' + 10;
    }
    if (ch >= u'a' && ch <= u'f') {
        return ch - u'a' + 10;
    }
    return -1;
}

// The digits in the radix from the start of the text, up to the first that is not one.
double radix_digits(QStringView digits, int radix) {
    double value = 0;
    for (const QChar ch : digits) {
        const int digit = digit_value(ch.unicode());
        if (digit < 0 || digit >= radix) {
            break;
        }
        value = value * radix + digit;
    }
    return value;
}

} // namespace

QString fold_full_width(const QString& text) {
    QString folded = text;
    for (QChar& ch : folded) {
        const char16_t code = ch.unicode();
        if (code == kIdeographicSpace) {
            ch = QLatin1Char(' ');
        } else if (code >= kFullWidthFirst && code <= kFullWidthLast) {
            ch = QChar(static_cast<char16_t>(code - kFullWidthOffset));
        }
    }
    return folded;
}

// Where the locale's exponent symbol is not E (×10^ in sv_SE, اس in ar_EG), Qt 6.4 reads only
// an upper-case ASCII E and Qt 6.8 only the locale's symbol. write_number writes E and users type
// e, E or the symbol: the text is read as typed, then with its exponent written each other way.
std::optional<double> read_number(const QString& text, const QLocale& locale) {
    const QString folded = fold_full_width(text);
    QString forms[3] = {folded};
    const QString symbol = locale.exponential();
    qsizetype at = folded.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    qsizetype length = 1;
    if (at < 0 && !symbol.isEmpty()) {
        at = folded.indexOf(symbol, 0, Qt::CaseInsensitive);
        length = symbol.size();
    }
    if (at >= 0) {
        forms[1] = QString(folded).replace(at, length, QLatin1String("E"));
        if (symbol != QLatin1String("E")) {
            forms[2] = QString(folded).replace(at, length, symbol);
        }
    }
    for (const QString& form : forms) {
        bool ok = false;
        const double value = form.isNull() ? 0 : locale.toDouble(form, &ok);
        if (ok && std::isfinite(value)) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<float> read_single(const QString& text, const QLocale& locale) {
    const std::optional<double> value = read_number(text, locale);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

QString write_number(double value, const QLocale& locale) { return write_with(value, 15, locale); }

QString write_single(float value, const QLocale& locale) { return write_with(value, 7, locale); }

std::optional<std::int16_t> whole_text_id(const QString& text, const QLocale& locale) {
    const std::optional<double> value = read_number(text, locale);
    if (!value) {
        return std::nullopt;
    }
    return store_id(*value);
}

std::optional<std::int16_t> store_id(double value) {
    const double id = round_half_even(value);
    if (!(id >= std::numeric_limits<std::int16_t>::min() &&
          id <= std::numeric_limits<std::int16_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(id);
}

double leading_number(const QString& text) {
    QString number;
    number.reserve(text.size());
    for (const QChar ch : text) {
        if (ch != u' ' && ch != u'\t' && ch != u'\n') {
            number += ch;
        }
    }
    if (number.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        return radix_digits(QStringView(number).mid(2), 16);
    }
    if (number.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        return radix_digits(QStringView(number).mid(2), 8);
    }

    // [sign] digits [. digits] [E [sign] digits], at least one digit before the exponent.
    const auto at = [&number](qsizetype i) { return i < number.size() ? number[i].unicode() : 0; };
    qsizetype end = 0;
    if (at(end) == u'+' || at(end) == u'-') {
        ++end;
    }
    bool any_digit = false;
    for (; is_digit(at(end)); ++end) {
        any_digit = true;
    }
    if (at(end) == u'.') {
        for (++end; is_digit(at(end)); ++end) {
            any_digit = true;
        }
    }
    if (!any_digit) {
        return 0;
    }
    if (at(end) == u'E' || at(end) == u'e') {
        qsizetype exponent = end + 1;
        if (at(exponent) == u'+' || at(exponent) == u'-') {
            ++exponent;
        }
        if (is_digit(at(exponent))) {
            while (is_digit(at(exponent))) {
                ++exponent;
            }
            end = exponent;
        }
    }
    // Overflow gives an infinity and underflow 0, which is what the id needs.
    return QLocale::c().toDouble(QStringView(number).left(end));
}

} // namespace telvana
