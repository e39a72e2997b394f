#include "window_fixture.h"

#include "platform/settings_store.h"
#include "ui/frm_main.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <memory>

using telvana::frmMain;

namespace {

struct Stored {
    QString left, top, width, height;
};

} // namespace

class TestPlacement : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;

    QSettings store() const { return QSettings(fixture_.settings_file(), QSettings::IniFormat); }

    void write(const char* key, const QString& value) const {
        store().setValue(QStringLiteral("Settings/") + QLatin1String(key), value);
    }

    QString read(const char* key) const {
        return store().value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
    }

    static int px(double twips) { return qRound(twips / 15); } // the tests run at 96 dpi

private slots:
    void init() {
        fixture_.fresh_settings();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }

    void cleanup() { fixture_.verify_clean(); }

    void first_run_opens_at_the_defaults() {
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->logicalDpiX(), 96);
        QCOMPARE(window->frameGeometry(), QRect(px(1000), px(1000), px(4305), px(4905)));
    }

    void close_box_stores_the_outer_frame_in_twips() {
        auto window = telvana::test::open_main_window();
        window->move(106, 40);
        window->resize(300, 350);
        const QRect outer = window->frameGeometry();
        QCOMPARE(outer.topLeft(), QPoint(106, 40));
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("1590"));
        QCOMPARE(read("MainTop"), QStringLiteral("600"));
        QCOMPARE(read("MainWidth"), QString::number(outer.width() * 15));
        QCOMPARE(read("MainHeight"), QString::number(outer.height() * 15));

        auto again = telvana::test::open_main_window();
        QCOMPARE(again->frameGeometry(), outer);
    }

    void reopening_does_not_drift() {
        QRect first;
        for (int run = 0; run < 5; ++run) {
            auto window = telvana::test::open_main_window();
            if (run == 0) {
                window->setGeometry(123, 77, 333, 401);
                first = window->frameGeometry();
            }
            QCOMPARE(window->frameGeometry(), first);
            window->close();
        }
    }

    void only_width_stored() {
        write("MainWidth", QStringLiteral("6000"));
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry(), QRect(px(1000), px(1000), 400, px(4905)));
    }

    void unreadable_value_takes_its_own_default_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("number then letters") << "1200px";
        QTest::newRow("nan") << "nan";
        QTest::newRow("inf") << "inf";
        QTest::newRow("out of single range") << "1e39";
        QTest::newRow("out of double range") << "1e400";
        QTest::newRow("a thousand digits") << QString(1000, QLatin1Char('9'));
        QTest::newRow("binary bytes") << QString::fromLatin1("\x01\x7f\xff", 3);
    }

    void unreadable_value_takes_its_own_default() {
        QFETCH(QString, stored);
        write("MainLeft", QStringLiteral("1500"));
        write("MainTop", stored);
        write("MainWidth", QStringLiteral("4500"));
        write("MainHeight", stored);
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry(), QRect(100, px(1000), 300, px(4905)));
        window->close();
        QCOMPARE(read("MainTop"), QStringLiteral("1005"));
        QCOMPARE(read("MainHeight"), QStringLiteral("4905"));
    }

    // In a German locale: grouping as typed there, the C form that the program stores (its
    // period no group separator) and an older version's decimal comma are all read.
    void values_typed_in_the_users_locale_or_stored_in_one_form() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        write("MainLeft", QStringLiteral("1.500,0"));
        write("MainTop", QStringLiteral("600.0"));
        write("MainWidth", QStringLiteral("4500,5"));
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(100, 40));
        QCOMPARE(window->frameGeometry().width(), 300);
        window->move(window->pos() + QPoint(1, 0));
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("1515"));
        QCOMPARE(read("MainTop"), QStringLiteral("600"));
    }

    void minimised_window_stores_nothing() {
        write("MainLeft", QStringLiteral("1500"));
        auto window = telvana::test::open_main_window();
        window->move(300, 300);
        window->setWindowState(Qt::WindowMinimized);
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("1500"));
        QVERIFY(store().value(QStringLiteral("Settings/MainTop")).isNull());
    }

    void maximised_window_stores_its_maximised_bounds() {
        auto window = telvana::test::open_main_window();
        window->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(window->frameGeometry().size(), window->screen()->availableGeometry().size());
        const QRect maximised = window->frameGeometry();
        window->close();
        QCOMPARE(read("MainWidth").toInt(), maximised.width() * 15);

        auto again = telvana::test::open_main_window();
        QVERIFY(!again->isMaximized());
        QCOMPARE(again->frameGeometry(), maximised);
    }

    // Stored frames that the screen (800 x 800 pixels, offscreen) cannot show come back within
    // reach; frames that it can show are applied as stored. The least outer size is the least
    // client area (40 pixels wide, as tall as the menu bar) in the platform's frame, given here
    // as an empty size at the place; at 96 dpi 40 x 8 pixels of the top 20 must lie on the
    // screen to grab the window.
    void stored_frame_brought_within_reach_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QRect>("opened");

        QTest::newRow("largest sizes")
            << QStringList{"1000", "1000", "1e38", "1e38"} << QRect(67, 67, 800, 800);
        QTest::newRow("size of ten million twips")
            << QStringList{"1000", "1000", "1e7", "1e7"} << QRect(67, 67, 800, 800);
        QTest::newRow("zero size") << QStringList{"1000", "1000", "0", "0"} << QRect(67, 67, 0, 0);
        QTest::newRow("size of 30 twips")
            << QStringList{"1000", "1000", "30", "30"} << QRect(67, 67, 0, 0);
        QTest::newRow("negative size")
            << QStringList{"1000", "1000", "-4305", "-4905"} << QRect(67, 67, 0, 0);
        QTest::newRow("100 pixels wide, kept")
            << QStringList{"1000", "1000", "1500", "4905"} << QRect(67, 67, 100, 327);
        QTest::newRow("160 x 80 pixels, kept")
            << QStringList{"1000", "1000", "2400", "1200"} << QRect(67, 67, 160, 80);

        QTest::newRow("screen's size kept")
            << QStringList{"0", "0", "12000", "12000"} << QRect(0, 0, 800, 800);
        QTest::newRow("place of an unplugged monitor")
            << QStringList{"30000", "20000", "4305", "4905"} << QRect(513, 473, 287, 327);
        QTest::newRow("hundred million twips either way")
            << QStringList{"1e8", "-1e8", "4305", "4905"} << QRect(513, 0, 287, 327);
        QTest::newRow("title bar above the screen")
            << QStringList{"1000", "-300", "4305", "4905"} << QRect(67, 0, 287, 327);
        QTest::newRow("title bar too little above the screen")
            << QStringList{"1000", "-195", "4305", "4905"} << QRect(67, 0, 287, 327);
        QTest::newRow("40 pixels on the right edge, kept")
            << QStringList{"11400", "1000", "4305", "4905"} << QRect(760, 67, 287, 327);
        QTest::newRow("39 pixels on the right edge")
            << QStringList{"11415", "1000", "4305", "4905"} << QRect(513, 67, 287, 327);
        QTest::newRow("below the screen")
            << QStringList{"1000", "12000", "4305", "4905"} << QRect(67, 473, 287, 327);
    }

    void stored_frame_brought_within_reach() {
        QFETCH(QStringList, stored);
        QFETCH(QRect, opened);
        const char* const keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        for (int i = 0; i < 4; ++i) {
            write(keys[i], stored[i]);
        }
        auto window = telvana::test::open_main_window();
        if (opened.isEmpty()) {
            const QSize least = window->minimumSizeHint().expandedTo(QSize(40, 1));
            QVERIFY(least.height() > 1); // the menu bar
            opened.setSize(least + QSize(4, 4));
        }
        QCOMPARE(window->frameGeometry(), opened);
        window->close();
        // What is stored is the real frame, and it opens again exactly.
        QCOMPARE(read("MainLeft"), QString::number(opened.left() * 15));
        QCOMPARE(read("MainTop"), QString::number(opened.top() * 15));
        QCOMPARE(read("MainWidth"), QString::number(opened.width() * 15));
        QCOMPARE(read("MainHeight"), QString::number(opened.height() * 15));
        auto again = telvana::test::open_main_window();
        QCOMPARE(again->frameGeometry(), opened);
    }

    // The same rule over several screens, given as their available areas: two side by side
    // of different heights, the primary first, and one left of them lower down; together they
    // span 3104 x 1400 pixels. The window system allows any size from one pixel on.
    void within_reach_of_several_screens_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("placed");

        QTest::newRow("on the second screen, kept")
            << QRect(1100, 100, 300, 350) << 96 << QRect(1100, 100, 300, 350);
        QTest::newRow("across two screens, kept")
            << QRect(900, 100, 300, 350) << 96 << QRect(900, 100, 300, 350);
        QTest::newRow("title bar on the second screen only, kept")
            << QRect(1000, 740, 300, 350) << 96 << QRect(1000, 740, 300, 350);
        QTest::newRow("8 pixels of the title bar on the first screen, kept")
            << QRect(100, -12, 300, 350) << 96 << QRect(100, -12, 300, 350);
        QTest::newRow("7 pixels of the title bar on the first screen")
            << QRect(100, -13, 300, 350) << 96 << QRect(100, 0, 300, 350);
        QTest::newRow("wider than the screen it lands on, kept")
            << QRect(1100, 100, 3000, 350) << 96 << QRect(1100, 100, 3000, 350);
        QTest::newRow("wider than the screens together")
            << QRect(1100, 100, 3105, 350) << 96 << QRect(1100, 100, 1280, 350);
        QTest::newRow("taller than the screen it lands on, kept")
            << QRect(100, 100, 300, 1400) << 96 << QRect(100, 100, 300, 1400);
        QTest::newRow("taller than the screens together")
            << QRect(100, 100, 300, 5000) << 96 << QRect(100, 100, 300, 768);
        QTest::newRow("one pixel, kept") << QRect(100, 100, 1, 1) << 96 << QRect(100, 100, 1, 1);
        QTest::newRow("zero size") << QRect(100, 100, 0, 0) << 96 << QRect(100, 100, 1, 1);
        QTest::newRow("negative size")
            << QRect(100, 100, -300, -350) << 96 << QRect(100, 100, 1, 1);
        QTest::newRow("below the first screen, beside the second")
            << QRect(300, 900, 300, 350) << 96 << QRect(300, 418, 300, 350);
        QTest::newRow("right of every screen")
            << QRect(3000, 100, 300, 350) << 96 << QRect(2004, 100, 300, 350);
        QTest::newRow("left of every screen, low")
            << QRect(-5000, 1500, 300, 350) << 96 << QRect(-800, 1050, 300, 350);
        QTest::newRow("7 pixels of the title bar on the first screen at 192 dpi")
            << QRect(100, -25, 300, 350) << 192 << QRect(100, 0, 300, 350);
        QTest::newRow("in a gap at 192 dpi")
            << QRect(300, 900, 320, 160) << 192 << QRect(300, 608, 320, 160);
        QTest::newRow("below the screens, wider than the nearest")
            << QRect(300, 1100, 2000, 160) << 96 << QRect(1024, 864, 2000, 160);
        QTest::newRow("larger than all but the desktop, below the screens")
            << QRect(-263, 1354, 2543, 1324) << 96 << QRect(1024, 0, 2543, 1324);
        QTest::newRow("beyond the reach of a widget")
            << QRect(QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << 96
            << QRect(1024, 0, 1280, 1024);
    }

    void within_reach_of_several_screens() {
        QFETCH(QRect, stored);
        QFETCH(int, dpi);
        QFETCH(QRect, placed);
        const QList<QRect> areas{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024),
                                 QRect(-800, 800, 800, 600)};
        QCOMPARE(telvana::placement_within_reach(stored, QRect(-800, 0, 3104, 1400), areas,
                                                 QSize(1, 1), dpi, dpi),
                 placed);
        // What is placed comes back as it is: the next run, which reads it back, keeps it.
        QCOMPARE(telvana::placement_within_reach(placed, QRect(-800, 0, 3104, 1400), areas,
                                                 QSize(1, 1), dpi, dpi),
                 placed);
    }

    // A usable part of the window must show: besides a title bar that can be grabbed, a strip
    // along its whole width or height (a window pushed past one edge), or a quarter of it.
    // Otherwise it is moved in the least needed to show it whole, keeping its size. The screen
    // is 1920 x 1080 device pixels at scale 2 (960 x 540 window pixels at 96 dpi), the window
    // 287 x 327 pixels unless said otherwise; four more screens of 400 x 300 lie in a square
    // further right.
    void usable_part_shows_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");

        QTest::newRow("stored at scale 1 near the lower right corner")
            << QRect(900, 480, 287, 327) << QRect(673, 213, 287, 327);
        QTest::newRow("a quarter shown, kept")
            << QRect(816, 376, 287, 327) << QRect(816, 376, 287, 327);
        QTest::newRow("a pixel less than a quarter shown")
            << QRect(817, 376, 287, 327) << QRect(673, 213, 287, 327);
        QTest::newRow("past the left and top edges, a quarter shown, kept")
            << QRect(-143, -12, 287, 327) << QRect(-143, -12, 287, 327);
        QTest::newRow("past the left edge and below the screen")
            << QRect(-200, 400, 287, 327) << QRect(0, 213, 287, 327);
        QTest::newRow("past the left edge, its whole height shown, kept")
            << QRect(-247, 100, 287, 327) << QRect(-247, 100, 287, 327);
        QTest::newRow("its whole width shown at the bottom edge, kept")
            << QRect(100, 530, 287, 327) << QRect(100, 530, 287, 327);
        QTest::newRow("past the bottom edge but for the title bar, near the corner")
            << QRect(900, 530, 287, 327) << QRect(673, 213, 287, 327);
        QTest::newRow("larger than the screen, its corner shown")
            << QRect(800, 400, 1200, 600) << QRect(0, 0, 1200, 600);
        QTest::newRow("a quarter on each of four screens, kept")
            << QRect(3256, 150, 288, 300) << QRect(3256, 150, 288, 300);
        QTest::newRow("a corner on one of four screens, taller than it")
            << QRect(3600, 550, 287, 327) << QRect(3513, 300, 287, 327);
    }

    void usable_part_shows() {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        const QList<QRect> areas{QRect(0, 0, 960, 540), QRect(3000, 0, 400, 300),
                                 QRect(3400, 0, 400, 300), QRect(3000, 300, 400, 300),
                                 QRect(3400, 300, 400, 300)};
        const QRect desktop(0, 0, 3800, 600);
        QCOMPARE(telvana::placement_within_reach(stored, desktop, areas, QSize(1, 1), 96, 96),
                 placed);
        QCOMPARE(telvana::placement_within_reach(placed, desktop, areas, QSize(1, 1), 96, 96),
                 placed);
    }

    // Two screens of 1280 x 1024 pixels side by side, a panel along the bottom of the first
    // (its available area 30 pixels shorter), and a window system that allows no outer frame
    // below 136 x 39 pixels (as Windows at 96 dpi).
    void within_reach_of_screens_with_a_panel_data() {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");

        QTest::newRow("stretched across both screens, kept")
            << QRect(0, 0, 2560, 1024) << QRect(0, 0, 2560, 1024);
        QTest::newRow("the first screen, panel and all, kept")
            << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024);
        QTest::newRow("the least size, kept")
            << QRect(100, 100, 136, 39) << QRect(100, 100, 136, 39);
        QTest::newRow("100 pixels wide, raised to the least width")
            << QRect(100, 100, 100, 300) << QRect(100, 100, 136, 300);
        QTest::newRow("zero size") << QRect(100, 100, 0, 0) << QRect(100, 100, 136, 39);
        QTest::newRow("wider than both screens")
            << QRect(100, 100, 2561, 300) << QRect(100, 100, 1280, 300);
        QTest::newRow("taller than the screens")
            << QRect(100, 100, 300, 1025) << QRect(100, 100, 300, 994);
        QTest::newRow("8 pixels of the title bar above the panel, kept")
            << QRect(100, 986, 300, 350) << QRect(100, 986, 300, 350);
        QTest::newRow("title bar behind the panel")
            << QRect(100, 1000, 300, 350) << QRect(100, 644, 300, 350);
    }

    void within_reach_of_screens_with_a_panel() {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        const QList<QRect> areas{QRect(0, 0, 1280, 994), QRect(1280, 0, 1280, 1024)};
        QCOMPARE(telvana::placement_within_reach(stored, QRect(0, 0, 2560, 1024), areas,
                                                 QSize(136, 39), 96, 96),
                 placed);
        QCOMPARE(telvana::placement_within_reach(placed, QRect(0, 0, 2560, 1024), areas,
                                                 QSize(136, 39), 96, 96),
                 placed);
    }

    // A screen smaller than the least size the window system allows: the window is as small as
    // it allows, moved onto the screen as far as it fits, where its title bar can be grabbed.
    void screen_smaller_than_the_least_size() {
        QCOMPARE(telvana::placement_within_reach(QRect(500, 500, 0, 0), QRect(0, 0, 120, 60),
                                                 {QRect(0, 0, 120, 60)}, QSize(136, 39), 96, 96),
                 QRect(0, 21, 136, 39));
    }

    // The window system changes the frame without moving the client area: a window whose
    // client area fills the screen goes full screen and loses its frame. The widget still
    // holds the old frame margins; what is stored is the frame that the window has.
    void frame_changed_without_a_move_is_stored_as_it_is() {
        auto window = telvana::test::open_main_window();
        const QRect screen = window->screen()->geometry();
        window->setGeometry(screen);
        QTRY_COMPARE(window->geometry(), screen);
        QVERIFY(!window->windowHandle()->frameMargins().isNull());
        window->setWindowState(Qt::WindowFullScreen);
        QTRY_VERIFY(window->windowHandle()->frameMargins().isNull());
        QCOMPARE(window->windowHandle()->frameGeometry(), screen);
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("0"));
        QCOMPARE(read("MainTop"), QStringLiteral("0"));
        QCOMPARE(read("MainWidth"), QString::number(screen.width() * 15));
        QCOMPARE(read("MainHeight"), QString::number(screen.height() * 15));
    }

    void unwritable_store_still_closes() {
        // Nothing can be created below a regular file, not even by root.
        const QString plain = fixture_.settings_folder() + QStringLiteral("/plain");
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        telvana::settings_store::set_root(plain + QStringLiteral("/below"));
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(px(1000), px(1000)));
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }
};

TELVANA_UI_TEST_MAIN(TestPlacement)
#include "test_placement.moc"
