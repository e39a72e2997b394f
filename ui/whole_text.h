#pragma once

class QComboBox;
class QFont;
class QLineEdit;
class QString;

namespace telvana {

// Keeps the box's text seen whole in its designed width. A text that does not fit in the box's
// own font is drawn condensed, and smaller only when condensing is not enough; one that fits is
// drawn in the font the box inherits. Only the drawing changes: the text, and so what a screen
// reader is told, stays as written. The fit is made again whenever the text, the size, the style
// or the inherited font of the box changes.
void keep_text_whole(QLineEdit* box);

// The width in pixels in which the box draws its text, and whether text drawn in font fits in it
// without scrolling (QLineEdit's own test: the laid-out width, one pixel for the caret and the
// font's overhangs on either side).
int text_room(const QLineEdit& box);
bool shows_whole(const QLineEdit& box, const QString& text, const QFont& font);

// Makes the list's popup at least as wide as its widest entry needs, so that no entry is cut
// when the list is narrower than its entries.
void fit_popup_to_entries(QComboBox* list);

} // namespace telvana
