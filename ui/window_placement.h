#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace telvana {

// The main window's outer position and size, restored from and kept in the settings store.

// Restores them onto the window before it is first shown, brought within reach of the screens
// (placement_within_reach). The size is that of the outer frame, so it is corrected once the
// window manager has framed the window and the frame is known. From then on the window keeps
// the size in twips that it was given or the user set when the scale of its screen changes
// under it (dragged onto a monitor of another scale).
void placement_load(QWidget& window);

// Stores them, unless the window is minimised: the outer frame that the window system gives the
// window at this moment, in any state; a size that a change of scale has just imposed is put
// right first.
void placement_save(QWidget& window);

// The outer frame a window is given for a stored one, in pixels: desktop is the rectangle that
// all screens together span, areas are the screens' available areas (the primary one first),
// least is the least size the window system allows. A frame is kept exactly as stored when the
// screens can show it; only what they cannot is brought in: a width or height larger than the
// desktop's takes that of the available area the frame lands on, one below the least is raised
// to it, and a frame of which the areas show less than a usable part is moved onto the nearest
// area where it then shows one, keeping its size and moving no further than needed to show it
// whole. A usable part is a piece of the title bar to grab it by (at dpi) and either a strip
// along the frame's whole width or height or a quarter of the frame. What the function gives
// back, it keeps as it is.
QRect placement_within_reach(const QRect& outer, const QRect& desktop, const QList<QRect>& areas,
                             const QSize& least, int dpi_x, int dpi_y);

} // namespace telvana
