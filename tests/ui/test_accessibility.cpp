#include "window_fixture.h"

#include "app/startup.h"
#include "engine/plan.h"
#include "ui/accessible_text.h"
#include "ui/frm_main.h"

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

#include <algorithm>
#include <limits>
#include <utility>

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
        QCOMPARE(text->selectionCount(), 0);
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
        QCOMPARE(box->selectedText(), box->text());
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
};

TELVANA_UI_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
