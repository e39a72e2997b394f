#pragma once

// telvana-calc's texts for a person, in the user's language: written in English in the code and
// translated through the catalogue that the program installs at start (platform/messages.h).
// What they show of the data (names, figures, what the user typed) goes in through %1, %2, …
// as it is, the same in every language.

#include <QCoreApplication>
#include <QString>

#include <string>
#include <string_view>

namespace telvana::cli {

// The translation context of telvana-calc: TelvanaCalc::tr("…"). The class has the context's
// name, which lupdate then finds however it reads the code around a call.
class TelvanaCalc {
    Q_DECLARE_TR_FUNCTIONS(TelvanaCalc)
};

namespace translate_detail {

inline QString part_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace translate_detail

// translated (a TelvanaCalc::tr result) as UTF-8, its %1, %2, … replaced in one pass by the UTF-8
// texts given, so that a part holding "%2" stays as it is.
template <typename... Parts> std::string say(const QString& translated, const Parts&... parts) {
    if constexpr (sizeof...(Parts) == 0) {
        return translated.toStdString();
    } else {
        return translated.arg(translate_detail::part_text(parts)...).toStdString();
    }
}

} // namespace telvana::cli
