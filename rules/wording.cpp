/*
 * Fetches a message's text through one program-wide translator and fills in its placeholders. Each
 * text uses whichever translator is set when it is made.
 */
#include "rules/wording.h"

namespace telvana::rules {

namespace {

Translator current = nullptr;

} // namespace

void set_translator(Translator translator) { current = translator; }

namespace wording_detail {

std::string say(const char* source, const std::string_view* parts, std::size_t count) {
    const std::string text = current != nullptr ? current(source) : std::string(source);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        // A number without a part stays as written, as "%3" does with two parts. Only one digit is
        // read, so "%10" is %1 followed by "0".
        if (text[at] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < count) {
            out += parts[next - '1'];
            ++at;
        } else {
            out += text[at];
        }
    }
    return out;
}

} // namespace wording_detail

} // namespace telvana::rules
