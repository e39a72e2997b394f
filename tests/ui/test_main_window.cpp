/*
 * Drives the main window through its controls with simulated keys and clicks, and checks its
 * layout, number input, the six calculated charges, menus, dialogs, and what closing and exiting
 * do. init builds a new window before each test and data row, and cleanup destroys it. Typical
 * tests set the inputs, press the calculate button and read the six result boxes as one list. The
 * plan options, the default locale, the list of loaded forms and main_form are global state, so
 * tests that change them rely on init or on their own last steps to restore it.
 */
#include "find_control.h"
#include "window_fixture.h"

#include "app/startup.h"
#include "engine/plan.h"
#include "ui/forms.h"
#include "ui/frm_main.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <memory>

using telvana::frmMain;

namespace {

// The order fixes the meaning of the positions in results(): at(0) is Text1, the NTT box, and
// at(5) is Text6, the KDD box.
const char* const kResultBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};

} // namespace

// The fixture is declared before the window, so the window is destroyed first if cleanup has not
// already done so.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;
    std::unique_ptr<frmMain> window_;

    // Dereferences window_, so it must not be called after window_.reset(), as in the startup
    // test.
    template <typename T> T* control(const char* name) const {
        return telvana_test::find_control<T>(*window_, name);
    }

    QLineEdit* u_time() const { return control<QLineEdit>("u_time"); }

    QStringList results() const {
        QStringList texts;
        for (const char* name : kResultBoxes) {
            texts << control<QLineEdit>(name)->text();
        }
        return texts;
    }

    // Sets the inputs directly, without key events. The text is not parsed until a calculation is
    // started.
    void set_inputs(const QString& minutes, int far, int zone) {
        u_time()->setText(minutes);
        control<QComboBox>("Usefar")->setCurrentIndex(far);
        control<QComboBox>("UseTzone")->setCurrentIndex(zone);
    }

    // The click is sent straight to the button, so it works on a window that has not been shown,
    // as several tests rely on.
    void press_calc() { QTest::mouseClick(control<QPushButton>("go_calc"), Qt::LeftButton); }

    // Focus checks and Alt shortcuts depend on an active window, hence the wait for activation
    // after the wait for exposure. Calling it again on a visible window just activates it.
    void show_window() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

private slots:
    void init() {
        fixture_.fresh_settings();
        // Global, so a plan chosen in one test would otherwise change the charges in the next.
        telvana::plan_opt = {};
        // Set again for each test because the locale test switches to German.
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        window_ = std::make_unique<frmMain>();
    }

    void cleanup() {
        // The check runs while the window still exists; the window goes afterwards.
        fixture_.verify_clean();
        window_.reset();
    }

    void opens_as_designed() {
        show_window();
        QCOMPARE(window_->windowTitle(), QStringLiteral("Telvana!"));
        QVERIFY(!window_->windowIcon().isNull());
        QCOMPARE(u_time()->text(), QStringLiteral("3"));
        QCOMPARE(control<QComboBox>("Usefar")->currentText(), QStringLiteral("市内"));
        QCOMPARE(control<QComboBox>("UseTzone")->currentText(), QStringLiteral("平日昼間"));
        // The boxes stay empty until the first calculation, even though the inputs already hold a
        // usable default.
        QCOMPARE(results(), QStringList(6, QString()));
        QCOMPARE(QApplication::focusWidget(), control<QComboBox>("Usefar"));
        QCOMPARE(control<QLabel>("Label17")->text(), QStringLiteral(" 001\u3000KDD"));
        QCOMPARE(control<QLabel>("Label5")->text(), QStringLiteral("     NTT"));
    }

    void lists_hold_the_bands() {
        const QStringList far = {"市内",      "隣接～20km", "20～30km", "30～60km",
                                 "60～100km", "100～170km", "170km～"};
        const QStringList zone = {"平日昼間", "土日夜間", "深夜"};
        auto entries = [](QComboBox* list) {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i) {
                texts << list->itemText(i);
            }
            return texts;
        };
        QCOMPARE(entries(control<QComboBox>("Usefar")), far);
        QCOMPARE(entries(control<QComboBox>("UseTzone")), zone);
        // With lists that cannot be edited, the index alone identifies the band.
        QVERIFY(!control<QComboBox>("Usefar")->isEditable());
        QVERIFY(!control<QComboBox>("UseTzone")->isEditable());
    }

    void every_list_entry_shows_whole() {
        for (const char* name : {"Usefar", "UseTzone"}) {
            auto* list = control<QComboBox>(name);
            // The option is filled by hand because the combo box's own method for it is protected.
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.rect = list->rect();
            option.frame = true;
            // Asks the style for the part of the control left for text, without the arrow and
            // frame, since the whole width would be too generous.
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i) {
                // The label is drawn one pixel in from either side of the field.
                const int needed = list->fontMetrics().horizontalAdvance(list->itemText(i)) + 2;
                QVERIFY2(needed <= field.width(), qPrintable(QStringLiteral("%1 needs %2 px of %3")
                                                                 .arg(list->itemText(i))
                                                                 .arg(needed)
                                                                 .arg(field.width())));
            }
        }
    }

    void controls_stand_at_their_designed_places_data() {
        // Places are given in twips, 1440 to the inch, as x, y, width and height.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Title") << "Title" << QRect(240, 120, 2055, 495);
        QTest::newRow("opt") << "opt" << QRect(3480, 120, 615, 495);
        QTest::newRow("u_time") << "u_time" << QRect(2160, 840, 615, 270);
        QTest::newRow("go_calc") << "go_calc" << QRect(3480, 840, 615, 1095);
        QTest::newRow("Usefar") << "Usefar" << QRect(2160, 1200, 1215, 300);
        QTest::newRow("Label5") << "Label5" << QRect(600, 2040, 1335, 255);
        QTest::newRow("Text6") << "Text6" << QRect(2160, 3840, 615, 270);
        QTest::newRow("Label18") << "Label18" << QRect(2880, 3840, 255, 255);
    }

    void controls_stand_at_their_designed_places() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        show_window();
        auto* widget = window_->findChild<QWidget*>(name);
        QVERIFY(widget);
        const int dpi = window_->logicalDpiX();
        // At 96 dpi a twip value is divided by 15: u_time at 2160, 840 with size 615 by 270 stands
        // at 144, 56 with size 41 by 18.
        auto px = [dpi](int t) { return qRound(double(t) * dpi / 1440); };
        const QRect expected(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
        QCOMPARE(widget->geometry(), expected);
        // The client area starts below the menu bar, and nothing follows a resize.
        QCOMPARE(widget->parentWidget(), window_->centralWidget());
        // The geometry must stay the same after this, so a layout manager on the client area would
        // make the test fail.
        window_->resize(window_->width() + 200, window_->height() + 150);
        QApplication::processEvents();
        QCOMPARE(widget->geometry(), expected);
    }

    void focus_moves_in_the_designed_order() {
        show_window();
        // The order starts at the distance list, not at the minutes box, and includes the result
        // boxes.
        const char* order[] = {"Usefar", "UseTzone", "go_calc", "u_time", "opt",  "Text1",
                               "Text2",  "Text3",    "Text4",   "Text5",  "Text6"};
        for (const char* name : order) {
            // The focus is checked before Tab is pressed, so the last Tab leaves Text6 and must
            // wrap round to the first control.
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Usefar"));
    }

    void calculates_the_six_figures_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("far");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QStringList>("expected");
        // The figures fit charges per started unit: 3 minutes are one unit of 3 minutes at 10 for
        // NTT, two units of 1.5 minutes at 10 for the next three. The last figure is 3 * 6.6 =
        // 19.8.
        QTest::newRow("3 min local day")
            << "3" << 0 << 0 << QStringList{"10", "20", "20", "20", "9", "19.8"};
        QTest::newRow("1.6 min adjacent")
            << "1.6" << 1 << 0 << QStringList{"20", "20", "20", "20", "14.4", "10.56"};
        // The last figure is 10 * 11. Binary arithmetic leaves a tiny remainder, which disappears
        // because figures are shown with at most 15 significant digits.
        QTest::newRow("KDD 110.00000000000001 shown as 110")
            << "10" << 3 << 0 << QStringList{"140", "140", "140", "140", "126", "110"};
        QTest::newRow("zero minutes") << "0" << 0 << 0 << QStringList{"0", "0", "0", "0", "0", "5"};
        // Negative minutes are accepted and give negative figures, except in the last box, which
        // shows 5 here as it does for zero minutes.
        QTest::newRow("negative minutes")
            << "-3" << 0 << 0 << QStringList{"-10", "-20", "-20", "-20", "-9", "5"};
        QTest::newRow("blanks around")
            << "  3  " << 0 << 0 << QStringList{"10", "20", "20", "20", "9", "19.8"};
        QTest::newRow("exponent and sign")
            << "+0.3e1" << 0 << 0 << QStringList{"10", "20", "20", "20", "9", "19.8"};
        // The comma groups digits, so this is 1000 minutes: 334 started units of 3 minutes at 10
        // make 3340, and 667 units of 1.5 minutes make 6670.
        QTest::newRow("digit grouping")
            << "1,000" << 0 << 0 << QStringList{"3340", "6670", "6670", "6670", "3006", "6600"};
        QTest::newRow("full-width digits")
            << "３" << 0 << 0 << QStringList{"10", "20", "20", "20", "9", "19.8"};
        // The same as -1.6 in ordinary characters; the ideographic spaces at both ends are dropped
        // like blanks.
        QTest::newRow("full-width sign, period, exponent, ideographic space")
            << "\u3000－１．６ｅ０\u3000" << 1 << 0
            << QStringList{"-10", "-10", "-10", "-10", "-9", "5"};
        QTest::newRow("large minutes in exponent form")
            << "1e15" << 0 << 0
            << QStringList{"3.33333333333334E+15", "6.66666666666667E+15", "6.66666666666667E+15",
                           "6.66666666666667E+15", "3.00000000000001E+15", "6.6E+15"};
        QTest::newRow("figures from 1E+15 up")
            << "1e16" << 6 << 0
            << QStringList{"3E+17", "3E+17", "3E+17", "3E+17", "2.07692307692308E+17", "2.3E+17"};
    }

    void calculates_the_six_figures() {
        QFETCH(QString, minutes);
        QFETCH(int, far);
        QFETCH(int, zone);
        QFETCH(QStringList, expected);
        show_window();
        set_inputs(minutes, far, zone);
        press_calc();
        QCOMPARE(results(), expected);

        // Enter in the minutes box gives the same figures, and the key still reaches the box.
        for (const char* name : kResultBoxes) {
            // Emptied so that the figures found below can come from the Enter key alone.
            control<QLineEdit>(name)->clear();
        }
        show_window();
        u_time()->setFocus();
        QSignalSpy returned(u_time(), &QLineEdit::returnPressed);
        QTest::keyClick(u_time(), Qt::Key_Return);
        QCOMPARE(results(), expected);
        // The window reacts to Enter without swallowing it, so the box still emits its own signal,
        // exactly once.
        QCOMPARE(returned.count(), 1);
        // The typed text is left as it was; the blanks of "  3  " or full-width digits are not
        // rewritten.
        QCOMPARE(u_time()->text(), minutes);
    }

    void rejects_minutes_that_are_no_finite_number_data() {
        QTest::addColumn<QString>("minutes");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("letters") << "abc";
        QTest::newRow("number then letters") << "3分";
        // Many number parsers accept these two words, so they need their own refusal.
        QTest::newRow("inf") << "inf";
        QTest::newRow("nan") << "nan";
        // The largest double is about 1.8e308, so this text has no finite value.
        QTest::newRow("out of double range") << "1e400";
        // 1e307 is itself a finite double, so a check of the typed number for infinity alone would
        // let it through.
        QTest::newRow("charges overflow") << "1e307";
        // In this locale the comma groups digits, and a single digit after it is no valid group;
        // "1,000" is accepted.
        QTest::newRow("comma as decimal separator in a Japanese locale") << "1,5";
    }

    void rejects_minutes_that_are_no_finite_number() {
        QFETCH(QString, minutes);
        show_window();
        // Fills the boxes from the default inputs first, so that their being empty later shows
        // that old figures were cleared.
        press_calc();
        QCOMPARE(results().at(0), QStringLiteral("10"));

        u_time()->setText(minutes);
        // Moves the focus away so that its return to the minutes box can be seen.
        control<QComboBox>("Usefar")->setFocus();
        press_calc();
        QCOMPARE(results(), QStringList(6, QString()));
        QCOMPARE(QApplication::focusWidget(), u_time());
        // The refused text is kept and selected whole, so the next key typed replaces it.
        QCOMPARE(u_time()->selectedText(), minutes);
        QCOMPARE(u_time()->text(), minutes);
    }

    void enter_elsewhere_calculates_nothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("distance list") << "Usefar";
        QTest::newRow("time list") << "UseTzone";
        QTest::newRow("result box") << "Text3";
        QTest::newRow("calculate button") << "go_calc";
        QTest::newRow("options button") << "opt";
    }

    void enter_elsewhere_calculates_nothing() {
        QFETCH(QString, name);
        show_window();
        auto* widget = window_->findChild<QWidget*>(name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        // Key_Enter is the one on the numeric keypad, which Qt reports apart from Key_Return.
        QTest::keyClick(widget, Qt::Key_Enter);
        QCOMPARE(results(), QStringList(6, QString()));
    }

    void other_keys_in_the_minutes_box_calculate_nothing() {
        show_window();
        u_time()->setFocus();
        // With the old text selected, typing replaces it; otherwise "12" would be added to the
        // default "3".
        u_time()->selectAll();
        QTest::keyClicks(u_time(), QStringLiteral("12"));
        QTest::keyClick(u_time(), Qt::Key_Escape);
        QCOMPARE(u_time()->text(), QStringLiteral("12"));
        QCOMPARE(results(), QStringList(6, QString()));
    }

    void presses_are_repeatable_and_overwrite_typed_results() {
        set_inputs(QStringLiteral("7.5"), 4, 2);
        press_calc();
        const QStringList first = results();
        // The result boxes accept text, so a calculation has to write each of them anew, even if
        // its own figure has not changed.
        control<QLineEdit>("Text2")->setText(QStringLiteral("typed"));
        QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral("typed"));
        press_calc();
        QCOMPARE(results(), first);
    }

    void reads_and_writes_in_the_users_locale() {
        // The window already exists at this point, so the locale has to be read at each
        // calculation and not stored when the window is built.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        set_inputs(QStringLiteral("1,6"), 1, 0);
        press_calc();
        QCOMPARE(results(), (QStringList{"20", "20", "20", "20", "14,4", "10,56"}));
        set_inputs(QStringLiteral("1.000,5"), 0, 0);
        press_calc();
        // "1.000,5" means 1000.5 here, and 1000.5 * 6.6 = 6603.3. The output uses the decimal
        // comma but no digit grouping.
        QCOMPARE(results().at(5), QStringLiteral("6603,3"));
    }

    void applies_the_chosen_plans() {
        telvana::plan_opt[1] = 1; // タイムプラス
        set_inputs(QStringLiteral("5"), 0, 0);
        press_calc();
        QCOMPARE(results().at(0), QStringLiteral("10"));
        // The plan is read at each press: five minutes cost 10 with it and, as two started units
        // of 3 minutes, 20 without it, in the same window.
        telvana::plan_opt[1] = 0;
        press_calc();
        QCOMPARE(results().at(0), QStringLiteral("20"));
    }

    void menu_holds_its_items() {
        auto* menu = control<QMenu>("mnuFile");
        QCOMPARE(menu->title(), QStringLiteral("ファイル(&F)"));
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            // The items are reached by the menu and its mnemonics; a key shortcut added to one of
            // them fails here.
            QVERIFY(action->shortcut().isEmpty());
        }
        QCOMPARE(texts, (QStringList{"設定", "Telvana!について", "-", "終了(&X)"}));
        // Fusion draws a separator's text beside its line; the separator is a plain line.
        QCOMPARE(control<QAction>("mnuFile_spread")->text(), QString());
    }

    void labels_draw_from_the_top_of_their_boxes() {
        const QList<QLabel*> labels = window_->centralWidget()->findChildren<QLabel*>();
        // A label added to or removed from the window needs this number changed.
        QCOMPARE(labels.size(), 19);
        for (const QLabel* label : labels) {
            // QLabel centres its text vertically by default, so each label has to be given this
            // alignment explicitly.
            QVERIFY2(label->alignment() == (Qt::AlignLeft | Qt::AlignTop),
                     qPrintable(label->objectName()));
        }
    }

    // The window is loaded when it is first shown, so the startup routine holds it before.
    void loads_when_first_shown() {
        // init has already constructed the window, yet it is not in the list: construction alone
        // does not load it.
        QCOMPARE(telvana::forms::count(), 0);
        show_window();
        QCOMPARE(telvana::forms::count(), 1);
        QCOMPARE(telvana::forms::item(0), window_.get());
        window_->hide();
        window_->show();
        // Hiding and showing again must not enter the window a second time.
        QCOMPARE(telvana::forms::count(), 1);
    }

    // A list's popup is built when it first opens, after the window is shown: it still has the
    // list's condensed font, as the list itself.
    void list_popups_have_the_lists_font() {
        show_window();
        for (const char* name : {"Usefar", "UseTzone"}) {
            auto* list = control<QComboBox>(name);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F4);
            // The view sits inside a separate top-level window, which has a font of its own to
            // check.
            QWidget* popup = list->view()->window();
            QVERIFY(QTest::qWaitForWindowExposed(popup));
            QCOMPARE(list->font().stretch(), 85);
            QCOMPARE(popup->font(), list->font());
            QCOMPARE(list->view()->font(), list->font());
            // Closes the popup before the next round, which needs the keyboard for the other list.
            list->hidePopup();
        }
    }

    void startup_keeps_the_window_it_shows() {
        // Removes the window made by init, so that the one found in the list below comes from
        // startup().
        window_.reset();
        telvana::startup();
        // Takes ownership from the global pointer, so the window is deleted even when a check
        // below ends the test early.
        std::unique_ptr<frmMain> started(telvana::main_form);
        QVERIFY(started);
        QVERIFY(started->isVisible());
        QCOMPARE(telvana::forms::item(0), started.get());
        started->close();
        // Cleared before started is destroyed at the end of the scope, so the global does not
        // point to a deleted window.
        telvana::main_form = nullptr;
    }

    // A pasted text is read whole, beyond QLineEdit's default limit of 32767 characters.
    void reads_a_long_pasted_text() {
        show_window();
        // The digit that counts stands last. Cut at 32767 characters the text would be all zeros
        // and NTT would show 0; read whole it is 3 and gives 10.
        QApplication::clipboard()->setText(QString(32767, QLatin1Char('0')) + QLatin1Char('3'));
        u_time()->clear();
        u_time()->paste();
        QCOMPARE(u_time()->text().size(), 32768);
        press_calc();
        QCOMPARE(results().first(), QStringLiteral("10"));
    }

    void alt_f_opens_the_menu() {
        show_window();
        auto* menu = control<QMenu>("mnuFile");
        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        // Polls, because the menu may open some time after the key has been handled.
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void options_open_modally_from_button_and_menu_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("button") << "opt";
        QTest::newRow("menu") << "mnuViewOptions";
    }

    void options_open_modally_from_button_and_menu() {
        QFETCH(QString, from);
        show_window();
        press_calc();
        const QStringList before = results();
        QString title;
        // The first function opens the dialog, the second examines and closes it while it is up.
        const bool opened = telvana::test::with_modal(
            fixture_.guard(),
            [&] {
                if (from == QLatin1String("opt")) {
                    QTest::mouseClick(control<QPushButton>("opt"), Qt::LeftButton);
                } else {
                    control<QAction>("mnuViewOptions")->trigger();
                }
            },
            [&](QDialog* dialog) {
                title = dialog->windowTitle();
                QCOMPARE(dialog->parentWidget(), window_.get());
                QVERIFY(dialog->isModal());
                // The main window and the dialog are both loaded at this moment.
                QCOMPARE(telvana::forms::count(), 2);
                dialog->close();
            });
        QVERIFY(opened);
        QCOMPARE(title, QStringLiteral("ｵﾌﾟｼｮﾝ"));
        // Opening and closing the options neither clears nor recalculates the figures.
        QCOMPARE(results(), before);
    }

    void about_opens_modally_from_the_menu() {
        show_window();
        QString title;
        QVERIFY(telvana::test::with_modal(
            fixture_.guard(), [&] { control<QAction>("mnuHelpAbout")->trigger(); },
            [&](QDialog* dialog) {
                title = dialog->windowTitle();
                dialog->close();
            }));
        QCOMPARE(title, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Telvana"));
    }

    void dialogs_open_without_a_nested_event_loop_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("dialog_name");
        QTest::newRow("options by the button") << "opt"
                                               << "frmOptions";
        QTest::newRow("options by the menu") << "mnuViewOptions"
                                             << "frmOptions";
        QTest::newRow("about by the menu") << "mnuHelpAbout"
                                           << "frmAbout";
    }

    // The handler returns while its dialog is up, modal to the main window, which takes no input
    // until the dialog has closed and gone.
    void dialogs_open_without_a_nested_event_loop() {
        QFETCH(QString, from);
        QFETCH(QString, dialog_name);
        show_window();
        // The handler does nothing, so the dialog stays open for the checks that follow.
        fixture_.guard().expect_modal([](QDialog*) {});
        if (from == QLatin1String("opt")) {
            QTest::mouseClick(control<QPushButton>("opt"), Qt::LeftButton);
        } else {
            control<QAction>(from.toLatin1().constData())->trigger();
        }
        // Reached while the dialog is still open. A handler that ran a loop of its own until the
        // dialog closed would find none here. QPointer turns null when the dialog is deleted.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), dialog_name);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->parentWidget(), window_.get());
        QCOMPARE(telvana::forms::count(), 2);

        // A click as the window system delivers it, which a modal dialog blocks.
        const auto click_calc = [this] {
            auto* button = control<QPushButton>("go_calc");
            // Aimed at the QWindow, with the button's centre mapped to window coordinates; a click
            // sent to the button itself, as press_calc() does, would not go through the modal
            // blocking.
            QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(window_.get(), button->rect().center()));
            QCoreApplication::processEvents();
        };
        click_calc();
        QCOMPARE(results(), QStringList(6, QString()));

        dialog->close();
        // Waits for the deletion, not just for the dialog to be hidden.
        QTRY_VERIFY(!dialog);
        QCOMPARE(telvana::forms::count(), 1);
        // The same click now calculates, which shows that it hit the button earlier too and was
        // really blocked.
        click_calc();
        QCOMPARE(results().first(), QStringLiteral("10"));
    }

    void accessible_names_follow_the_labels() {
        // The names are the label texts without their leading blanks: Label5 holds "     NTT" and
        // Text1 is called "NTT".
        const std::pair<const char*, const char*> names[] = {
            {"u_time", "利用時間"},         {"Usefar", "距離区分"},
            {"UseTzone", "時間帯"},         {"Text1", "NTT"},
            {"Text2", "0088 日本テレコム"}, {"Text3", "0077 DDI"},
            {"Text4", "0070 テレウェイ"},   {"Text5", "0081 東京電話"},
            {"Text6", "001\u3000KDD"},
        };
        for (const auto& [control_name, label] : names) {
            auto* widget = window_->findChild<QWidget*>(QString::fromLatin1(control_name));
            QCOMPARE(widget->accessibleName(), QString::fromUtf8(label));
        }
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(control<QPushButton>("go_calc"));
        // A button has no label beside it, so the name assistive tools receive is asked of the
        // accessibility interface.
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("計算"));
    }

    void closing_unloads_other_windows_before_saving() {
        show_window();
        bool dialog_closed = false;
        QVERIFY(telvana::test::with_modal(
            fixture_.guard(), [&] { control<QPushButton>("opt")->click(); },
            [&](QDialog* dialog) {
                // finished is emitted while the dialog is being closed, the moment at which the
                // order of unloading and saving can be observed.
                connect(dialog, &QDialog::finished, [&] {
                    // Unloaded first: nothing is stored yet.
                    dialog_closed = !QFile::exists(fixture_.settings_file());
                });
                // Closes the main window while its dialog is still up; the dialog has to go with
                // it.
                window_->close();
            }));
        // True only if the dialog finished and no settings file existed at that time. The file
        // must exist by the end, so saving comes after the unloading.
        QVERIFY(dialog_closed);
        QVERIFY(!window_->isVisible());
        QVERIFY(QFile::exists(fixture_.settings_file()));
        QCOMPARE(telvana::forms::count(), 0);
    }

    void exit_ends_at_once_without_saving() {
        show_window();
        QEventLoop loop;
        // Triggered from inside the loop, since exiting can only end a loop that is already
        // running.
        QTimer::singleShot(0, this, [this] { control<QAction>("mnuFileExit")->trigger(); });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(window_->isVisible()); // no close event reached it
        // Closing the window writes this file, while Exit leaves without writing it.
        QVERIFY(!QFile::exists(fixture_.settings_file()));
    }
};

// As the class with Q_OBJECT stands in this .cpp file, its moc output is included right after.
TELVANA_UI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
