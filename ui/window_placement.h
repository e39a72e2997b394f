#pragma once

class QWidget;

namespace telvana {

// The main window's outer position and size, restored from and kept in the settings store.

// Restores them onto the window before it is first shown. The size is that of the outer frame,
// so it is corrected once the window manager has framed the window and the frame is known.
void placement_load(QWidget& window);

// Stores them, unless the window is minimised.
void placement_save(QWidget& window);

} // namespace telvana
