#include "platform/numtext.h"

#include "numbers/number_text.h"

#include <QStringList>

namespace telvana {

std::u16string utf16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QString qstring(const std::u16string& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Qt's locale data differ between versions (the exponent symbol of ar_EG, the minus of fa_IR with
// its direction mark); the rules read the ASCII forms besides the locale's own, so a text reads
// alike on every version.
NumberSymbols number_symbols(const QLocale& locale) {
    NumberSymbols symbols;
    symbols.decimal_point = utf16(locale.decimalPoint());
    symbols.group_separator = utf16(locale.groupSeparator());
    symbols.minus_sign = utf16(locale.negativeSign());
    symbols.plus_sign = utf16(locale.positiveSign());
    symbols.exponential = utf16(locale.exponential());
    const QString zero = locale.zeroDigit();
    symbols.zero_digit = zero.size() == 1 ? zero.front().unicode() : u'0';

    // The group sizes as the locale writes a long number (2 after the first group in hi_IN), and
    // the fewest digits it groups at all (1234 is written without a separator in es_ES).
    const QString group = locale.groupSeparator();
    if (group.isEmpty()) {
        return symbols;
    }
    QLocale plain(locale);
    plain.setNumberOptions(QLocale::DefaultNumberOptions);
    const QStringList parts = plain.toString(1234567890123LL).split(group);
    if (parts.size() >= 3) {
        symbols.group_least = static_cast<int>(parts.last().size());
        symbols.group_higher = static_cast<int>(parts[parts.size() - 2].size());
    }
    qlonglong power = 1;
    for (int i = 1; i < symbols.group_least; ++i) {
        power *= 10;
    }
    for (int minimum = 1; minimum <= 4; ++minimum) {
        power *= 10;
        if (plain.toString(power).contains(group)) {
            symbols.group_minimum = minimum;
            break;
        }
    }
    return symbols;
}

QString fold_full_width(const QString& text) { return qstring(fold_full_width(utf16(text))); }

std::optional<double> read_number(const QString& text, const QLocale& locale) {
    return read_number(utf16(text), number_symbols(locale));
}

std::optional<float> read_single(const QString& text, const QLocale& locale) {
    return read_single(utf16(text), number_symbols(locale));
}

// ASCII digits, the ASCII minus and the exponent form 1E+15, with only the decimal separator
// taken from the locale: some locales write their own digits (ar_EG) or U+2212 as the minus
// (sv_SE, fa_IR with a direction mark), which the figures and the stored texts do not use.
QString write_number(double value, const QLocale& locale) {
    return qstring(write_number(value, 15, number_symbols(locale)));
}

QString write_single(float value, const QLocale& locale) {
    return qstring(write_number(value, 7, number_symbols(locale)));
}

std::optional<std::int16_t> whole_text_id(const QString& text, const QLocale& locale) {
    const std::optional<double> value = read_number(text, locale);
    if (!value) {
        return std::nullopt;
    }
    return store_id(*value);
}

double leading_number(const QString& text) { return leading_number(utf16(text)); }

} // namespace telvana
