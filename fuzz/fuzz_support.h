#pragma once

// What the fuzz targets share: the reading of an input as a locale and a text, and the check
// that stops the run on a violated property.

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace telvana::fuzz {

// Reports the violated property with the value at fault, then aborts so that the fuzzer keeps
// the input.
[[noreturn]] inline void fail(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "property violated: %s\n", what);
    if (!detail.isEmpty()) {
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    }
    std::abort();
}

inline void check(bool holds, const char* what, const QString& detail = QString()) {
    if (!holds) {
        fail(what, detail);
    }
}

inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline QString describe(double value) { return QString::number(value, 'g', 17); }

// An input as a text in a locale. The first byte chooses: bits 0-1 the locale (Japanese,
// German, French, C), bit 2 the encoding of the rest (clear: UTF-8, set: raw UTF-16 code units,
// lone surrogates included), bits 3-7 left to the target. So a seed file that begins with '@'
// is Japanese UTF-8, 'A' German, 'B' French, 'C' the C locale.
struct TextInput {
    QLocale locale;
    QString text;
    unsigned extra = 0; // bits 3-7 of the first byte
    const std::uint8_t* rest = nullptr;
    std::size_t rest_size = 0;
};

inline const QLocale& fuzz_locale(unsigned index) {
    static const QLocale locales[] = {
        QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale::c(),
    };
    return locales[index % 4];
}

inline bool read_input(const std::uint8_t* data, std::size_t size, TextInput& input) {
    if (size == 0) {
        return false;
    }
    const unsigned selector = data[0];
    input.locale = fuzz_locale(selector & 3);
    input.extra = selector >> 3;
    input.rest = data + 1;
    input.rest_size = size - 1;
    if (selector & 4) {
        QString text(static_cast<qsizetype>(input.rest_size / 2), Qt::Uninitialized);
        std::memcpy(text.data(), input.rest, static_cast<std::size_t>(text.size()) * 2);
        input.text = text;
    } else {
        input.text = QString::fromUtf8(reinterpret_cast<const char*>(input.rest),
                                       static_cast<qsizetype>(input.rest_size));
    }
    return true;
}

} // namespace telvana::fuzz
