#pragma once

// The texts for a person that telvana-calc and the shared rules give, in the user's language.
// They are written in English in the code, each marked QT_TRANSLATE_NOOP("TelvanaCalc", "…")
// where it stands, which is how lupdate finds them for the catalogues (translations/);
// telvana-calc hands the texts to Qt's translation (use_translations), the web page to the
// catalogue's Japanese (web/page_texts.py), and without either they stay English. What the texts
// show of the data (names, figures, what the user typed) goes in through %1, %2, … as it is, the
// same in every language.

#include <string>
#include <string_view>

// The marker as Qt defines it, for the code that is built without Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace telvana::rules {

// Gives the text to show for an English source text (UTF-8 both).
using Translator = std::string (*)(const char* source);

// The translator every text goes through from now on; nullptr: none, the English text.
void set_translator(Translator translator);

namespace wording_detail {
std::string say(const char* source, const std::string_view* parts, std::size_t count);
} // namespace wording_detail

// source translated, its %1, %2, … (to %9) replaced in one pass by the parts, so that a part
// holding "%2" stays as it is.
template <typename... Parts> std::string say(const char* source, const Parts&... parts) {
    const std::string_view list[sizeof...(Parts) + 1] = {std::string_view(parts)...};
    return wording_detail::say(source, list, sizeof...(Parts));
}

} // namespace telvana::rules
