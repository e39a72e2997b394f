#include "platform/numtext.h"

#include <QTest>

#include <cstring>
#include <limits>

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

QLocale locale_named(const QString& name) {
    if (name == QLatin1String("ja")) {
        return QLocale(QLocale::Japanese, QLocale::Japan);
    }
    if (name == QLatin1String("de")) {
        return QLocale(QLocale::German, QLocale::Germany);
    }
    return QLocale(QLocale::French, QLocale::France);
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

class TestNumtext : public QObject {
    Q_OBJECT

private slots:
    void reads_numbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "ja"
                               << "3" << true << 3.0;
        QTest::newRow("fraction") << "ja"
                                  << "1.5" << true << 1.5;
        QTest::newRow("blanks around") << "ja"
                                       << " \t3 " << true << 3.0;
        QTest::newRow("plus sign") << "ja"
                                   << "+3" << true << 3.0;
        QTest::newRow("minus sign") << "ja"
                                    << "-3" << true << -3.0;
        QTest::newRow("grouping") << "ja"
                                  << "1,234.5" << true << 1234.5;
        QTest::newRow("exponent") << "ja"
                                  << "1.5e2" << true << 150.0;
        QTest::newRow("comma in ja") << "ja"
                                     << "1,5" << false << 0.0;
        QTest::newRow("comma decimal in de") << "de"
                                             << "1,5" << true << 1.5;
        QTest::newRow("grouping in de") << "de"
                                        << "1.234,5" << true << 1234.5;
        QTest::newRow("period decimal in de") << "de"
                                              << "1.5" << false << 0.0;
        QTest::newRow("space grouping in fr") << "fr"
                                              << "1 234,5" << true << 1234.5;
        QTest::newRow("full-width digits") << "ja"
                                           << "１２" << true << 12.0;
        QTest::newRow("full-width sign period exponent") << "ja"
                                                         << "－１．５Ｅ＋１" << true << -15.0;
        QTest::newRow("full-width comma grouping") << "ja"
                                                   << "１，０００" << true << 1000.0;
        QTest::newRow("ideographic spaces around") << "ja"
                                                   << "\u3000３\u3000" << true << 3.0;
        QTest::newRow("full-width comma decimal in de") << "de"
                                                        << "１，５" << true << 1.5;
        QTest::newRow("empty") << "ja"
                               << "" << false << 0.0;
        QTest::newRow("letters") << "ja"
                                 << "abc" << false << 0.0;
        QTest::newRow("trailing letters") << "ja"
                                          << "3min" << false << 0.0;
        QTest::newRow("inf") << "ja"
                             << "inf" << false << 0.0;
        QTest::newRow("negative inf") << "ja"
                                      << "-inf" << false << 0.0;
        QTest::newRow("nan") << "ja"
                             << "nan" << false << 0.0;
        QTest::newRow("overflow") << "ja"
                                  << "1e400" << false << 0.0;
        QTest::newRow("two numbers") << "ja"
                                     << "3 4" << false << 0.0;
    }

    void reads_numbers() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> read = telvana::read_number(text, locale_named(locale));
        QCOMPARE(read.has_value(), readable);
        if (readable) {
            QVERIFY2(same_bits(*read, value), qPrintable(QString::number(*read, 'g', 17)));
        }
    }

    void writes_doubles_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << "ja" << 80.0 << "80";
        QTest::newRow("noise below a whole") << "ja" << 7.999999999999999 << "8";
        QTest::newRow("noise below a fraction") << "ja" << 43.199999999999996 << "43.2";
        QTest::newRow("noise above a whole") << "ja" << 110.00000000000001 << "110";
        QTest::newRow("just below 16") << "ja" << 15.999999999999998 << "16";
        QTest::newRow("fraction") << "ja" << 10.56 << "10.56";
        QTest::newRow("negative") << "ja" << -7.2 << "-7.2";
        QTest::newRow("negative zero") << "ja" << -0.0 << "0";
        QTest::newRow("no grouping") << "ja" << 123456.5 << "123456.5";
        QTest::newRow("15 digits") << "ja" << 123456789012345.6 << "123456789012346";
        QTest::newRow("largest fixed") << "ja" << 999999999999999.0 << "999999999999999";
        QTest::newRow("rounds up to 1E+15") << "ja" << 999999999999999.9 << "1E+15";
        QTest::newRow("exponent form") << "ja" << 3.3333333333333335e15 << "3.33333333333333E+15";
        QTest::newRow("large exponent") << "ja" << 1e100 << "1E+100";
        QTest::newRow("small") << "ja" << 0.0001 << "0.0001";
        QTest::newRow("smaller") << "ja" << 0.00001 << "1E-05";
        QTest::newRow("comma decimal") << "de" << 43.199999999999996 << "43,2";
        QTest::newRow("comma, no grouping") << "de" << 6603.3 << "6603,3";
        QTest::newRow("comma exponent") << "de" << 2.5e20 << "2,5E+20";
    }

    void writes_doubles() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(telvana::write_number(value, locale_named(locale)), text);
    }

    void single_precision_values() {
        const QLocale ja(QLocale::Japanese, QLocale::Japan);
        QCOMPARE(telvana::write_single(1590.0f, ja), QStringLiteral("1590"));
        QCOMPARE(telvana::write_single(-300.0f, ja), QStringLiteral("-300"));
        QCOMPARE(telvana::write_single(1234.5f, QLocale(QLocale::German)),
                 QStringLiteral("1234,5"));
        QCOMPARE(telvana::write_single(16777216.0f, ja), QStringLiteral("1.677722E+07"));
        QCOMPARE(telvana::read_single(QStringLiteral("4305"), ja), std::optional<float>(4305.0f));
        QCOMPARE(telvana::read_single(QStringLiteral("3.4e38"), ja), std::optional<float>(3.4e38f));
        QVERIFY(!telvana::read_single(QStringLiteral("3.5e38"), ja));
        QVERIFY(!telvana::read_single(QStringLiteral("-1e39"), ja));
        QVERIFY(!telvana::read_single(QStringLiteral("nan"), ja));
    }
};

QTEST_GUILESS_MAIN(TestNumtext)
#include "test_numtext.moc"
