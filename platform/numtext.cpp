#include "platform/numtext.h"

#include <cmath>
#include <limits>

namespace telvana {

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kFullWidthFirst = 0xFF01; // ！, full-width form of '!'
constexpr char16_t kFullWidthLast = 0xFF5E;  // ～, full-width form of '~'
constexpr char16_t kFullWidthOffset = 0xFF01 - 0x21;

QString write_with(double value, int digits, const QLocale& locale) {
    QLocale out = locale;
    out.setNumberOptions(QLocale::OmitGroupSeparator);
    if (value == 0) {
        value = 0; // never "-0"
    }
    return out.toString(value, 'G', digits);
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

std::optional<double> read_number(const QString& text, const QLocale& locale) {
    bool ok = false;
    const double value = locale.toDouble(fold_full_width(text), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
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

} // namespace telvana
