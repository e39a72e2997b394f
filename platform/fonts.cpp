/*
 * Builds fonts from ordered family lists, which Qt tries from the first name on, so a missing
 * family falls through to the next.
 */
#include "platform/fonts.h"

#include <QStringList>

namespace telvana {

namespace {

QStringList pgothic_families() {
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

} // namespace

QFont pgothic_font(double point_size, bool bold) {
    QFont font;
    font.setFamilies(pgothic_families());
    // Qt requires a point size above zero.
    font.setPointSizeF(point_size);
    font.setBold(bold);
    return font;
}

QFont window_font() {
    QFont font;
    QStringList families{QStringLiteral("MS UI Gothic")};
    families += pgothic_families();
    font.setFamilies(families);
    font.setPointSizeF(9);
    return font;
}

} // namespace telvana
