#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace telvana {

// The main window's outer position and size, restored from and kept in the settings store.

// Restores them onto the window before it is first shown, brought within reach of the screens
// (placement_within_reach). The size is that of the outer frame, so it is corrected once the
// window manager has framed the window and the frame is known.
void placement_load(QWidget& window);

// Stores them, unless the window is minimised: the outer frame that the window system gives the
// window at this moment, in any state.
void placement_save(QWidget& window);

// The outer frame a window is given for a stored one, in pixels, with the available areas of
// the screens (the primary one first) at dpi. A frame that the screens can show is kept as it
// is. Otherwise its size is held between a least size and the available area of the screen it
// lands on, and when no screen shows enough of its title bar to grab, it is moved onto the
// nearest screen's available area.
QRect placement_within_reach(const QRect& outer, const QList<QRect>& areas, int dpi_x, int dpi_y);

} // namespace telvana
