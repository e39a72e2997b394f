#pragma once

#include <QIcon>
#include <QPixmap>

namespace telvana {

// The program's icon: 32 × 32 pixels in 16 colours, a telephone with a yen sign on its dial.
QPixmap program_pixmap();
QIcon program_icon();

} // namespace telvana
