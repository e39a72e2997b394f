#include "platform/messages.h"

#include <QCoreApplication>
#include <QTest>

Q_DECLARE_METATYPE(telvana::MessageLanguage)

using telvana::MessageLanguage;

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void posix_rule_data() {
        QTest::addColumn<QByteArray>("lc_all");
        QTest::addColumn<QByteArray>("lc_messages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<MessageLanguage>("language");
        const auto ja = MessageLanguage::Japanese;
        const auto en = MessageLanguage::English;
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << en;
        QTest::newRow("LANG ja_JP.UTF-8")
            << QByteArray() << QByteArray() << QByteArray("ja_JP.UTF-8") << ja;
        QTest::newRow("LANG ja") << QByteArray() << QByteArray() << QByteArray("ja") << ja;
        QTest::newRow("LANG ja_JP.eucJP")
            << QByteArray() << QByteArray() << QByteArray("ja_JP.eucJP") << ja;
        QTest::newRow("LANG ja_JP@modifier")
            << QByteArray() << QByteArray() << QByteArray("ja_JP@x") << ja;
        QTest::newRow("glibc alias japanese")
            << QByteArray() << QByteArray() << QByteArray("japanese.euc") << ja;
        QTest::newRow("LANG C") << QByteArray() << QByteArray() << QByteArray("C") << en;
        QTest::newRow("LANG POSIX") << QByteArray() << QByteArray() << QByteArray("POSIX") << en;
        QTest::newRow("LANG C.UTF-8")
            << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << en;
        QTest::newRow("LANG de_DE")
            << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8") << en;
        // A language whose code only begins with the letters j, a.
        QTest::newRow("LANG jam") << QByteArray() << QByteArray() << QByteArray("jam_JM") << en;
        QTest::newRow("LC_MESSAGES over LANG")
            << QByteArray() << QByteArray("ja_JP.UTF-8") << QByteArray("C") << ja;
        QTest::newRow("LC_MESSAGES C over LANG ja")
            << QByteArray() << QByteArray("C") << QByteArray("ja_JP.UTF-8") << en;
        QTest::newRow("LC_ALL over both") << QByteArray("C.UTF-8") << QByteArray("ja_JP.UTF-8")
                                          << QByteArray("ja_JP.UTF-8") << en;
        QTest::newRow("LC_ALL ja over C")
            << QByteArray("ja_JP.UTF-8") << QByteArray("C") << QByteArray("C") << ja;
        QTest::newRow("empty LC_ALL passes on")
            << QByteArray("") << QByteArray("") << QByteArray("ja_JP.UTF-8") << ja;
    }
    void posix_rule() {
        QFETCH(QByteArray, lc_all);
        QFETCH(QByteArray, lc_messages);
        QFETCH(QByteArray, lang);
        QFETCH(MessageLanguage, language);
        QCOMPARE(telvana::posix_message_language(lc_all, lc_messages, lang), language);
    }

    void ui_languages_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<MessageLanguage>("language");
        QTest::newRow("none") << QStringList() << MessageLanguage::English;
        QTest::newRow("ja-JP") << QStringList{QStringLiteral("ja-JP")} << MessageLanguage::Japanese;
        QTest::newRow("ja") << QStringList{QStringLiteral("ja")} << MessageLanguage::Japanese;
        QTest::newRow("en-US then ja-JP")
            << QStringList{QStringLiteral("en-US"), QStringLiteral("ja-JP")}
            << MessageLanguage::English;
        QTest::newRow("ja-JP then en-US")
            << QStringList{QStringLiteral("ja-JP"), QStringLiteral("en-US")}
            << MessageLanguage::Japanese;
    }
    void ui_languages() {
        QFETCH(QStringList, languages);
        QFETCH(MessageLanguage, language);
        QCOMPARE(telvana::ui_message_language(languages), language);
    }

    // The Japanese catalogue is built into the program: it loads with no file beside it,
    // translates on its own (as before an application exists) and through the application once
    // installed.
    void japanese_catalogue_is_built_in() {
        const char* const source =
            "no graphical display is available; telvana-calc calculates without one";
        telvana::MessageCatalogue japanese(MessageLanguage::Japanese);
        QVERIFY(japanese.loaded());
        const QString text = japanese.translate("Telvana", source);
        QVERIFY2(text.contains(QStringLiteral("ディスプレイ")), qPrintable(text));
        QCOMPARE(QCoreApplication::translate("Telvana", source), QString::fromUtf8(source));
        japanese.install();
        QCOMPARE(QCoreApplication::translate("Telvana", source), text);
    }

    void english_is_the_source() {
        const char* const source = "a text of no catalogue";
        telvana::MessageCatalogue english(MessageLanguage::English);
        QVERIFY(english.loaded());
        QCOMPARE(english.translate("Telvana", source), QString::fromUtf8(source));
        telvana::MessageCatalogue japanese(MessageLanguage::Japanese);
        QCOMPARE(japanese.translate("Telvana", source), QString::fromUtf8(source));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "test_messages.moc"
