#include "ui/whole_text.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

namespace telvana {

namespace {

// QLineEdit keeps this many pixels between its contents rectangle and the text on either side.
constexpr int kLineEditMargin = 2;
// Condensing is tried first, in these steps (percent of the normal width) down to the narrowest
// that still reads well; then the size goes down, at the most to half of the box's own.
constexpr int kStretchStep = 5;
constexpr int kNarrowestStretch = 60;
constexpr double kSizeStep = 0.25; // points
constexpr double kSmallestShare = 0.5;

// The font the box draws in when it has none of its own: its parent's.
QFont inherited_font(const QLineEdit& box) {
    return box.parentWidget() ? box.parentWidget()->font() : QFont();
}

// The font in which text fits the box, closest to base; base itself when nothing fits.
QFont fitting_font(const QLineEdit& box, const QString& text, const QFont& base) {
    if (shows_whole(box, text, base)) {
        return base;
    }
    QFont font = base;
    for (int stretch = 100 - kStretchStep; stretch >= kNarrowestStretch; stretch -= kStretchStep) {
        font.setStretch(stretch);
        if (shows_whole(box, text, font)) {
            return font;
        }
    }
    const double size = base.pointSizeF();
    if (size <= 0) {
        return base; // a pixel-sized font: left as it is
    }
    for (double smaller = size - kSizeStep; smaller >= size * kSmallestShare;
         smaller -= kSizeStep) {
        font.setPointSizeF(smaller);
        if (shows_whole(box, text, font)) {
            return font;
        }
    }
    return base; // a text too long for any readable size scrolls as usual
}

void fit(QLineEdit* box) {
    const QFont base = inherited_font(*box);
    const QFont font = fitting_font(*box, box->displayText(), base);
    if (font == base) {
        if (box->testAttribute(Qt::WA_SetFont)) {
            box->setFont(QFont()); // inherits again, as designed
        }
    } else if (font != box->font()) {
        box->setFont(font);
    }
}

// Fits the box again when what its fit depends on changes.
class TextFitter : public QObject {
public:
    explicit TextFitter(QLineEdit* box) : QObject(box), box_(box) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &TextFitter::refit);
        refit();
    }

    void refit() { fit(box_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_) {
            switch (event->type()) {
            case QEvent::Resize:
            case QEvent::StyleChange:
            case QEvent::ParentChange:
            case QEvent::Show:
                refit();
                break;
            case QEvent::FontChange:
                // Only a change of the inherited font; the box's own font is set by refit.
                if (!box_->testAttribute(Qt::WA_SetFont)) {
                    refit();
                }
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* box_;
};

// Keeps the popup of a list at least as wide as its widest entry.
class PopupFitter : public QObject {
public:
    explicit PopupFitter(QComboBox* list) : QObject(list), list_(list) {
        list->installEventFilter(this);
        refit();
    }

    void refit() {
        QAbstractItemView* view = list_->view();
        view->ensurePolished();
        int width = view->sizeHintForColumn(0) + 2 * view->frameWidth();
        if (list_->count() > list_->maxVisibleItems()) {
            width += view->verticalScrollBar()->sizeHint().width();
        }
        view->setMinimumWidth(width);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::FontChange ||
             event->type() == QEvent::StyleChange)) {
            refit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox* list_;
};

} // namespace

void keep_text_whole(QLineEdit* box) { new TextFitter(box); }

int text_room(const QLineEdit& box) {
    // The frame option QLineEdit paints and lays out its contents with.
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    panel.rect = box.rect();
    panel.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (box.isReadOnly()) {
        panel.state |= QStyle::State_ReadOnly;
    }
    panel.features = QStyleOptionFrame::None;
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, &box)
                               .marginsRemoved(box.textMargins());
    return contents.width() - 2 * kLineEditMargin;
}

bool shows_whole(const QLineEdit& box, const QString& text, const QFont& font) {
    if (text.isEmpty()) {
        return true;
    }
    // Laid out as QLineEdit lays out its text: one line, trailing spaces counted.
    QTextLayout layout(text, font, &box);
    QTextOption option = layout.textOption();
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // QLineEdit keeps room for the font's widest overhang on the left only when that fits too;
    // otherwise it draws from the left edge, so only the first character's own overhang counts.
    // On the right it keeps one pixel for the caret and the font's widest overhang.
    const QFontMetrics metrics(font, &box);
    const int overhang_left = std::max(0, -metrics.leftBearing(text.at(0)));
    const int overhang_right = std::max(0, -metrics.minRightBearing());
    const int used = overhang_left + qRound(line.naturalTextWidth()) + 1 + overhang_right;
    return used < text_room(box);
}

void fit_popup_to_entries(QComboBox* list) { new PopupFitter(list); }

} // namespace telvana
