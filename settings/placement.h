#pragma once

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

// The four values from the store; each key without a readable value gives its own default.
StoredPlacement placement_read();

// Stores the four values as text; false when the store could not be written.
bool placement_write(const StoredPlacement& placement);

// One stored text as twips in single precision: its number in the user's locale, or fallback
// when it is no number or out of single range.
float placement_read_twips(const QString& text, float fallback);

} // namespace telvana
