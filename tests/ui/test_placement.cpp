#include "window_fixture.h"

#include "ui/frm_main.h"

#include <QApplication>
#include <QFile>
#include <QSettings>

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

    static QSettings store() {
        return QSettings(QStringLiteral("Telvana"), QStringLiteral("Telvana!"));
    }

    static void write(const char* key, const QString& value) {
        QSettings settings(QStringLiteral("Telvana"), QStringLiteral("Telvana!"));
        settings.setValue(QStringLiteral("Settings/") + QLatin1String(key), value);
    }

    static QString read(const char* key) {
        QSettings settings(QStringLiteral("Telvana"), QStringLiteral("Telvana!"));
        return settings.value(QStringLiteral("Settings/") + QLatin1String(key)).toString();
    }

    static int px(double twips) { return qRound(twips / 15); } // the tests run at 96 dpi

    static std::unique_ptr<frmMain> open_window() {
        auto window = std::make_unique<frmMain>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            qFatal("window not exposed");
        }
        return window;
    }

private slots:
    void init() {
        fixture_.fresh_settings();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }

    void cleanup() { fixture_.verify_clean(); }

    void first_run_opens_at_the_defaults() {
        auto window = open_window();
        QCOMPARE(window->logicalDpiX(), 96);
        QCOMPARE(window->frameGeometry(), QRect(px(1000), px(1000), px(4305), px(4905)));
    }

    void close_box_stores_the_outer_frame_in_twips() {
        auto window = open_window();
        window->move(106, 40);
        window->resize(300, 350);
        const QRect outer = window->frameGeometry();
        QCOMPARE(outer.topLeft(), QPoint(106, 40));
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("1590"));
        QCOMPARE(read("MainTop"), QStringLiteral("600"));
        QCOMPARE(read("MainWidth"), QString::number(outer.width() * 15));
        QCOMPARE(read("MainHeight"), QString::number(outer.height() * 15));

        auto again = open_window();
        QCOMPARE(again->frameGeometry(), outer);
    }

    void reopening_does_not_drift() {
        QRect first;
        for (int run = 0; run < 5; ++run) {
            auto window = open_window();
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
        auto window = open_window();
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
        auto window = open_window();
        QCOMPARE(window->frameGeometry(), QRect(100, px(1000), 300, px(4905)));
        window->close();
        QCOMPARE(read("MainTop"), QStringLiteral("1005"));
        QCOMPARE(read("MainHeight"), QStringLiteral("4905"));
    }

    void values_follow_the_users_locale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        write("MainLeft", QStringLiteral("1.500,0"));
        auto window = open_window();
        QCOMPARE(window->frameGeometry().left(), 100);
        window->move(window->pos() + QPoint(1, 0));
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("1515"));
    }

    void minimised_window_stores_nothing() {
        write("MainLeft", QStringLiteral("1500"));
        auto window = open_window();
        window->move(300, 300);
        window->setWindowState(Qt::WindowMinimized);
        window->close();
        QCOMPARE(read("MainLeft"), QStringLiteral("1500"));
        QVERIFY(store().value(QStringLiteral("Settings/MainTop")).isNull());
    }

    void maximised_window_stores_its_maximised_bounds() {
        auto window = open_window();
        window->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(window->frameGeometry().size(), window->screen()->availableGeometry().size());
        const QRect maximised = window->frameGeometry();
        window->close();
        QCOMPARE(read("MainWidth").toInt(), maximised.width() * 15);

        auto again = open_window();
        QVERIFY(!again->isMaximized());
        QCOMPARE(again->frameGeometry(), maximised);
    }

    void unwritable_store_still_closes() {
        // A path under /proc cannot be created, not even by root.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("/proc/telvana-no-such-folder"));
        auto window = open_window();
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(px(1000), px(1000)));
        QVERIFY(window->close());
        QVERIFY(!window->isVisible());
    }
};

TELVANA_UI_TEST_MAIN(TestPlacement)
#include "test_placement.moc"
