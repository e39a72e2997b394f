#pragma once

#include "platform/settings_store.h"

class QString;

namespace telvana {

// The main window's outer position and size as kept in the settings store, in twips, under
// application "Telvana!", section "Settings", keys MainLeft, MainTop, MainWidth, MainHeight.
struct StoredPlacement {
    float left = 1000;
    float top = 1000;
    float width = 4305;
    float height = 4905;
};

// The store's layout: application "Telvana!", section "Settings" with the four keys.
const settings_store::Layout& placement_layout();

// The four values from the store; each key without a readable value gives its own default.
StoredPlacement placement_read();

// Stores the four values as text; false when the store could not be written. message, if given,
// then says why, or that a file that was no store was kept aside (settings_store::write).
bool placement_write(const StoredPlacement& placement, QString* message = nullptr);

// One value as it is stored: the program's own data, in the one form that reads back alike in
// every locale (the C form): ASCII digits, the period as decimal point, a leading '-', at most
// 7 significant digits, no trailing zeros, no digit grouping, from 1E+07 on (and below 1E-04)
// the exponent form 1.677722E+07.
QString placement_text(float twips);

// One stored text as twips in single precision, or fallback when it is no number or out of
// single range. Read as the first of these that takes it:
// 1. the C form, digit grouping not accepted ("3022.5" is 3022.5 in every locale);
// 2. the form of older versions, which wrote the locale's decimal separator ("3022,5", the
//    Arabic "٣٠٢٢٫٥"), digits, signs and exponent, never grouped: at most 7 significant digits
//    and, after a separator, no trailing zero. It reads alike in every locale, so one comma
//    followed by three digits, the last not 0, is a decimal fraction ("1,234" is 1.234);
// 3. the user's locale as a person types it: its separator, blanks around, a sign, digit
//    grouping and an exponent ("1.500,0" in German, "1,500" in English are 1500).
float placement_read_twips(const QString& text, float fallback);

} // namespace telvana
