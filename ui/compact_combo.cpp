#include "ui/compact_combo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace telvana {

namespace {

constexpr int kArrowWidth = 12;  // pixels
constexpr int kFontStretch = 85; // percent of the normal width
constexpr int kFrame = 2;        // pixels of frame on each side

// While it lives, keeps the style and font changes of a list from the list itself.
class BeforeFirstShow : public QObject {
public:
    explicit BeforeFirstShow(QComboBox* list) : list_(list) {
        if (list_) {
            list_->installEventFilter(this);
        }
    }
    ~BeforeFirstShow() override {
        if (list_) {
            list_->removeEventFilter(this);
        }
    }
    BeforeFirstShow(const BeforeFirstShow&) = delete;
    BeforeFirstShow& operator=(const BeforeFirstShow&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == list_ &&
               (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange);
    }

private:
    QComboBox* list_;
};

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
    // QComboBox builds its popup (the frame, a list view, its delegate and scroll bars) when told
    // of a new style or font. A list that has not been shown and has no popup yet is spared that:
    // nothing there is due before its first show, and the popup, built when the list is first
    // opened, typed in or read by a screen reader, then takes the list's style and, as a window
    // that inherits its parent's font, the condensed font.
    const bool hold = !list->isVisible() && !list->findChild<QAbstractItemView*>();
    BeforeFirstShow held(hold ? list : nullptr);
    auto* style = new CompactComboStyle(QApplication::style()->name());
    style->setParent(list);
    list->setStyle(style);
    QFont font = list->font();
    font.setStretch(kFontStretch);
    list->setFont(font);
}

} // namespace telvana
