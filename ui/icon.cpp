#include "ui/icon.h"

// Resources of a static library must be registered by hand.
static void init_resources() { Q_INIT_RESOURCE(telvana); }

namespace telvana {

QPixmap program_pixmap() {
    init_resources();
    return QPixmap(QStringLiteral(":/telvana/icon.xpm"));
}

QIcon program_icon() { return QIcon(program_pixmap()); }

} // namespace telvana
