/*
 * Answers a screen reader through Qt's accessibility interfaces for line edits and drop-down
 * lists, and passes it messages that no control shows. Once install_accessible_factory has run, Qt
 * asks text_factory for an interface when one is first needed for a widget, and gets an
 * AccessibleLineEdit or AccessibleDropDown that reads its answers from the live widget. Offsets
 * that arrive from outside are clamped or checked before they reach a text. announce has two
 * forms, chosen by the Qt version, and the helpers at the end set labels, descriptions, menu names
 * and the caret.
 */
#include "ui/accessible_text.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace telvana {

namespace {

// The text of a box or list has one format throughout: a single attribute run, with no
// attributes, over the whole text.
QString whole_run(int count, int offset, int* startOffset, int* endOffset) {
    // An offset equal to count is still inside, since a caret may stand after the last character.
    // With count 2, offset 2 gives the run 0 to 2, while offset 3 gives the empty run 3 to 3.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = offset;
    } else {
        *startOffset = 0;
        *endOffset = count;
    }
    return QString();
}

} // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {
    // Qt's widget interface uses these signals to tell which other objects the box controls.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* AccessibleLineEdit::box() const { return static_cast<QLineEdit*>(object()); }

// Any echo mode but Normal counts as secret, including PasswordEchoOnEdit while its text is
// visible during typing.
bool AccessibleLineEdit::readable() const { return box()->echoMode() == QLineEdit::Normal; }

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        if (readable()) {
            return box()->text();
        }
        if (box()->echoMode() != QLineEdit::NoEcho) {
            // A masked box gives away its length and nothing else: a text of four UTF-16 units is
            // reported as four asterisks. With NoEcho even the length is held back, as it is on
            // the screen.
            return QString(box()->text().size(), QLatin1Char('*'));
        }
        return QString();
    }
    return QAccessibleWidget::text(t);
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString value = text;
    // The validator works on a copy and may alter it, and the altered copy is what gets set. A
    // text that is merely Intermediate is refused like an Invalid one, and the box then keeps what
    // it had.
    if (const QValidator* validator = box()->validator()) {
        int pos = 0;
        if (validator->validate(value, pos) != QValidator::Acceptable) {
            return;
        }
    }
    box()->setText(value);
}

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isReadOnly()) {
        state.readOnly = true;
    } else {
        state.editable = true;
    }
    state.passwordEdit = !readable();
    state.selectableText = true;
    return state;
}

// The caller gets a bare void pointer and treats it as the interface it asked for. With several
// base classes each base sits at its own address, so the cast to the exact base must come before
// the conversion to void*.
void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

// A line edit has at most one selection, so index 0 is the one that can exist. Any other index, or
// no selected text, gives the empty range 0 to 0.
void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && box()->hasSelectedText()) {
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
}

int AccessibleLineEdit::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box()->deselect();
    }
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        const int start = within(startOffset);
        // QLineEdit takes a start and a length, not two offsets. In a text of 5, offsets 1 and 4
        // become start 1 and length 3; offsets 4 and 1 become start 4 and length -3, which selects
        // the same characters backwards and leaves the caret at 1.
        box()->setSelection(start, within(endOffset) - start);
    }
}

int AccessibleLineEdit::cursorPosition() const { return box()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) {
    box()->setCursorPosition(within(position));
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
    const int start = within(startOffset);
    const int end = within(endOffset);
    // Offsets are clamped first, so a range reaching past the end gives what there is: 1 to 99 in
    // "120" gives "20". A range given back to front gives nothing here, unlike in replaceText.
    if (start > end || !readable()) {
        return QString();
    }
    return box()->text().mid(start, end - start);
}

QString AccessibleLineEdit::text_around(Around where, int offset,
                                        QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    // Checked here once for the three public methods that come through this one. The offsets -1 to
    // -1 go with the empty text to say that there is no such range.
    if (!readable()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    if (offset == -2) { // -2 stands for the caret
        offset = cursorPosition();
    }
    switch (where) {
    case Around::Before:
        // The class name in front of the call matters: a plain textBeforeOffset would reach the
        // override below, which calls text_around again without end. Qt's base versions find the
        // character, word or line boundaries from text() and characterCount() of this object.
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    case Around::At:
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    case Around::After:
        break;
    }
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return text_around(Around::Before, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return text_around(Around::After, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return text_around(Around::At, offset, boundaryType, startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const { return static_cast<int>(box()->text().size()); }

QRect AccessibleLineEdit::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount()) {
        return QRect();
    }
    // text() gives nothing for a password box, so the empty check below also keeps the places and
    // widths of its characters from being told.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) {
        return QRect();
    }
    // The caret's rectangle is centred on the caret; the character's left edge lies the width of
    // the text between the two away from it. Screen coordinates.
    const QString shown = box()->displayText();
    const QFontMetrics metrics(box()->font());
    const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caret_at = box()->cursorPosition();
    // Measuring from the caret takes in any sideways scrolling of the box. With characters 8 wide,
    // the caret at offset 3 and its centre at x 30, the character at offset 1 starts at 30 + 8 -
    // 24 = 14.
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(caret_at));
    // A combining mark can have no advance of its own; it still gets a rectangle one pixel wide,
    // because an empty one would read as no place at all.
    const int width = std::max(1, metrics.horizontalAdvance(character));
    const QRect local(x, caret.top(), width, metrics.height());
    return QRect(box()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    // The box scrolls to keep its caret in view, so moving the caret is what scrolls. The end goes
    // first and the start last, so that the start is sure to be visible; the caret stays there.
    box()->setCursorPosition(within(endIndex));
    box()->setCursorPosition(within(startIndex));
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    return whole_run(characterCount(), offset, startOffset, endOffset);
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // A range given back to front is the same range.
    const int start = std::min(within(startOffset), within(endOffset));
    const int end = std::max(within(startOffset), within(endOffset));
    // All edits from a screen reader arrive here: insertText with an empty range, deleteText with
    // an empty text. On "1234", replacing 3 to 1 with "5" is taken as 1 to 3 and gives "154".
    // setText emits textChanged but not textEdited, so code that listens for typing alone does not
    // hear of it.
    box()->setText(box()->text().replace(start, end - start, text));
}

int AccessibleLineEdit::within(int offset) const { return std::clamp(offset, 0, characterCount()); }

AccessibleDropDown::AccessibleDropDown(QComboBox* list)
    : QAccessibleWidget(list, QAccessible::ComboBox) {
    // The text above changes with the entry: told as the new entry inserted before the old one
    // and then the old one removed, so that a screen reader reads the new entry (inserted and
    // selected) and keeps no old text; the removal, of text no longer selected, is not read.
    auto previous = std::make_shared<QString>(list->currentText());
    // The list is the context object, so the connection ends with the list and not with this
    // interface. The lambda therefore captures the list and a shared string, never this.
    QObject::connect(
        list, &QComboBox::currentTextChanged, list, [list, previous](const QString& entry) {
            // Whether the list is editable is asked at each change, since it can be switched
            // later. An editable list is left out because its text is that of the line edit inside
            // it, which has an interface of its own.
            if (!list->isEditable() && entry != *previous) {
                if (!entry.isEmpty()) {
                    QAccessibleTextInsertEvent inserted(list, 0, entry);
                    QAccessible::updateAccessibility(&inserted);
                }
                if (!previous->isEmpty()) {
                    // The old entry now stands behind the new one, so its offset is the new
                    // entry's length. Going from "A4" to "Letter" tells of "Letter" inserted at 0,
                    // then "A4" removed at 6.
                    QAccessibleTextRemoveEvent removed(list, int(entry.size()), *previous);
                    QAccessible::updateAccessibility(&removed);
                }
            }
            *previous = entry;
        });
}

QComboBox* AccessibleDropDown::list() const { return static_cast<QComboBox*>(object()); }

QString AccessibleDropDown::shown() const {
    return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
}

// The popup's view is child 0 and the line edit of an editable list is child 1. child() and
// indexOfChild() use the same numbering, and the three must change together.
int AccessibleDropDown::childCount() const { return list()->isEditable() ? 2 : 1; }

QAccessibleInterface* AccessibleDropDown::child(int index) const {
    if (index == 0) {
        return QAccessible::queryAccessibleInterface(list()->view());
    }
    if (index == 1 && list()->isEditable()) {
        return QAccessible::queryAccessibleInterface(list()->lineEdit());
    }
    return nullptr;
}

int AccessibleDropDown::indexOfChild(const QAccessibleInterface* child) const {
    if (child->object() == list()->view()) {
        return 0;
    }
    if (list()->isEditable() && child->object() == list()->lineEdit()) {
        return 1;
    }
    return -1;
}

// The point is in screen coordinates. A null answer means that no child lies there and the list
// itself is meant, which holds for a point over the open popup too.
QAccessibleInterface* AccessibleDropDown::childAt(int x, int y) const {
    if (list()->isEditable() &&
        list()->lineEdit()->rect().contains(list()->lineEdit()->mapFromGlobal(QPoint(x, y)))) {
        return child(1);
    }
    return nullptr;
}

QString AccessibleDropDown::text(QAccessible::Text t) const {
    QString text;
    switch (t) {
    case QAccessible::Name:
#if defined(Q_OS_UNIX) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        // Without a selection interface, AT-SPI has the shown entry as the list's name (the label
        // comes through the "labelled by" relation).
        [[fallthrough]];
#else
        // A list is named by its accessible name or label. On AT-SPI the entry comes from the
        // selected item: as the name too, Orca 48 reads it twice, and again with the whole list
        // at each change of entry (Qt reports the list's name as changed).
        text = QAccessibleWidget::text(t);
        break;
#endif
    case QAccessible::Value:
        text = shown();
        break;
    case QAccessible::Accelerator:
        text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        break;
    default:
        break;
    }
    // An empty result falls back to Qt's own answer, so where the entry serves as the name, a list
    // without an entry still gets its accessible name or label.
    return text.isEmpty() ? QAccessibleWidget::text(t) : text;
}

void* AccessibleDropDown::interface_cast(QAccessible::InterfaceType t) {
    // An editable list offers no text of its own: its line edit, child 1, already does, and the
    // same text would otherwise be offered twice.
    if (t == QAccessible::TextInterface && !list()->isEditable()) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (t == QAccessible::SelectionInterface) {
        return static_cast<QAccessibleSelectionInterface*>(this);
    }
#endif
    return QAccessibleWidget::interface_cast(t);
}

QStringList AccessibleDropDown::actionNames() const { return {showMenuAction(), pressAction()}; }

QString AccessibleDropDown::localizedActionDescription(const QString& actionName) const {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        return QComboBox::tr("Open the combo box selection popup");
    }
    return QString();
}

void AccessibleDropDown::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        // Both actions do the same and work as a switch: a second call closes the popup that the
        // first one opened.
        if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
}

// An empty list says that no key is tied to either action; the key that opens the list is given as
// its Accelerator text instead.
QStringList AccessibleDropDown::keyBindingsForAction(const QString&) const { return {}; }

// The caller reads both offsets whatever the index, so they must be set even though there is no
// selection.
void ReadOnlyText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString AccessibleDropDown::text(int startOffset, int endOffset) const {
    const QString entry = shown();
    const int start = std::clamp(startOffset, 0, int(entry.size()));
    const int end = std::clamp(endOffset, 0, int(entry.size()));
    // Both ends are clamped to the entry, and an empty or reversed range gives an empty text: in
    // "A4", 1 to 9 gives "4" and 2 to 1 gives nothing.
    return start < end ? entry.mid(start, end - start) : QString();
}

int AccessibleDropDown::characterCount() const { return static_cast<int>(shown().size()); }

QRect AccessibleDropDown::characterRect(int offset) const {
    const QString entry = shown();
    if (offset < 0 || offset >= entry.size()) {
        return QRect();
    }
    // The entry is drawn left-aligned in the list's edit field.
    QStyleOptionComboBox option;
    // The style needs the list's state, size and direction to place the edit field, whose
    // rectangle is in the list's own coordinates until mapToGlobal below.
    option.initFrom(list());
    option.editable = list()->isEditable();
    const QRect field = list()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxEditField, list());
    const QFontMetrics metrics(list()->font());
    const int x = field.left() + metrics.horizontalAdvance(entry.left(offset));
    const int width = std::max(1, metrics.horizontalAdvance(entry.mid(offset, 1)));
    // Centres one line of text in the field: with the field's top at 3, its height 20 and the
    // font's height 14, the text starts at 3 + 3 = 6.
    const int y = field.top() + (field.height() - metrics.height()) / 2;
    return QRect(list()->mapToGlobal(QPoint(x, y)), QSize(width, metrics.height()));
}

// -1 says that no character was found; a point is not traced back to an offset in the entry.
int AccessibleDropDown::offsetAtPoint(const QPoint&) const { return -1; }

QString AccessibleDropDown::attributes(int offset, int* startOffset, int* endOffset) const {
    return whole_run(characterCount(), offset, startOffset, endOffset);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
void AccessibleDropDown::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = selectionIndex == 0 ? characterCount() : 0;
}

// An empty entry counts as no selection, so a list with nothing chosen does not claim to have an
// empty text selected.
int AccessibleDropDown::selectionCount() const { return characterCount() > 0 ? 1 : 0; }
#else
// Counted from selectedItems() so that the number and the items cannot disagree.
int AccessibleDropDown::selectedItemCount() const { return int(selectedItems().size()); }

QList<QAccessibleInterface*> AccessibleDropDown::selectedItems() const {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list()->view());
    QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
    const int row = list()->currentIndex();
    // currentIndex() is -1 when nothing is chosen, and the view may have no table interface; in
    // both cases the list reports no selected item.
    if (!table || row < 0) {
        return {};
    }
    // The shown entry comes from the model column, which need not be 0, so the same column is
    // asked for here.
    QAccessibleInterface* item = table->cellAt(row, list()->modelColumn());
    return item ? QList<QAccessibleInterface*>{item} : QList<QAccessibleInterface*>{};
}

bool AccessibleDropDown::select(QAccessibleInterface* childItem) {
    QAccessibleTableCellInterface* cell = childItem ? childItem->tableCellInterface() : nullptr;
    if (!cell || cell->rowIndex() < 0 || cell->rowIndex() >= list()->count()) {
        return false;
    }
    // The same path as a choice made in code: if the shown text changes, currentTextChanged fires
    // and the handler set up in the constructor tells the screen reader.
    list()->setCurrentIndex(cell->rowIndex());
    return true;
}

// A drop-down list always shows one entry: it cannot be left without one or given several.
bool AccessibleDropDown::unselect(QAccessibleInterface*) { return false; }

bool AccessibleDropDown::selectAll() { return false; }

bool AccessibleDropDown::clear() { return false; }
#endif

namespace {

// Qt calls this with the widget's own class name first and then with those of its base classes, so
// a subclass of QLineEdit gets here under "QLineEdit" unless something nearer to it has answered.
// Null passes the question on. The cast makes sure of the type, because the interfaces later use
// static_cast on the object. Qt's cache owns what is returned.
QAccessibleInterface* text_factory(const QString& key, QObject* object) {
    if (key == QLatin1String("QLineEdit")) {
        if (auto* box = qobject_cast<QLineEdit*>(object)) {
            return new AccessibleLineEdit(box);
        }
    }
    if (key == QLatin1String("QComboBox")) {
        if (auto* list = qobject_cast<QComboBox*>(object)) {
            return new AccessibleDropDown(list);
        }
    }
    return nullptr;
}

} // namespace

void install_accessible_factory() {
    // Later calls do nothing. The factory has to be there before the first widget is asked about,
    // because Qt keeps the interface it made first for as long as the widget lives.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(text_factory);
        installed = true;
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
void announce(QWidget* window, const QString& message) {
    QAccessibleAnnouncementEvent event(window, message);
    QAccessible::updateAccessibility(&event);
}
#else
namespace {

// The message as a notification that appears to a screen reader alone: no widget, no place on
// the screen, no sibling among the window's controls. Each message appears anew.
class Notice final : public QAccessibleInterface {
public:
    explicit Notice(QObject* holder) : holder_(holder) {}

    bool isValid() const override { return holder_ != nullptr; }
    QObject* object() const override { return holder_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        // The holder's parent is the window, so a screen reader climbing from the notice arrives
        // at the window's own interface. The window does not count the notice among its children.
        return holder_ ? QAccessible::queryAccessibleInterface(holder_->parent()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !shown_;
        state.readOnly = true;
        return state;
    }

    void show(const QString& message) {
        if (shown_) {
            // The state changes before the event goes out, because a listener may ask for state()
            // while it handles the event, and the answer must agree with it.
            shown_ = false;
            QAccessibleEvent hidden(this, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hidden);
        }
        // Changed between the two events, so that the notice has its new name by the time it
        // appears. Hiding it first makes a repeated message a new appearance as well.
        message_ = message;
        shown_ = true;
        QAccessibleEvent appeared(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&appeared);
    }

private:
    // Becomes null when the holder is destroyed, which turns isValid() false and makes parent()
    // return null instead of reaching into a dead object.
    QPointer<QObject> holder_;
    QString message_;
    bool shown_ = false;
};

} // namespace

void announce(QWidget* window, const QString& message) {
    static const QString holder_name = QStringLiteral("telvana_notice");
    // One holder is kept for each window and used again for later messages. The search stays with
    // direct children so that the holder of a dialog nested in this window is not taken for its
    // own.
    QObject* holder = window->findChild<QObject*>(holder_name, Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new QObject(window);
        holder->setObjectName(holder_name);
        // Qt's cache owns the interface and deletes it with the holder.
        QAccessible::registerAccessibleInterface(new Notice(holder));
    }
    if (auto* notice = dynamic_cast<Notice*>(QAccessible::queryAccessibleInterface(holder))) {
        notice->show(message);
    }
}
#endif

void tie_label(QLabel* label, QWidget* control) { label->setBuddy(control); }

void set_unit(QWidget* box, const QString& unit) { box->setAccessibleDescription(unit); }

namespace {

// Where a title's trailing mnemonic "(&F)" begins (one character other than '&' and ')', before
// the end or a final line break), or -1. Read by hand: a regular expression would bring in the
// whole pattern engine at start for this one title.
qsizetype trailing_mnemonic(QStringView title) {
    if (title.endsWith(u'\n')) {
        title.chop(1);
    }
    if (!title.endsWith(u')')) {
        return -1;
    }
    title.chop(1);
    const qsizetype size = title.size();
    // A character outside the Basic Multilingual Plane takes two UTF-16 units, and both must be
    // stepped over to reach "(&".
    const qsizetype width =
        size >= 2 && title.at(size - 1).isLowSurrogate() && title.at(size - 2).isHighSurrogate()
            ? 2
            : 1;
    // The length is tested first, as the later conditions index into the title. "(&)" leaves 2
    // units where 3 are needed and is refused.
    if (size < width + 2 || title.at(size - 1) == u'&' || title.at(size - 1) == u')' ||
        title.mid(size - width - 2, 2) != QStringView(u"(&")) {
        return -1;
    }
    return size - width - 2;
}

} // namespace

void name_menu(QMenu* menu) {
    QString name = menu->title();
    // A Japanese title carries its mnemonic as a trailing "(&F)"; elsewhere it is an '&' inside.
    if (const qsizetype mnemonic = trailing_mnemonic(name); mnemonic >= 0) {
        name.truncate(mnemonic);
    }
    // In a title "&&" stands for a real ampersand. It is set aside as a control character while
    // the single ones are removed, then put back: "Save && E&xit" becomes "Save & Exit". Removing
    // every '&' at once would lose the real one.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // Trimming drops a space left over when the title had one before its bracketed mnemonic.
    menu->setAccessibleName(name.trimmed());
}

void settle_caret(QLineEdit* box) {
    // A box that already has text keeps its caret where it is.
    if (box->text().isEmpty()) {
        box->setCursorPosition(0);
    }
}

} // namespace telvana
