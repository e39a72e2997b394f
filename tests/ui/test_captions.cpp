/*
 * Checks how load_res_captions replaces the texts of windows, controls, menus, tabs, tool bars and
 * column headers with strings whose ids stand in tags, captions or tool tips. The tests put ids
 * into a window, run the loader with a RecordingTable and compare the resulting texts, the ids
 * looked up, or both. The two answer different questions: a text that stays as it was can mean a
 * failed lookup or no lookup at all. frmAbout runs the loader while it is constructed, so its
 * table has to be passed to the constructor. The Japanese default locale set in initTestCase stays
 * in force for the tests that follow.
 */
#include "window_fixture.h"

#include "ui/frm_about.h"
#include "ui/frm_main.h"
#include "ui/picture_box.h"
#include "ui/res_captions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>
#include <limits>

using telvana::load_res_captions;

namespace {

// A string table that records every id looked up. Each id it holds names the string "s<id>",
// unless given a string of its own.
class RecordingTable final : public telvana::StringTable {
public:
    // Strings given explicitly win over generated ones: ids {12, 16} with {1044, "x"} give a table
    // of "s12", "s16" and "x".
    explicit RecordingTable(std::initializer_list<int> ids = {},
                            std::map<std::int16_t, QString> strings = {})
        : table_(with_ids(ids, std::move(strings))) {}

    // The id is noted before the lookup, so an id without a string is recorded too. That lets a
    // test tell a miss from an id that was not asked for.
    std::optional<QString> lookup(std::int16_t id) const override {
        looked_up << id;
        return table_.lookup(id);
    }

    // Mutable because lookup() is const. The list is not cleared between loader runs, so a second
    // run that is to be checked by itself needs a new table.
    mutable QList<int> looked_up;

private:
    // Static because it runs in the initializer of table_, before the object is complete.
    static std::map<std::int16_t, QString> with_ids(std::initializer_list<int> ids,
                                                    std::map<std::int16_t, QString> strings) {
        for (int id : ids) {
            // emplace leaves an existing entry alone, which is what keeps an explicit string. The
            // cast expects ids from -32768 to 32767.
            strings.emplace(std::int16_t(id), QStringLiteral("s") + QString::number(id));
        }
        return strings;
    }

    telvana::MapStringTable table_;
};

// Every text of a window that the loader could write: captions, texts, titles and tool tips of
// the window, of its widgets and of its actions.
QStringList texts_of(QWidget& window) {
    // findChildren does not return the window itself, so its title is added by hand.
    QStringList texts{window.windowTitle()};
    // The search is recursive and asks for QObject rather than QWidget, because actions are not
    // widgets.
    for (QObject* object : window.findChildren<QObject*>()) {
        for (const char* name : {"text", "title", "toolTip", "windowTitle", "currentText"}) {
            const QVariant value = object->property(name);
            // A property the object lacks comes back as an invalid QVariant and is skipped. One
            // that exists but is empty is kept, so a text that turns empty changes the list too.
            if (value.isValid()) {
                texts << object->objectName() + QLatin1Char('.') + QLatin1String(name) +
                             QLatin1Char('=') + value.toString();
            }
        }
    }
    return texts;
}

// Reads the text a user would take for the control's caption or content. Combo boxes and group
// boxes have no "text" property and are handled first; any other control without one, such as the
// picture box, yields an empty string.
QString caption_of(QObject* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        return frame->title();
    }
    return control->property("text").toString();
}

// Goes through the property because widgets and actions both have a toolTip but share no base
// class that declares it.
QString tip_of(QObject* control) { return control->property("toolTip").toString(); }

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT

    telvana::test::UiFixture fixture_;

private slots:
    // Runs once, before the first test. The locale matters for rows such as "1,042", where the
    // comma has to count as digit grouping.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }
    // Qt Test calls init and cleanup around each data row, not just around each test function.
    void init() { fixture_.fresh_settings(); }
    void cleanup() { fixture_.verify_clean(); }

    // The program's resources hold no strings: every text of both windows stays as designed,
    // and only the About dialog's ids are looked up, in the order of its controls.
    void program_table_changes_nothing() {
        // The window's own caption id comes first, then those of its controls. QCOMPARE on the
        // lists is sensitive to order, so creating the controls in another order changes this
        // list.
        const QList<int> about_ids{1042, 1044, 1048, 1046, 1047};
        RecordingTable empty;
        telvana::frmAbout about(nullptr, empty);
        // The lookups are already recorded here because the constructor has run the loader.
        QCOMPARE(empty.looked_up, about_ids);
        QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Telvana"));
        QCOMPARE(about.findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("OK"));
        QCOMPARE(about.findChild<QLabel*>("lblDescription")->text(),
                 QStringLiteral("6社の通話料金を\n並べて比較します"));

        telvana::frmMain main;
        QStringList menu;
        for (QAction* item : main.findChild<QMenu*>(QStringLiteral("mnuFile"))->actions()) {
            menu << item->text();
        }
        QCOMPARE(main.findChild<QMenu*>(QStringLiteral("mnuFile"))->title(),
                 QStringLiteral("ファイル(&F)"));
        // The separator appears as an empty text. The extra parentheses keep the commas inside the
        // braces from splitting the macro's arguments.
        QCOMPARE(menu, (QStringList{"設定", "Telvana!について", "", "終了(&X)"}));

        // Both pointers are cast to QWidget* because a braced list needs one common element type.
        for (QWidget* window : {static_cast<QWidget*>(&about), static_cast<QWidget*>(&main)}) {
            const QStringList before = texts_of(*window);
            // This call passes no table and so uses the program's own strings; the one below
            // repeats the run with an empty table that records.
            load_res_captions(*window);
            QCOMPARE(texts_of(*window), before);
            RecordingTable recording;
            load_res_captions(*window, recording);
            QCOMPARE(texts_of(*window), before);
            // Loading the About window again asks for the same ids, which shows that the earlier
            // runs left its ids in place. The main window asks for none.
            QCOMPARE(recording.looked_up, window == &about ? about_ids : QList<int>{});
        }
    }

    // The caption, OK and the description take the strings; the version and the title are
    // written after the loader and end with the version and the title.
    void about_with_strings() {
        RecordingTable table{1042, 1043, 1044, 1045, 1046, 1047, 1048};
        telvana::frmAbout about(nullptr, table);
        QCOMPARE(about.windowTitle(), QStringLiteral("s1042"));
        QCOMPARE(about.findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("s1044"));
        QCOMPARE(about.findChild<QLabel*>("lblDescription")->text(), QStringLiteral("s1048"));
        QCOMPARE(about.findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version 1.4.0"));
        QCOMPARE(about.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Telvana!"));
        QCOMPARE(about.findChild<QLabel*>("Label1")->text(), QStringLiteral("'00-4-11 現在"));
        // The table also holds 1043 and 1045, yet they are not asked for: the loader starts from
        // the ids in the window, not from those in the table.
        QCOMPARE(table.looked_up, (QList<int>{1042, 1044, 1048, 1046, 1047}));
    }

    void window_caption_data() {
        // A QVariant column, so that a row can tell a missing tag (invalid) from an empty one.
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("looked_up");

        QTest::newRow("id") << QVariant("1042") << "s1042" << QList<int>{1042};
        QTest::newRow("blanks around") << QVariant(" 1042 ") << "s1042" << QList<int>{1042};
        QTest::newRow("digit grouping") << QVariant("1,042") << "s1042" << QList<int>{1042};
        QTest::newRow("0 is looked up") << QVariant("0") << "s0" << QList<int>{0};
        // The id is looked up but the table holds just 0 and 1042, so the caption stays. In the
        // rows below the caption stays without a lookup.
        QTest::newRow("no such string") << QVariant("1043") << "設計" << QList<int>{1043};
        // The window's tag must be a number as a whole; a leading number is not enough, unlike for
        // a button.
        QTest::newRow("followed by letters") << QVariant("1042abc") << "設計" << QList<int>{};
        QTest::newRow("hexadecimal") << QVariant("&H412") << "設計" << QList<int>{};
        QTest::newRow("empty") << QVariant("") << "設計" << QList<int>{};
        QTest::newRow("no tag") << QVariant() << "設計" << QList<int>{};
    }

    // A window without controls gets its caption step only.
    void window_caption() {
        QFETCH(QVariant, tag);
        QFETCH(QString, caption);
        QFETCH(QList<int>, looked_up);

        QWidget window;
        window.setWindowTitle(QStringLiteral("設計"));
        // An invalid tag means the property is not set at all, which is the "no tag" case.
        if (tag.isValid()) {
            window.setProperty("Tag", tag);
        }
        RecordingTable table{0, 1042};
        load_res_captions(window, table);
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(table.looked_up, looked_up);
    }

    void conversions_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("caption_after");
        QTest::addColumn<QString>("tip_after");

        // The values must be streamed in the order and with the types of the columns above.
        // fromUtf8 decodes the Japanese literals.
        const auto row = [](const char* name, const char* kind, const char* caption,
                            const QVariant& tag, const char* tip, const char* caption_after,
                            const char* tip_after) {
            QTest::newRow(name) << kind << QString::fromUtf8(caption) << tag
                                << QString::fromUtf8(tip) << QString::fromUtf8(caption_after)
                                << QString::fromUtf8(tip_after);
        };
        const QVariant none;

        // A label: the whole Tag is its id, with no test of the sign.
        row("label: id", "label", "設計", "1044", "", "s1044", "");
        row("label: blanks around", "label", "設計", " 1044 ", "", "s1044", "");
        row("label: 1044 followed by letters", "label", "設計", "1044abc", "", "設計", "");
        row("label: empty tag", "label", "設計", "", "", "設計", "");
        row("label: no tag", "label", "設計", none, "", "設計", "");
        row("label: letters", "label", "設計", "abc", "", "設計", "");
        row("label: 0 is looked up", "label", "設計", "0", "", "s0", "");
        // The table holds -5 but not -7, so this row and the next differ in the result of the
        // lookup, not in whether the tag is accepted.
        row("label: negative is looked up", "label", "設計", "-5", "", "s-5", "");
        row("label: negative without a string", "label", "設計", "-7", "", "設計", "");
        // Halves round to the even neighbour: 12.5 gives 12, while 13.5 gives 14.
        row("label: 12.5 is 12", "label", "設計", "12.5", "", "s12", "");
        row("label: 13.5 is 14", "label", "設計", "13.5", "", "s14", "");
        row("label: 32767", "label", "設計", "32767", "", "s32767", "");
        // 40000 lies above 32767, the highest id a 16-bit signed number can hold, so the
        // conversion fails and the text stays.
        row("label: 40000", "label", "設計", "40000", "", "設計", "");
        row("label: hexadecimal", "label", "設計", "&H10", "", "設計", "");
        row("label: its tool tip is no id", "label", "設計", "", "1045", "設計", "1045");

        // Any other kind: the leading number of Tag and of the tool tip, above 0.
        row("button: 1044 followed by letters", "button", "設計", "1044abc", "", "s1044", "");
        row("button: letters", "button", "設計", "abc", "", "設計", "");
        // The table has strings for 0, -5 and -32768, so if the loader took one of these for a
        // button's id, the caption would change and the row would fail.
        row("button: 0", "button", "設計", "0", "", "設計", "");
        row("button: negative", "button", "設計", "-5", "", "設計", "");
        row("button: -32768", "button", "設計", "-32768", "", "設計", "");
        row("button: 32767", "button", "設計", "32767", "", "s32767", "");
        // 32767.5 rounds to 32768, one past the highest id. The range therefore has to be checked
        // on the rounded value.
        row("button: 32767.5 rounds beyond the range", "button", "設計", "32767.5", "", "設計", "");
        row("button: 40000", "button", "設計", "40000", "", "設計", "");
        row("button: 12.5 is 12", "button", "設計", "12.5", "", "s12", "");
        row("button: 13.5 is 14", "button", "設計", "13.5", "", "s14", "");
        // Rounding halves up would give 15, which the table also holds, so the row tells the two
        // ways of rounding apart.
        row("button: 14.5 is 14", "button", "設計", "14.5", "", "s14", "");
        // The digits after &H are hexadecimal, 1 * 16 + 0 = 16; after &O they are octal, 1 * 8 + 7
        // = 15. A label refuses the same &H10.
        row("button: &H", "button", "設計", "&H10", "", "s16", "");
        row("button: &h", "button", "設計", "&h10", "", "s16", "");
        row("button: &O", "button", "設計", "&O17", "", "s15", "");
        row("button: &o", "button", "設計", "&o17", "", "s15", "");
        // Blanks, tabs and line feeds are skipped between digits, so the pieces 10, 4 and 4 join
        // to 1044.
        row("button: blanks, tabs and line feeds inside", "button", "設計", " 10\t4\n4 ", "",
            "s1044", "");
        // Reading stops at the comma and keeps 12, whereas the window's own tag takes a comma as
        // digit grouping.
        row("button: the comma is no decimal separator", "button", "設計", "12,5", "", "s12", "");
        row("button: exponent", "button", "設計", "1E2", "", "s100", "");
        row("button: empty tag, id in the tool tip", "button", "設計", "", "1045", "設計", "s1045");
        row("button: no tag, id in the tool tip", "button", "設計", none, "1045", "設計", "s1045");
        row("button: tool tip 1045 followed by text", "button", "設計", "", "1045 開く", "設計",
            "s1045");
        row("button: tag and tool tip", "button", "設計", "1044", "1045", "s1044", "s1045");
        row("button: the tag's id is not lent to the tool tip", "button", "設計", "1044", "abc",
            "s1044", "abc");
        row("group box: its title", "group box", "設計", "1044", "", "s1044", "");
        // The content of a text box or list is data, not a caption, so a valid id in Tag must
        // leave it alone.
        row("text box: no caption, the tool tip still", "text box", "入力", "1044", "1045", "入力",
            "s1045");
        row("drop-down list: no caption, the tool tip still", "drop-down list", "市内", "1044",
            "1045", "市内", "s1045");
        row("picture box: no caption, the tool tip still", "picture box", "", "1044", "1045", "",
            "s1045");

        // A menu item: its own caption is its id.
        row("menu item: id", "menu item", "1044", none, "ヒント", "s1044", "ヒント");
        row("menu item: blanks around", "menu item", " 1044 ", none, "ヒント", "s1044", "ヒント");
        row("menu item: 1044 followed by letters", "menu item", "1044abc", none, "ヒント",
            "1044abc", "ヒント");
        row("menu item: separator", "menu item", "-", none, "ヒント", "-", "ヒント");
        row("menu item: its tag is no id", "menu item", "開く", "1044", "ヒント", "開く", "ヒント");
        row("menu item: its tool tip is no id", "menu item", "開く", none, "1045", "開く", "1045");
    }

    void conversions() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QVariant, tag);
        QFETCH(QString, tip);
        QFETCH(QString, caption_after);
        QFETCH(QString, tip_after);

        // A main window offers both a place for controls and a menu bar, so the same setup serves
        // every kind.
        QMainWindow window;
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        QObject* control = nullptr;
        if (kind == "label") {
            control = new QLabel(caption, client);
        } else if (kind == "button") {
            control = new QPushButton(caption, client);
        } else if (kind == "group box") {
            control = new QGroupBox(caption, client);
        } else if (kind == "text box") {
            control = new QLineEdit(caption, client);
        } else if (kind == "drop-down list") {
            auto* list = new QComboBox(client);
            list->addItem(caption);
            control = list;
        } else if (kind == "picture box") {
            control = new telvana::PictureBox(client);
        } else if (kind == "menu item") {
            // The menu's title is no number, so the loader leaves it and just the item is under
            // test.
            control = window.menuBar()->addMenu(QStringLiteral("ファイル"))->addAction(caption);
        }
        // A kind misspelt in a row leaves control null; the test stops here instead of
        // dereferencing it.
        QVERIFY(control);
        if (tag.isValid()) {
            control->setProperty("Tag", tag);
        }
        control->setProperty("toolTip", tip);

        const RecordingTable table{0, -5, 12, 14, 15, 16, 100, 1044, 1045, 32767, -32768};
        load_res_captions(window, table);
        QCOMPARE(caption_of(control), caption_after);
        QCOMPARE(tip_of(control), tip_after);
    }

    // Widgets depth-first in the order they were created, then the menu items, a menu before its
    // items; a failing step leaves the rest to run. Other windows are not part of it.
    void order_of_controls() {
        QMainWindow window;
        window.setProperty("Tag", "30");
        // This menu is created before the controls, yet its id 10 is expected after theirs:
        // widgets go first whatever the order of creation.
        QMenu* first = window.menuBar()->addMenu(QStringLiteral("10"));
        auto* client = new QWidget(&window);
        window.setCentralWidget(client);
        (new QLabel(client))->setProperty("Tag", "1");
        // The group box's button (3) is visited right after the box (2) and before the box's later
        // siblings 4 and 5, which is what depth-first means here.
        auto* frame = new QGroupBox(client);
        frame->setProperty("Tag", "2");
        (new QPushButton(frame))->setProperty("Tag", "3");
        (new QLineEdit(client))->setProperty("Tag", "4");
        (new QLabel(client))->setProperty("Tag", "5");
        // A child of the window by ownership but a window of its own, so 99 must not appear in the
        // list.
        auto* other_window = new QDialog(&window);
        (new QLabel(other_window))->setProperty("Tag", "99");

        first->addAction(QStringLiteral("11"));
        QMenu* sub = first->addMenu(QStringLiteral("12"));
        sub->addAction(QStringLiteral("13"));
        first->addSeparator();
        first->addAction(QStringLiteral("14"));
        window.menuBar()->addMenu(QStringLiteral("20"));

        // The table is empty, so each lookup fails, and the complete list shows that a failure
        // does not end the walk.
        RecordingTable table;
        load_res_captions(window, table);
        QCOMPARE(table.looked_up, (QList<int>{30, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 20}));
    }

    // Each tab: its caption from its tab data, then its tool tip from its tool tip, the second
    // whether or not the first failed. The controls on the pages are visited after the tabs,
    // and the tab bar inside the tab widget is not visited twice.
    void tab_strip() {
        QWidget window;
        auto* tabs = new QTabWidget(&window);
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("一"));
        tabs->addTab(new QWidget, QStringLiteral("二"));
        tabs->addTab(new QWidget, QStringLiteral("三"));
        tabs->tabBar()->setTabData(0, QStringLiteral("1044"));
        tabs->setTabToolTip(0, QStringLiteral("1045"));
        // The tip of a tab must be a number as a whole, so this one causes no lookup; on a button
        // the same text would give 1045.
        tabs->setTabToolTip(1, QStringLiteral("1045abc"));
        tabs->tabBar()->setTabData(2, QStringLiteral("abc"));
        tabs->setTabToolTip(2, QStringLiteral("14"));
        (new QPushButton(QStringLiteral("押す"), page))->setProperty("Tag", "16");

        auto* bar = new QTabBar(&window);
        bar->addTab(QStringLiteral("四"));
        // Tab data may also be an integer instead of a text.
        bar->setTabData(0, 12);

        RecordingTable table{1044, 1045, 14, 16, 12};
        load_res_captions(window, table);
        QCOMPARE(tabs->tabText(0), QStringLiteral("s1044"));
        QCOMPARE(tabs->tabToolTip(0), QStringLiteral("s1045"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("二"));
        QCOMPARE(tabs->tabToolTip(1), QStringLiteral("1045abc"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("三"));
        QCOMPARE(tabs->tabToolTip(2), QStringLiteral("s14"));
        QCOMPARE(page->findChild<QPushButton*>()->text(), QStringLiteral("s16"));
        QCOMPARE(bar->tabText(0), QStringLiteral("s12"));
        // 1044 and 1045 come from the first tab, 14 from the third tab's tip, 16 from the button
        // on the page and 12 from the separate tab bar. A second visit to the inner tab bar would
        // add ids.
        QCOMPARE(table.looked_up, (QList<int>{1044, 1045, 14, 16, 12}));
    }

    // Each button's tool tip is its own id; the buttons Qt builds for them are not visited
    // again.
    void toolbar() {
        QMainWindow window;
        QToolBar* bar = window.addToolBar(QStringLiteral("道具"));
        QAction* open = bar->addAction(QStringLiteral("開く"));
        open->setToolTip(QStringLiteral("1044"));
        QAction* save = bar->addAction(QStringLiteral("保存"));
        save->setToolTip(QStringLiteral("保存する"));
        bar->addSeparator();
        QAction* print = bar->addAction(QStringLiteral("印刷"));
        print->setToolTip(QStringLiteral("1044abc"));
        QAction* close = bar->addAction(QStringLiteral("閉じる"));
        close->setToolTip(QStringLiteral("12.5"));
        // The table holds 16, but the tool bar's own Tag is not used, as the list of lookups
        // shows.
        bar->setProperty("Tag", "16");

        // The string for 1044 starts with a number on purpose. If the loader also visited the tool
        // button Qt makes for the action, it would read a leading 10 from the new tip and look
        // that up.
        RecordingTable table({12, 16}, {{1044, QStringLiteral("10 件を開く")}});
        load_res_captions(window, table);
        QCOMPARE(open->toolTip(), QStringLiteral("10 件を開く"));
        QCOMPARE(save->toolTip(), QStringLiteral("保存する"));
        QCOMPARE(print->toolTip(), QStringLiteral("1044abc"));
        QCOMPARE(close->toolTip(), QStringLiteral("s12"));
        QCOMPARE(open->text(), QStringLiteral("開く"));
        QCOMPARE(table.looked_up, (QList<int>{1044, 12}));
    }

    // Each column header's text from its Tag, the header data in kTagRole.
    void list_view() {
        QWidget window;
        auto* tree = new QTreeWidget(&window);
        tree->setHeaderLabels(
            {QStringLiteral("名前"), QStringLiteral("日付"), QStringLiteral("種類")});
        tree->headerItem()->setData(0, telvana::kTagRole, QStringLiteral("1044"));
        tree->headerItem()->setData(2, telvana::kTagRole, QStringLiteral("abc"));
        // Here too the table holds 16, and the tag of the view itself must not be looked up.
        tree->setProperty("Tag", "16");

        auto* model = new QStandardItemModel(0, 2, &window);
        model->setHorizontalHeaderLabels({QStringLiteral("金額"), QStringLiteral("分")});
        model->setHeaderData(0, Qt::Horizontal, QStringLiteral("1045"), telvana::kTagRole);
        model->setHeaderData(1, Qt::Horizontal, QStringLiteral("12.5"), telvana::kTagRole);
        auto* table_view = new QTableView(&window);
        // The view does not take ownership of the model; the model's parent is the window, which
        // deletes it.
        table_view->setModel(model);

        RecordingTable table{1044, 1045, 12, 16};
        load_res_captions(window, table);
        QCOMPARE(tree->headerItem()->text(0), QStringLiteral("s1044"));
        QCOMPARE(tree->headerItem()->text(1), QStringLiteral("日付"));
        QCOMPARE(tree->headerItem()->text(2), QStringLiteral("種類"));
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("s1045"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("s12"));
        // Columns without a tag or with "abc" cause no lookup. The 12 comes from 12.5, rounded to
        // even.
        QCOMPARE(table.looked_up, (QList<int>{1044, 1045, 12}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
TELVANA_UI_TEST_MAIN(TestCaptions)
#include "test_captions.moc"
