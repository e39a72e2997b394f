// The main window's placement over two screens of the offscreen platform, side by side: the
// primary 1024 x 768 pixels at 0, 0 and a second one 1280 x 1024 pixels at 1024, 0.

#include "offscreen_screens.h"
#include "window_fixture.h"

#include "ui/frm_main.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

#include <memory>

using telvana::frmMain;

// Checks where the main window opens from a stored place when two screens of unequal height stand
// side by side. Each row writes four values in twips to a fresh settings file, then opens and
// closes the window repeatedly and compares its outer frame in pixels. The values are written just
// once per row, so every opening after the first starts from what the close before it left.
class TestPlacementScreens : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;

    // The values go in the order of keys: left, top, width, height. They stay text, so a row can
    // hold 1e38; the local QSettings writes them out when it is destroyed, before a window opens.
    void store(const QStringList& values) const {
        QSettings settings(fixture_.settings_file(), QSettings::IniFormat);
        const char* const keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        for (int i = 0; i < 4; ++i) {
            settings.setValue(QStringLiteral("Settings/") + QLatin1String(keys[i]), values[i]);
        }
    }

private slots:
    // A failure here keeps the rows from running. Their expected frames need the second screen's
    // whole area to be available, with nothing taken off for a taskbar.
    void initTestCase() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens[1]->availableGeometry(), QRect(1024, 0, 1280, 1024));
    }

    void init() {
        fixture_.fresh_settings();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }

    void cleanup() { fixture_.verify_clean(); }

    // Twips at 96 dpi: 15 to a pixel.
    void placed_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QRect>("opened");

        QTest::newRow("on the second screen")
            << QStringList{"16500", "1500", "4500", "5250"} << QRect(1100, 100, 300, 350);
        QTest::newRow("across both screens")
            << QStringList{"13500", "1500", "4500", "5250"} << QRect(900, 100, 300, 350);
        QTest::newRow("below the primary screen, on the second")
            << QStringList{"13500", "12000", "4500", "5250"} << QRect(900, 800, 300, 350);
        QTest::newRow("taller than the primary screen, on the second")
            << QStringList{"18000", "0", "4500", "15000"} << QRect(1200, 0, 300, 1000);
        // 34560 / 15 = 2304 pixels, exactly 1024 + 1280, so the size stays.
        QTest::newRow("stretched across both screens")
            << QStringList{"0", "0", "34560", "15360"} << QRect(0, 0, 2304, 1024);
        QTest::newRow("wider than the second screen, on it")
            << QStringList{"16500", "1500", "30000", "5250"} << QRect(1100, 100, 2000, 350);
        QTest::newRow("the second screen's size")
            << QStringList{"15360", "0", "19200", "15360"} << QRect(1024, 0, 1280, 1024);
        QTest::newRow("100 pixels wide, on the second")
            << QStringList{"16500", "1500", "1500", "5250"} << QRect(1100, 100, 100, 350);
        // 34575 / 15 = 2305, one pixel too many: the width falls to 1280, while the left edge
        // stays at 0.
        QTest::newRow("a pixel wider than both screens")
            << QStringList{"0", "1500", "34575", "5250"} << QRect(0, 100, 1280, 350);
        QTest::newRow("larger than both screens")
            << QStringList{"16500", "0", "1e38", "1e38"} << QRect(1100, 0, 1280, 1024);
        // 40000 / 15 lies past the right edge at 2304, so the left becomes 2304 - 300 = 2004.
        QTest::newRow("place of an unplugged third monitor")
            << QStringList{"40000", "3000", "4500", "5250"} << QRect(2004, 200, 300, 350);
        // At left 100 the primary screen's height counts: 768 - 350 = 418.
        QTest::newRow("below both screens")
            << QStringList{"1500", "20000", "4500", "5250"} << QRect(100, 418, 300, 350);
    }

    // The frame opens as given, is stored as it is, and five reopenings give the same frame.
    void placed() {
        QFETCH(QStringList, stored);
        QFETCH(QRect, opened);
        store(stored);
        for (int run = 0; run < 5; ++run) {
            auto window = telvana::test::open_main_window();
            QCOMPARE(window->frameGeometry(), opened);
            window->close();
        }
    }
};

// Two screens side by side at scale 1: 1024 x 768 and 1280 x 1024 pixels.
constexpr char kScreens[] = R"({"screens": [
    {"name": "primary", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
    {"name": "second", "x": 1024, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}
]})";

// Both screens have 96 dpi, which gives 1440 / 96 = 15 twips to a pixel on either.
int main(int argc, char** argv) {
    return telvana_test::exec_on_screens<TestPlacementScreens>(argc, argv, kScreens, __FILE__);
}

#include "test_placement_screens.moc"
