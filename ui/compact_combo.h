#pragma once

#include <QProxyStyle>

class QComboBox;

namespace telvana {

// Drop-down lists narrower than the platform style expects: a slimmer arrow and a slightly
// condensed font, so that the longest band ("100～170km") shows whole in its designed 1215 twips.
class CompactComboStyle : public QProxyStyle {
public:
    explicit CompactComboStyle(const QString& base_style);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;

    // Gives the list this style (owned by the list) and its condensed font.
    static void apply(QComboBox* list);
};

} // namespace telvana
