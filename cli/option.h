#pragma once

// One option of telvana-calc as the option table (options.h) holds it: declared once, in the file
// of the mode it drives (options.h for those of every mode), and found by its address. Its row
// says how the parser stores it, so that the parser has no case of its own for any option.

#include "cli/given.h"
#include "cli/request.h"
#include "rules/outcome.h"
#include "rules/wording.h" // QT_TRANSLATE_NOOP, which marks the help texts

#include <optional>
#include <string>
#include <string_view>

namespace telvana::cli {

struct Option;

// The value that follows an option: as text (UTF-8) and as the bytes given, which name a file in
// the terminal's encoding. Both empty for an option that takes none.
struct OptionValue {
    std::string_view text;
    std::string_view bytes;
};

// Stores option's value in given or request; the refusal when it cannot stand (given twice, a
// band or plan that does not exist).
using Store = std::optional<Error> (*)(const Option& option, const OptionValue& value, Given& given,
                                       Request& request);

struct Option {
    const char* name;       // "--distance"; nullptr for MINUTES
    const char* short_name; // "-h", or nullptr
    const char* value;      // what follows it, "BAND"; nullptr when it takes none
    const char* help;       // its lines in --help, separated by '\n'
    Store store;            // how the parser keeps it; nullptr for MINUTES
};

// The refusal of an option that may stand once and is given again.
Error given_twice(const Option& option);

// Keeps value in text, refusing option when text already holds one.
std::optional<Error> keep_once(const Option& option, std::optional<std::string>& text,
                               std::string_view value);

// The field a row names: one of Given's, or of the Request that the modes read.
template <typename T> T& field(T Given::*member, Given& given, Request&) { return given.*member; }
template <typename T> T& field(T Request::*member, Given&, Request& request) {
    return request.*member;
}

// The stores of most rows. A flag (member a bool of Given or Request), set when given, however
// often.
template <auto member>
std::optional<Error> store_flag(const Option&, const OptionValue&, Given& given, Request& request) {
    field(member, given, request) = true;
    return std::nullopt;
}

// A value that may stand once (member a std::optional<std::string>), kept as text until the
// combination is known.
template <auto member>
std::optional<Error> store_once(const Option& option, const OptionValue& value, Given& given,
                                Request& request) {
    return keep_once(option, field(member, given, request), value.text);
}

// A file's name that may stand once: its bytes in file, its text for messages in name.
template <std::optional<std::string> Given::*file, std::string Given::*name>
std::optional<Error> store_file(const Option& option, const OptionValue& value, Given& given,
                                Request&) {
    if (std::optional<Error> error = keep_once(option, given.*file, value.bytes)) {
        return error;
    }
    given.*name = std::string(value.text);
    return std::nullopt;
}

// --help, --version: what the run shows; the other arguments are then only looked over.
template <Action action>
std::optional<Error> store_action(const Option&, const OptionValue&, Given& given,
                                  Request& request) {
    request.action = action;
    given.action_set = true;
    return std::nullopt;
}

} // namespace telvana::cli
