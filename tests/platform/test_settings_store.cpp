#include "platform/settings_store.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace store = telvana::settings_store;

class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void init() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings(QString::fromLatin1(store::kOrganization), QStringLiteral("app")).clear();
    }

    void missing_key_gives_the_fallback() {
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 QStringLiteral("1000"));
    }

    void written_text_reads_back_per_application_and_section() {
        QVERIFY(store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("1590,5")));
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QString()),
                 QStringLiteral("1590,5"));
        QCOMPARE(store::read(QStringLiteral("app"), QStringLiteral("Other"),
                             QStringLiteral("MainLeft"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(store::read(QStringLiteral("other app"), QStringLiteral("Settings"),
                             QStringLiteral("MainLeft"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void unwritable_store_reports_failure() {
        // Nothing can be created under /proc, not even by root.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("/proc/telvana-no-such-folder"));
        QVERIFY(!store::write(QStringLiteral("app"), QStringLiteral("Settings"),
                              QStringLiteral("MainLeft"), QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
