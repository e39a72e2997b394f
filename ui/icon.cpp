#include "ui/icon.h"

namespace telvana {

QPixmap program_pixmap() { return QPixmap(QStringLiteral(":/telvana/telvana.xpm")); }

QIcon program_icon() { return QIcon(program_pixmap()); }

} // namespace telvana
