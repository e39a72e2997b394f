// The main window over two screens of different scales, side by side on the offscreen platform:
// "L" of 1024 x 768 pixels at scale 1, and "R" of 2048 x 1536 device pixels at scale 2 (1024 x 768
// in the window's pixels, from 1024, 0).

#include "offscreen_screens.h"
#include "window_fixture.h"

#include "ui/frm_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

using telvana::frmMain;

namespace {

QScreen* screen_named(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// The order in which the window system tells the toolkit of a drag onto another screen.
enum class Told { GeometryFirst, ScreenFirst };

// What a window manager does when the user drags the window onto another screen: the window
// keeps its size in device pixels and its client area goes to device point `to` of that screen.
// The toolkit is told of the new geometry and of the new screen, both queued and delivered
// together (the window's own queued work, such as putting its size right, runs later); X11 tells
// of the geometry first.
void drag_onto(QWidget& window, QScreen* screen, const QPoint& to,
               Told order = Told::GeometryFirst) {
    QPlatformWindow* native = window.windowHandle()->handle();
    const auto tell_screen = [&] {
        QWindowSystemInterface::handleWindowScreenChanged<
            QWindowSystemInterface::AsynchronousDelivery>(window.windowHandle(), screen);
    };
    if (order == Told::ScreenFirst) {
        tell_screen();
    }
    native->setGeometry(QRect(to, native->geometry().size()));
    if (order == Told::GeometryFirst) {
        tell_screen();
    }
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace

class TestPlacementScales : public QObject {
    Q_OBJECT

private:
    telvana::test::UiFixture fixture_;

    QSettings settings() const { return QSettings(fixture_.settings_file(), QSettings::IniFormat); }

    void store(const QStringList& values) const {
        QSettings file = settings();
        for (int i = 0; i < 4; ++i) {
            file.setValue(QStringLiteral("Settings/") + QLatin1String(kKeys[i]), values[i]);
        }
    }

    QStringList stored() const {
        const QSettings file = settings();
        QStringList values;
        for (const char* key : kKeys) {
            values << file.value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
        }
        return values;
    }

    static constexpr const char* kKeys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

    // Every control lies within the client area, as designed.
    static void verify_whole(const frmMain& window) {
        const QRect client = window.centralWidget()->rect();
        const QList<QWidget*> controls =
            window.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), 30);
        for (const QWidget* control : controls) {
            if (!client.contains(control->geometry())) {
                QFAIL(qPrintable(control->objectName() + QStringLiteral(" is cut off")));
            }
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(screen_named(QStringLiteral("L")));
        QVERIFY(screen_named(QStringLiteral("R")));
        QCOMPARE(screen_named(QStringLiteral("R"))->devicePixelRatio(), 2.0);
        QCOMPARE(screen_named(QStringLiteral("R"))->geometry(), QRect(1024, 0, 1024, 768));
    }

    void init() {
        fixture_.fresh_settings();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }

    void cleanup() { fixture_.verify_clean(); }

    // Dragged onto the screen of the other scale, the window keeps its size in twips (the
    // window's pixels at 96 dpi) and shows every control; what is stored is that size and the
    // new place, and it opens there again, run after run.
    void dragged_onto_another_scale_data() {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("dropped");
        QTest::addColumn<Told>("order");

        // The offscreen frame is 2 device pixels wide on every side: 1 pixel at scale 2.
        QTest::newRow("onto the larger scale")
            << QStringList{"1500", "1500", "4305", "4905"} << "R" << QPoint(1226, 202)
            << QRect(1124, 100, 287, 327) << Told::GeometryFirst;
        QTest::newRow("onto the smaller scale")
            << QStringList{"18000", "1500", "4500", "5250"} << "L" << QPoint(402, 102)
            << QRect(400, 100, 300, 350) << Told::GeometryFirst;
        QTest::newRow("enlarged by the user, onto the larger scale")
            << QStringList{"1500", "1500", "9000", "7500"} << "R" << QPoint(1226, 202)
            << QRect(1124, 100, 600, 500) << Told::GeometryFirst;
        QTest::newRow("onto the larger scale, told of the screen first")
            << QStringList{"1500", "1500", "4305", "4905"} << "R" << QPoint(1226, 202)
            << QRect(1124, 100, 287, 327) << Told::ScreenFirst;
        QTest::newRow("onto the smaller scale, told of the screen first")
            << QStringList{"18000", "1500", "4500", "5250"} << "L" << QPoint(402, 102)
            << QRect(400, 100, 300, 350) << Told::ScreenFirst;
    }

    void dragged_onto_another_scale() {
        QFETCH(QStringList, start);
        QFETCH(QString, screen);
        QFETCH(QPoint, to);
        QFETCH(QRect, dropped);
        QFETCH(Told, order);
        store(start);
        auto window = telvana::test::open_main_window();
        QCOMPARE(window->frameGeometry().size(), dropped.size());
        drag_onto(*window, screen_named(screen), to, order);
        QTRY_COMPARE(window->windowHandle()->frameGeometry(), dropped);
        QCOMPARE(window->screen()->name(), screen);
        verify_whole(*window);
        window->close();
        const QStringList placed{QString::number(dropped.left() * 15),
                                 QString::number(dropped.top() * 15), start[2], start[3]};
        QCOMPARE(stored(), placed);

        for (int run = 0; run < 10; ++run) {
            auto again = telvana::test::open_main_window();
            QCOMPARE(again->frameGeometry(), dropped);
            QCOMPARE(again->screen()->name(), screen);
            again->close();
            QCOMPARE(stored(), placed);
        }
    }

    // Closed before the size is put right: what is stored is still the size the user set.
    void closed_at_once_after_the_drag() {
        store({"1500", "1500", "4305", "4905"});
        auto window = telvana::test::open_main_window();
        drag_onto(*window, screen_named(QStringLiteral("R")), QPoint(1226, 202));
        window->close();
        QCOMPARE(stored(), (QStringList{"16860", "1500", "4305", "4905"}));
    }

    // Dragged there and back, it comes back as large as it left.
    void dragged_there_and_back() {
        store({"1500", "1500", "4305", "4905"});
        auto window = telvana::test::open_main_window();
        drag_onto(*window, screen_named(QStringLiteral("R")), QPoint(1226, 202));
        QTRY_COMPARE(window->windowHandle()->frameGeometry(), QRect(1124, 100, 287, 327));
        drag_onto(*window, screen_named(QStringLiteral("L")), QPoint(402, 102));
        QTRY_COMPARE(window->windowHandle()->frameGeometry(), QRect(400, 100, 287, 327));
        verify_whole(*window);
        window->close();
        QCOMPARE(stored(), (QStringList{"6000", "1500", "4305", "4905"}));
    }

    // Resized by the user after the drag, the window keeps the new size.
    void resized_after_the_drag() {
        store({"1500", "1500", "4305", "4905"});
        auto window = telvana::test::open_main_window();
        drag_onto(*window, screen_named(QStringLiteral("R")), QPoint(1226, 202));
        QTRY_COMPARE(window->windowHandle()->frameGeometry().size(), QSize(287, 327));
        window->resize(400, 450);
        QTRY_COMPARE(window->windowHandle()->frameGeometry().size(), QSize(402, 452));
        window->close();
        QCOMPARE(stored(), (QStringList{"16860", "1500", "6030", "6780"}));
    }

    // Stored places on the screen of scale 2 open as stored, ten times over, unless less than a
    // usable part of the window would show: then it is moved in as little as needed.
    void placed_at_scale_two_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QRect>("opened");

        QTest::newRow("wholly on it")
            << QStringList{"18000", "1500", "4500", "5250"} << QRect(1200, 100, 300, 350);
        QTest::newRow("odd pixels")
            << QStringList{"16515", "1515", "4515", "5265"} << QRect(1101, 101, 301, 351);
        QTest::newRow("a strip at the right edge")
            << QStringList{"30120", "1500", "4305", "4905"} << QRect(2008, 100, 287, 327);
        QTest::newRow("only its corner")
            << QStringList{"30000", "10500", "4305", "4905"} << QRect(1761, 441, 287, 327);
    }

    void placed_at_scale_two() {
        QFETCH(QStringList, values);
        QFETCH(QRect, opened);
        store(values);
        for (int run = 0; run < 10; ++run) {
            auto window = telvana::test::open_main_window();
            QCOMPARE(window->frameGeometry(), opened);
            QCOMPARE(window->screen()->name(), QStringLiteral("R"));
            window->close();
            QCOMPARE(stored(), (QStringList{QString::number(opened.left() * 15),
                                            QString::number(opened.top() * 15),
                                            QString::number(opened.width() * 15),
                                            QString::number(opened.height() * 15)}));
        }
    }
};

// L and R, as above; R has twice the device pixels, for its scale of 2.
constexpr char kScreens[] = R"({"screens": [
    {"name": "L", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96},
    {"name": "R", "x": 1024, "y": 0, "width": 2048, "height": 1536, "logicalDpi": 96}
]})";

int main(int argc, char** argv) {
    qputenv("QT_SCREEN_SCALE_FACTORS", "L=1;R=2");
    return telvana_test::exec_on_screens<TestPlacementScales>(argc, argv, kScreens, __FILE__);
}

#include "test_placement_scales.moc"
