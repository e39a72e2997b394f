#pragma once

class QString;
class QWidget;

namespace telvana {

// The main window's outer position and size, kept in the settings store in twips under
// application "Telvana!", section "Settings", keys MainLeft, MainTop, MainWidth, MainHeight.

// Restores them onto the window before it is first shown. The size is that of the outer frame,
// so it is corrected once the window manager has framed the window and the frame is known.
void placement_load(QWidget& window);

// Stores them, unless the window is minimised.
void placement_save(QWidget& window);

// The steps of one measure, for tests and fuzzers. A stored text as twips in single precision:
// its number in the user's locale, or fallback when it is no number or out of single range.
float placement_read_twips(const QString& text, float fallback);
// Twips as pixels at dpi, rounded half away from zero and held within the reach of a widget
// (QWIDGETSIZE_MAX either way), so that no stored value wraps around the range of an int.
int placement_to_px(float twips, int dpi);
// Pixels as the twips that placement_save stores.
float placement_to_twips(int px, int dpi);

} // namespace telvana
