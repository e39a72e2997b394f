#include "ui/compact_combo.h"

#include <QApplication>
#include <QComboBox>

namespace telvana {

namespace {

constexpr int kArrowWidth = 12;  // pixels
constexpr int kFontStretch = 85; // percent of the normal width
constexpr int kFrame = 2;        // pixels of frame on each side

} // namespace

CompactComboStyle::CompactComboStyle(const QString& base_style) : QProxyStyle(base_style) {}

QRect CompactComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl sub, const QWidget* widget) const {
    if (control != CC_ComboBox) {
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
    const QRect& rect = option->rect;
    switch (sub) {
    case SC_ComboBoxArrow:
        return {rect.right() - kFrame - kArrowWidth + 1, rect.top(), kArrowWidth + kFrame,
                rect.height()};
    case SC_ComboBoxEditField:
        return {rect.left() + kFrame, rect.top() + kFrame, rect.width() - 2 * kFrame - kArrowWidth,
                rect.height() - 2 * kFrame};
    default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

void CompactComboStyle::apply(QComboBox* list) {
    auto* style = new CompactComboStyle(QApplication::style()->name());
    style->setParent(list);
    list->setStyle(style);
    QFont font = list->font();
    font.setStretch(kFontStretch);
    list->setFont(font);
}

} // namespace telvana
