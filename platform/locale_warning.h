#pragma once

#include <QtGlobal>

namespace telvana {

// While it lives, leaves out the warning that Qt 6.5 and later print on standard error when the C
// library's locale is not UTF-8 ("Detected locale "C" with character encoding "ANSI_X3.4-1968",
// which is not UTF-8", on a plain LANG=C run or with a locale that is not installed). Qt then
// switches the character type to UTF-8 itself; the program reads the terminal's encoding from the
// locale before that, where it needs it, and takes the number format from the locale's name, so
// the warning tells its user nothing. Made before the application object, ended after it; every
// other message passes.
class LocaleWarningFilter {
public:
    LocaleWarningFilter();
    ~LocaleWarningFilter();
    LocaleWarningFilter(const LocaleWarningFilter&) = delete;
    LocaleWarningFilter& operator=(const LocaleWarningFilter&) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace telvana
