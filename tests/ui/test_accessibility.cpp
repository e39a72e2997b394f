#include "window_fixture.h"

#include "app/startup.h"
#include "engine/plan.h"
#include "ui/accessible_text.h"
#include "ui/frm_main.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using telvana::frmMain;

namespace {

QAccessibleInterface* iface(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    if (!found) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return found;
}

// The text a screen reader reads of a control; null when it offers none.
QAccessibleTextInterface* text_of(QObject* object) { return iface(object)->textInterface(); }

// What a screen reader that splits a line at its attribute runs, as Orca does, puts together:
// the text of each run, from the first character to the last.
QString read_by_runs(QAccessibleTextInterface* text) {
    QString read;
    const int count = text->characterCount();
    int offset = 0;
    while (offset < count) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        read += text->text(start, end);
        offset = std::max(end, offset + 1);
    }
    return read;
}

// What a screen reader is sent, as Qt's bridge to it would be handed each event: the event, the
// object it is about and its text (inserted or removed text, a notification's or an
// announcement's message), taken when the event is raised.
struct Sent {
    QAccessible::Event type;
    QObject* object;
    QString text;
    int at; // where text was inserted or removed; -1 for other events
};

class EventSpy {
public:
    // Qt hands events on only while accessibility is active, as a screen reader makes it; the
    // platform interface is the switch.
    EventSpy() : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        if (!platform_) {
            qFatal("the platform offers no accessibility");
        }
        sent_ = &events_;
        previous_ = QAccessible::installUpdateHandler(&EventSpy::record);
        platform_->setActive(true);
    }
    ~EventSpy() {
        platform_->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        sent_ = nullptr;
    }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    const std::vector<Sent>& events() const { return events_; }
    void clear() { events_.clear(); }

    // The messages told without a control that shows them: announcements (Qt 6.8 and later)
    // or notifications that appear.
    QStringList announced() const {
        QStringList messages;
        for (const Sent& event : events_) {
            if (event.type == announcement_type()) {
                messages << event.text;
            }
        }
        return messages;
    }

    static QAccessible::Event announcement_type() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        return QAccessible::Announcement;
#else
        return QAccessible::ObjectShow;
#endif
    }

private:
    static void record(QAccessibleEvent* event) {
        if (!sent_) {
            return;
        }
        QString text;
        int at = -1;
        QAccessibleInterface* about = event->accessibleInterface();
        switch (event->type()) {
        case QAccessible::TextInserted:
            text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            at = static_cast<QAccessibleTextInsertEvent*>(event)->changePosition();
            break;
        case QAccessible::TextRemoved:
            text = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
            at = static_cast<QAccessibleTextRemoveEvent*>(event)->changePosition();
            break;
        case QAccessible::TextUpdated:
            text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
            at = static_cast<QAccessibleTextUpdateEvent*>(event)->changePosition();
            break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        case QAccessible::Announcement:
            text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
            break;
#endif
        case QAccessible::ObjectShow:
            if (about && about->role() == QAccessible::Notification) {
                text = about->text(QAccessible::Name);
            } else {
                return; // only a notification's appearance is a message
            }
            break;
        default:
            break;
        }
        sent_->push_back({event->type(), about ? about->object() : event->object(), text, at});
    }

    static inline std::vector<Sent>* sent_ = nullptr;
    std::vector<Sent> events_;
    QPlatformAccessibility* platform_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;

    frmMain* window() const { return telvana::main_form; }

    template <typename T> T* control(const char* name) const {
        T* found = window()->findChild<T*>(QString::fromLatin1(name));
        if (!found) {
            qFatal("no control %s", name);
        }
        return found;
    }

    void activate_window() {
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }

    void calculate(const QString& minutes) {
        control<QLineEdit>("u_time")->setText(minutes);
        QTest::mouseClick(control<QPushButton>("go_calc"), Qt::LeftButton);
    }

private slots:
    void init() {
        fixture_.fresh_settings();
        telvana::plan_opt = {};
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        // The window as the program builds it: the startup routine installs the interfaces.
        telvana::startup();
    }

    void cleanup() {
        fixture_.verify_clean();
        delete telvana::main_form;
        telvana::main_form = nullptr;
    }

    void every_box_and_list_is_labelled_by_its_label_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::newRow("distance list") << "Usefar"
                                       << "Label2"
                                       << "距離区分";
        QTest::newRow("time list") << "UseTzone"
                                   << "Label3"
                                   << "時間帯";
        QTest::newRow("minutes box") << "u_time"
                                     << "Label1"
                                     << "利用時間";
    }

    void every_box_and_list_is_labelled_by_its_label() {
        QFETCH(QString, control);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        auto* widget = window()->findChild<QWidget*>(control);
        auto* beside = window()->findChild<QLabel*>(label);
        QCOMPARE(beside->buddy(), widget);
        QCOMPARE(beside->text(), caption); // the caption itself is left as designed

        // Each relation is listed with the other end: the control has its label, the label the
        // control it labels (AT-SPI "labelled-by" and "label-for").
        const auto labels = iface(widget)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), beside);
        QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
        const auto labelled = iface(beside)->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), widget);
    }

    void lists_offer_their_shown_entry_as_text_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("distance, opening entry") << "Usefar" << 0 << "市内";
        QTest::newRow("distance, longest entry") << "Usefar" << 5 << "100～170km";
        QTest::newRow("time, last entry") << "UseTzone" << 2 << "深夜";
    }

    // A labelled list is read as label, role and the entry that its text gives.
    void lists_offer_their_shown_entry_as_text() {
        QFETCH(QString, list);
        QFETCH(int, entry);
        QFETCH(QString, shown);
        auto* combo = window()->findChild<QComboBox*>(list);
        QAccessibleInterface* accessible = iface(combo);
        QAccessibleTextInterface* text = text_of(combo);
        QVERIFY2(text, "no text interface");
        combo->setCurrentIndex(entry);

        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Value), shown);
        QCOMPARE(text->characterCount(), shown.size());
        QCOMPARE(text->text(0, text->characterCount()), shown);
        QCOMPARE(read_by_runs(text), shown);
        QCOMPARE(text->text(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                 shown);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        QCOMPARE(text->selectionCount(), 1); // the shown entry, as the list's selection
#else
        QCOMPARE(text->selectionCount(), 0);
        // The entry comes from the selected item alone: in the name too, it is read twice.
        QCOMPARE(accessible->text(QAccessible::Name), combo->accessibleName());
        QVERIFY(accessible->text(QAccessible::Name) != shown);
#endif
        QVERIFY(!iface(combo)->state().editable);
        QCOMPARE(accessible->childCount(), 1);
        QCOMPARE(accessible->child(0)->childCount(), combo->count());
        QCOMPARE(accessible->indexOfChild(accessible->child(0)), 0);
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::showMenuAction()));
    }

    void figures_are_one_attribute_run_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("two digits") << "Text1"
                                    << "20";
        QTest::newRow("fraction") << "Text6"
                                  << "79.2";
        QTest::newRow("one digit") << "Text5"
                                   << "8";
        QTest::newRow("negative") << "Text2"
                                  << "-43.2";
        QTest::newRow("longer than the box") << "Text3"
                                             << "43.1999999999999";
        QTest::newRow("empty") << "Text4"
                               << "";
        QTest::newRow("minutes") << "u_time"
                                 << "1.5";
    }

    // Every offset of a figure lies in one run over the whole text, so a screen reader that
    // reads a line run by run reads the figure whole (Qt's own runs are empty: 20 was read "2").
    void figures_are_one_attribute_run() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        auto* edit = window()->findChild<QLineEdit*>(box);
        edit->setText(typed);
        QAccessibleTextInterface* text = text_of(edit);
        QVERIFY2(text, "no text interface");
        QCOMPARE(text->characterCount(), typed.size());
        for (int offset = 0; offset <= typed.size(); ++offset) {
            int start = -1;
            int end = -1;
            QCOMPARE(text->attributes(offset, &start, &end), QString());
            QCOMPARE(start, 0);
            QCOMPARE(end, typed.size());
        }
        int start = -1;
        int end = -1;
        text->attributes(typed.size() + 1, &start, &end);
        QCOMPARE(start, end); // past the end there is no run
        QCOMPARE(read_by_runs(text), typed);
    }

    void calculated_figures_read_whole() {
        calculate(QStringLiteral("12"));
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) {
            auto* box = control<QLineEdit>(name);
            QVERIFY(!box->text().isEmpty());
            QCOMPARE(iface(box)->text(QAccessible::Value), box->text());
            QAccessibleTextInterface* text = text_of(box);
            QVERIFY2(text, name);
            QCOMPARE(read_by_runs(text), box->text());
        }
    }

    void names_stay_and_units_are_described_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::newRow("minutes") << "u_time"
                                 << "利用時間"
                                 << "分";
        QTest::newRow("NTT") << "Text1"
                             << "NTT"
                             << "円";
        QTest::newRow("日本テレコム") << "Text2"
                                      << "0088 日本テレコム"
                                      << "円";
        QTest::newRow("DDI") << "Text3"
                             << "0077 DDI"
                             << "円";
        QTest::newRow("テレウェイ") << "Text4"
                                    << "0070 テレウェイ"
                                    << "円";
        QTest::newRow("東京電話") << "Text5"
                                  << "0081 東京電話"
                                  << "円";
        QTest::newRow("KDD") << "Text6"
                             << "001\u3000KDD"
                             << "円";
    }

    void names_stay_and_units_are_described() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QAccessibleInterface* accessible = iface(window()->findChild<QLineEdit*>(box));
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), unit);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().focusable);
        QVERIFY(accessible->editableTextInterface());
    }

    void buttons_keep_their_captions_as_names_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("calculate") << "go_calc"
                                   << "計算";
        QTest::newRow("options") << "opt"
                                 << "設定";
    }

    void buttons_keep_their_captions_as_names() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = iface(window()->findChild<QPushButton*>(button));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), QString());
    }

    // Tabbing into a result box that never held a figure. A caret move reported before the focus
    // makes Orca take the box silently. Qt reports a caret move to screen readers exactly when
    // the box signals cursorPositionChanged without a selection; a new box's caret starts at no
    // position, so the first focus would move it to 0 unless it is there already.
    void first_visit_to_an_empty_box_moves_no_caret_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("box");
        QTest::newRow("NTT after 設定") << "opt"
                                        << "Text1";
        QTest::newRow("KDD after 東京電話") << "Text5"
                                            << "Text6";
    }

    void first_visit_to_an_empty_box_moves_no_caret() {
        QFETCH(QString, from);
        QFETCH(QString, box);
        activate_window();
        auto* start = window()->findChild<QWidget*>(from);
        auto* target = window()->findChild<QLineEdit*>(box);
        start->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), start);
        QSignalSpy moved(target, &QLineEdit::cursorPositionChanged);
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(target->text().isEmpty());
        QCOMPARE(moved.count(), 0);
        QCOMPARE(target->cursorPosition(), 0);
        QVERIFY(!target->hasSelectedText());
    }

    // After a calculation a box holds its figure, selected whole on Tab, as before.
    void boxes_with_figures_are_selected_whole_on_tab() {
        activate_window();
        calculate(QStringLiteral("12"));
        auto* opt = control<QPushButton>("opt");
        opt->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opt, Qt::Key_Tab);
        auto* box = control<QLineEdit>("Text1");
        QCOMPARE(QApplication::focusWidget(), box);
        QTRY_COMPARE(box->selectedText(), box->text());
        int start = -1;
        int end = -1;
        QAccessibleTextInterface* text = text_of(box);
        QVERIFY(text);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, int(box->text().size())));
    }

    void the_file_menu_is_named_after_its_title() {
        auto* menu = window()->findChild<QMenu*>(QStringLiteral("mnuFile"));
        QCOMPARE(menu->title(), QStringLiteral("ファイル(&F)"));
        QAccessibleInterface* accessible = iface(menu);
        QCOMPARE(accessible->role(), QAccessible::PopupMenu);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("ファイル"));
        QCOMPARE(accessible->childCount(), 4);
        QCOMPARE(accessible->child(0)->text(QAccessible::Name), QStringLiteral("設定"));
    }

    void menu_names_leave_out_the_mnemonic_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("Japanese, mnemonic in parentheses") << "ファイル(&F)"
                                                           << "ファイル";
        QTest::newRow("mnemonic inside the word") << "&Help"
                                                  << "Help";
        QTest::newRow("doubled ampersand") << "Save && &Quit"
                                           << "Save & Quit";
        QTest::newRow("no mnemonic") << "設定"
                                     << "設定";
        QTest::newRow("parentheses that are no mnemonic") << "表示(V)"
                                                          << "表示(V)";
        QTest::newRow("doubled ampersand in parentheses") << "保存(&&)"
                                                          << "保存(&)";
    }

    void menu_names_leave_out_the_mnemonic() {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QMenu menu(title);
        telvana::name_menu(&menu);
        QCOMPARE(menu.accessibleName(), name);
        QCOMPARE(menu.title(), title);
    }

    void password_boxes_reveal_nothing() {
        QLineEdit box;
        box.setText(QStringLiteral("secret"));
        box.setEchoMode(QLineEdit::Password);
        QAccessibleInterface* accessible = iface(&box);
        QAccessibleTextInterface* text = accessible->textInterface();
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("******"));
        QVERIFY(accessible->state().passwordEdit);
        QCOMPARE(text->text(0, 6), QString());
        int start = 0;
        int end = 0;
        QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), QString());
        QCOMPARE(start, -1);
        box.setEchoMode(QLineEdit::NoEcho);
        QCOMPARE(accessible->text(QAccessible::Value), QString());
    }

    void editing_through_the_interface_changes_the_box() {
        QLineEdit box;
        box.setText(QStringLiteral("20"));
        QAccessibleInterface* accessible = iface(&box);
        QAccessibleEditableTextInterface* edit = accessible->editableTextInterface();
        QAccessibleTextInterface* text = accessible->textInterface();
        edit->insertText(2, QStringLiteral(".5"));
        QCOMPARE(box.text(), QStringLiteral("20.5"));
        edit->replaceText(0, 2, QStringLiteral("3"));
        QCOMPARE(box.text(), QStringLiteral("3.5"));
        edit->deleteText(1, 3);
        QCOMPARE(box.text(), QStringLiteral("3"));
        text->setSelection(0, 0, 1);
        QCOMPARE(box.selectedText(), QStringLiteral("3"));
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 1));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);

        // Offsets come from another program and may be anything: they are brought within the
        // text, never used to grow it or to reach before it.
        edit->insertText(1'000'000'000, QStringLiteral("0"));
        QCOMPARE(box.text(), QStringLiteral("30"));
        edit->insertText(-7, QStringLiteral("-"));
        QCOMPARE(box.text(), QStringLiteral("-30"));
        edit->replaceText(3, 2, QStringLiteral("5")); // back to front: the "0"
        QCOMPARE(box.text(), QStringLiteral("-35"));
        QCOMPARE(text->text(-100, 2), QStringLiteral("-3"));
        QCOMPARE(text->text(1, std::numeric_limits<int>::max()), QStringLiteral("35"));
        QCOMPARE(text->characterRect(std::numeric_limits<int>::max()), QRect());
        text->setSelection(0, -1, 1'000'000);
        QCOMPARE(box.selectedText(), QStringLiteral("-35"));
        edit->deleteText(1, 1'000'000);
        QCOMPARE(box.text(), QStringLiteral("-"));
        edit->deleteText(-1'000'000, 1'000'000);
        QCOMPARE(box.text(), QString());
        box.setText(QStringLiteral("3"));

        // A validator decides what the interface may write, as it decides what may be typed.
        box.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &box));
        accessible->setText(QAccessible::Value, QStringLiteral("12a"));
        QCOMPARE(box.text(), QStringLiteral("3"));
        accessible->setText(QAccessible::Value, QStringLiteral("12"));
        QCOMPARE(box.text(), QStringLiteral("12"));
        box.setReadOnly(true);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(!accessible->state().editable);
    }

    void character_places_match_the_points_they_answer_to_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("caret_at_end");
        QTest::newRow("short figure") << "79.2" << false;
        QTest::newRow("scrolled figure, caret at the end") << "43.1999999999999" << true;
    }

    // A screen reader that follows the text on screen (magnifier, mouse review) finds each
    // character where the interface places it, also when a long figure is scrolled.
    void character_places_match_the_points_they_answer_to() {
        QFETCH(QString, typed);
        QFETCH(bool, caret_at_end);
        activate_window();
        auto* box = control<QLineEdit>("Text1");
        box->setText(typed);
        box->setCursorPosition(caret_at_end ? int(typed.size()) : 0);
        QAccessibleTextInterface* text = text_of(box);
        QVERIFY2(text, "no text interface");
        const QRect shown(box->mapToGlobal(QPoint(0, 0)), box->size());
        int checked = 0;
        int previous_left = std::numeric_limits<int>::min();
        for (int offset = 0; offset < typed.size(); ++offset) {
            const QRect place = text->characterRect(offset);
            QVERIFY(!place.isEmpty());
            QVERIFY(place.left() > previous_left);
            previous_left = place.left();
            if (!shown.contains(place.center())) {
                continue; // scrolled out of sight
            }
            QCOMPARE(text->offsetAtPoint(QPoint(place.left() + 1, place.center().y())), offset);
            ++checked;
        }
        QVERIFY(checked >= 3);
        QCOMPARE(text->characterRect(int(typed.size())), QRect());
    }

    void arrow_keys_tell_the_new_entry_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("distance, Down") << "Usefar" << 0 << int(Qt::Key_Down) << "市内"
                                        << "隣接～20km";
        QTest::newRow("distance, Up") << "Usefar" << 1 << int(Qt::Key_Up) << "隣接～20km"
                                      << "市内";
        QTest::newRow("distance, longer to shorter")
            << "Usefar" << 5 << int(Qt::Key_Down) << "100～170km"
            << "170km～";
        QTest::newRow("time, Down") << "UseTzone" << 0 << int(Qt::Key_Down) << "平日昼間"
                                    << "土日夜間";
        QTest::newRow("time, Up") << "UseTzone" << 2 << int(Qt::Key_Up) << "深夜"
                                  << "土日夜間";
    }

    // Orca reads a list's new entry, without a selection interface (Qt before 6.5), only as
    // text inserted into the list that is also selected; from Qt 6.5 the list's selection
    // interface gives it the entry's item. The old entry is removed after the new one is in,
    // so that no removal of selected text is read ("Selection deleted").
    void arrow_keys_tell_the_new_entry() {
        QFETCH(QString, list);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(QString, before);
        QFETCH(QString, after);
        activate_window();
        auto* combo = control<QComboBox>(list.toLatin1().constData());
        combo->setCurrentIndex(from);
        combo->setFocus(Qt::TabFocusReason);
        [[maybe_unused]] const QString name_before = iface(combo)->text(QAccessible::Name);
        EventSpy spy;
        QTest::keyClick(combo, Qt::Key(key));
        QCOMPARE(combo->currentText(), after);
        QVERIFY(!combo->view()->isVisible()); // the arrow keys change the entry, nothing opens

        std::vector<Sent> told;
        for (const Sent& event : spy.events()) {
            if (event.object == combo && (event.type == QAccessible::TextInserted ||
                                          event.type == QAccessible::TextRemoved ||
                                          event.type == QAccessible::TextUpdated)) {
                told.push_back(event);
            }
        }
        QCOMPARE(told.size(), std::size_t(2));
        QCOMPARE(told[0].type, QAccessible::TextInserted);
        QCOMPARE(told[0].text, after);
        QCOMPARE(told[0].at, 0);
        QCOMPARE(told[1].type, QAccessible::TextRemoved);
        QCOMPARE(told[1].text, before);
        QCOMPARE(told[1].at, int(after.size())); // the old entry, after the new one

        QAccessibleInterface* accessible = iface(combo);
        QAccessibleTextInterface* text = accessible->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), after);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), after);
        QCOMPARE(start, 0);
#else
        QAccessibleSelectionInterface* selection = accessible->selectionInterface();
        QVERIFY2(selection, "no selection interface");
        // The name stays the label's: Qt tells a new entry as a change of the list's name, and a
        // changed name makes Orca read the whole list again before the entry.
        QCOMPARE(accessible->text(QAccessible::Name), name_before);
        QCOMPARE(selection->selectedItemCount(), 1);
        QCOMPARE(selection->selectedItems().first()->text(QAccessible::Name), after);
        QVERIFY(!selection->clear());
        QCOMPARE(combo->currentText(), after);
#endif
    }

    void calculating_announces_the_cheapest_first_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("distance");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("heard");
        const QString twelve = QStringLiteral(
            "最安 0081 東京電話 36円。NTT 40円、001\u3000KDD 79.2円、0088 日本テレコム 80円、"
            "0077 DDI 80円、0070 テレウェイ 80円");
        QTest::newRow("Enter in the minutes box") << "12" << 0 << "enter" << twelve;
        QTest::newRow("計算 clicked") << "12" << 0 << "click" << twelve;
        QTest::newRow("計算 pressed with Space") << "12" << 0 << "space" << twelve;
        QTest::newRow("two cheapest")
            << "0.5" << 4 << "click"
            << "最安 0081 東京電話 / 001\u3000KDD 9円。NTT 20円、0088 日本テレコム 20円、"
               "0077 DDI 20円、0070 テレウェイ 20円";
        QTest::newRow("figures as the boxes show them")
            << "1" << 0 << "enter"
            << "最安 001\u3000KDD 6.6円。0081 東京電話 9円、NTT 10円、0088 日本テレコム 10円、"
               "0077 DDI 10円、0070 テレウェイ 10円";
    }

    // 計算 tells a screen reader its result, whichever way it is given, and shows nothing new.
    void calculating_announces_the_cheapest_first() {
        QFETCH(QString, minutes);
        QFETCH(int, distance);
        QFETCH(QString, how);
        QFETCH(QString, heard);
        activate_window();
        control<QComboBox>("Usefar")->setCurrentIndex(distance);
        auto* box = control<QLineEdit>("u_time");
        auto* button = control<QPushButton>("go_calc");
        box->setText(minutes);
        const auto widgets = window()->findChildren<QWidget*>().size();
        const auto windows = QApplication::topLevelWidgets().size();
        EventSpy spy;
        if (how == QLatin1String("enter")) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Return);
        } else if (how == QLatin1String("space")) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(!control<QLineEdit>("Text1")->text().isEmpty());
        QCOMPARE(spy.announced(), QStringList{heard});
        QCOMPARE(window()->findChildren<QWidget*>().size(), widgets);
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    }

    void rejected_minutes_announce_nothing() {
        activate_window();
        control<QLineEdit>("u_time")->setText(QStringLiteral("abc"));
        EventSpy spy;
        QTest::mouseClick(control<QPushButton>("go_calc"), Qt::LeftButton);
        QVERIFY(control<QLineEdit>("Text1")->text().isEmpty());
        QCOMPARE(spy.announced(), QStringList());
    }

    // Before Qt 6.8 the message is a notification: a screen reader's object of its own, with no
    // widget, no place on the screen and no place among the window's controls; from 6.8 on it is
    // Qt's announcement event of the window.
    void announcements_have_no_place_on_the_screen() {
        activate_window();
        EventSpy spy;
        calculate(QStringLiteral("12"));
        QCOMPARE(spy.announced().size(), 1);
        const Sent& told =
            *std::find_if(spy.events().begin(), spy.events().end(),
                          [](const Sent& e) { return e.type == EventSpy::announcement_type(); });
        QVERIFY(told.object);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Qt's announcement event comes from the window itself and adds nothing to it.
        QCOMPARE(told.object, window());
#else
        QVERIFY(!told.object->isWidgetType());
#endif
        QAccessibleInterface* window_iface = iface(window());
        for (int i = 0; i < window_iface->childCount(); ++i) {
            QVERIFY(window_iface->child(i)->object() != told.object || told.object == window());
        }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        QAccessibleInterface* notice = iface(told.object);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->rect(), QRect());
        QCOMPARE(notice->childCount(), 0);
        QCOMPARE(notice->parent()->object(), window());
        QVERIFY(!notice->state().invisible);
        // A second result appears anew: hidden first, then shown with its own message.
        spy.clear();
        calculate(QStringLiteral("3"));
        std::vector<QAccessible::Event> notice_events;
        for (const Sent& event : spy.events()) {
            if (event.object == told.object) {
                notice_events.push_back(event.type);
            }
        }
        QCOMPARE(notice_events, (std::vector<QAccessible::Event>{QAccessible::ObjectHide,
                                                                 QAccessible::ObjectShow}));
        QCOMPARE(spy.announced().size(), 1);
        QVERIFY(spy.announced().first().startsWith(QStringLiteral("最安 0081 東京電話 9円")));
#endif
    }

    void selection_on_tab_is_told_after_the_focus_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("back");
        QTest::newRow("NTT's figure after 設定") << "opt"
                                                 << "Text1" << false;
        QTest::newRow("KDD's figure after 東京電話's") << "Text5"
                                                       << "Text6" << false;
        QTest::newRow("minutes, Shift+Tab from 設定") << "opt"
                                                      << "u_time" << true;
    }

    // Orca reads a box's selection reported before its focus, and then again with the focus: a
    // figure was heard twice. The selection on Tab is told after the focus, and still covers
    // the whole text before the box is painted again.
    void selection_on_tab_is_told_after_the_focus() {
        QFETCH(QString, from);
        QFETCH(QString, box);
        QFETCH(bool, back);
        activate_window();
        calculate(QStringLiteral("12"));
        auto* start = window()->findChild<QWidget*>(from);
        auto* target = window()->findChild<QLineEdit*>(box);
        start->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        iface(target); // as a screen reader has looked at the box
        EventSpy spy;
        QTest::keyClick(start, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), target);
        QCoreApplication::processEvents();
        QCOMPARE(target->selectedText(), target->text());
        QVERIFY(!target->text().isEmpty());

        std::vector<QAccessible::Event> told;
        for (const Sent& event : spy.events()) {
            if (event.object == target && (event.type == QAccessible::Focus ||
                                           event.type == QAccessible::TextSelectionChanged)) {
                told.push_back(event.type);
            }
        }
        QCOMPARE(told, (std::vector<QAccessible::Event>{QAccessible::Focus,
                                                        QAccessible::TextSelectionChanged}));
    }

    void opening_the_file_menu_announces_it() {
        activate_window();
        auto* menu = window()->findChild<QMenu*>(QStringLiteral("mnuFile"));
        EventSpy spy;
        QTest::keyClick(window(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(spy.announced(), QStringList{QStringLiteral("ファイル メニュー")});
        menu->hide();
    }
};

TELVANA_UI_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
