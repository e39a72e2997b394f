#pragma once

#include <QAccessibleWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace telvana {

// What a screen reader is given for the program's text boxes. Qt's own interface of a line edit
// reports every text-attribute run as empty (start = end = offset); Orca splits the line at those
// runs and loses its last character, so a figure 20 is read "2". This one reports one run over
// the whole text and otherwise answers as Qt's does, from QLineEdit's public interface.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    enum class Around { Before, At, After };
    // The text before, at or after an offset (-2: the caret), none of a password box's.
    QString text_around(Around where, int offset, QAccessible::TextBoundaryType boundaryType,
                        int* startOffset, int* endOffset) const;
    QLineEdit* box() const;
    // The text as a screen reader may have it: none of a password box's.
    bool readable() const;
    // An offset from a screen reader brought within the text (0 to its length): it comes from
    // outside and may be anything.
    int within(int offset) const;
};

// A text that a screen reader may read but not select in, move a caret over or scroll.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
};

// A drop-down list as a screen reader is given it. Qt names a list by its label ("labelled by")
// and by its shown entry; Orca 43 reads a labelled list's entry only from the list's text, which
// Qt 6.4's interface does not offer, so a labelled list was announced without its entry. This one
// adds the shown entry as read-only text and otherwise answers as Qt's does.
class AccessibleDropDown : public QAccessibleWidget,
                           public ReadOnlyText
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    ,
                           public QAccessibleSelectionInterface
#endif
{
public:
    explicit AccessibleDropDown(QComboBox* list);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // Actions: open or close the entries.
    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // QAccessibleTextInterface: the shown entry, read-only (ReadOnlyText: no caret; a
    // selection only as below).
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // The shown entry is the list's selection, offered as the selected text: without a
    // selection interface, Orca reads a list's new entry only as inserted text that is selected.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
#else
    // QAccessibleSelectionInterface: the entry shown is the one selected item, the list's item
    // in its popup (a grandchild: the popup's list is the only child).
    int selectedItemCount() const override;
    QList<QAccessibleInterface*> selectedItems() const override;
    bool select(QAccessibleInterface* childItem) override;
    bool unselect(QAccessibleInterface* childItem) override;
    bool selectAll() override;
    bool clear() override;
#endif

private:
    QComboBox* list() const;
    QString shown() const;
};

// Tells a screen reader a message that no control shows (the result of 計算, an opened menu);
// nothing appears on the screen. From Qt 6.8 it is an announcement; before, the message is a
// notification without a place on the screen, which Orca reads out when it appears.
void announce(QWidget* window, const QString& message);

// Makes every QLineEdit and every drop-down list (QComboBox without free text) of the program
// answer through the interfaces above. Call once, after the
// application object exists and before the first window is built.
void install_accessible_factory();

// Ties a label to the control beside it: the label's buddy (so its mnemonic, if it ever has one,
// reaches the control) and the screen reader's "labelled by" relation. Changes nothing visible.
void tie_label(QLabel* label, QWidget* control);

// The unit of a box's figure (分, 円) as its accessible description, read after the figure.
void set_unit(QWidget* box, const QString& unit);

// Names a menu's popup after its title, mnemonic left out ("ファイル(&F)" gives "ファイル"):
// Qt leaves the popup unnamed, and a screen reader then says only the item it opens on.
void name_menu(QMenu* menu);

// A new line edit has its caret at no position yet; the first focus then moves it to 0 and Qt
// reports the move before the focus, and Orca takes the box as focused without announcing it.
// Puts an empty box's caret at 0 from the start, which shows nothing.
void settle_caret(QLineEdit* box);

} // namespace telvana
