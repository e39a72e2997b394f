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
    if (name.contains(QLatin1Char('_'))) {
        return QLocale(name);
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
        // Locales whose own exponent symbol is not E: the ASCII E (what write_number writes) and
        // the locale's symbol both read, on every Qt version.
        QTest::newRow("sv_SE ASCII exponent") << "sv_SE"
                                              << "1E3" << true << 1000.0;
        QTest::newRow("sv_SE lower-case exponent") << "sv_SE"
                                                   << "2,5e-3" << true << 0.0025;
        QTest::newRow("sv_SE full-width exponent") << "sv_SE"
                                                   << "１Ｅ３" << true << 1000.0;
        QTest::newRow("sv_SE own exponent symbol") << "sv_SE"
                                                   << "2,5\u00D710^20" << true << 2.5e20;
        QTest::newRow("sv_SE exponent overflow") << "sv_SE"
                                                 << "1E400" << false << 0.0;
        QTest::newRow("sv_SE two exponents") << "sv_SE"
                                             << "1E3E3" << false << 0.0;
        QTest::newRow("sv_SE exponent without digits") << "sv_SE"
                                                       << "1E" << false << 0.0;
        QTest::newRow("ar_EG ASCII exponent") << "ar_EG"
                                              << "-2\u066B5E+20" << true << -2.5e20;
        // The symbol as the running Qt's locale data spell it (اس in Qt 6.4, أس in Qt 6.8).
        QTest::newRow("ar_EG own exponent symbol")
            << "ar_EG" << QStringLiteral("1") + QLocale(QStringLiteral("ar_EG")).exponential() + "3"
            << true << 1000.0;
        QTest::newRow("fa_IR ASCII exponent") << "fa_IR"
                                              << "1E-2" << true << 0.01;
        QTest::newRow("se_NO own exponent symbol") << "se_NO"
                                                   << "1\u00B710^3" << true << 1000.0;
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

    // Only the decimal separator comes from the locale (U+066B in ar_EG and fa_IR): never its own
    // digits or minus sign. What is written reads back as the same number.
    void writes_ascii_digits_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ar_EG fraction") << "ar_EG" << 12.5 << "12\u066B5";
        QTest::newRow("ar_EG whole") << "ar_EG" << 1590.0 << "1590";
        QTest::newRow("ar_EG negative exponent") << "ar_EG" << -2.5e20 << "-2\u066B5E+20";
        QTest::newRow("fa_IR negative") << "fa_IR" << -9.5 << "-9\u066B5";
        QTest::newRow("sv_SE negative") << "sv_SE" << -9.5 << "-9,5";
        QTest::newRow("sv_SE exponent") << "sv_SE" << 2.5e20 << "2,5E+20";
        QTest::newRow("hi_IN") << "hi_IN" << 43.2 << "43.2";
    }

    void writes_ascii_digits() {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(QString, text);
        const QLocale in = locale_named(locale);
        QCOMPARE(telvana::write_number(value, in), text);
        QCOMPARE(telvana::read_number(text, in), std::optional<double>(value));
        const auto single = static_cast<float>(value);
        QCOMPARE(telvana::read_single(telvana::write_single(single, in), in),
                 std::optional<float>(single));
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

    void whole_text_id_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("id");

        const QVariant fails;
        QTest::newRow("id") << "1044"
                            << "ja_JP" << QVariant(1044);
        QTest::newRow("blanks around") << " 1044 "
                                       << "ja_JP" << QVariant(1044);
        QTest::newRow("plus") << "+1044"
                              << "ja_JP" << QVariant(1044);
        QTest::newRow("negative") << "-5"
                                  << "ja_JP" << QVariant(-5);
        QTest::newRow("zero") << "0"
                              << "ja_JP" << QVariant(0);
        QTest::newRow("12.5 to even") << "12.5"
                                      << "ja_JP" << QVariant(12);
        QTest::newRow("13.5 to even") << "13.5"
                                      << "ja_JP" << QVariant(14);
        QTest::newRow("-12.5 to even") << "-12.5"
                                       << "ja_JP" << QVariant(-12);
        QTest::newRow("12.51 up") << "12.51"
                                  << "ja_JP" << QVariant(13);
        QTest::newRow("digit grouping") << "1,044"
                                        << "ja_JP" << QVariant(1044);
        QTest::newRow("exponent") << "1e3"
                                  << "ja_JP" << QVariant(1000);
        QTest::newRow("full-width digits") << "１０４４"
                                           << "ja_JP" << QVariant(1044);
        QTest::newRow("largest") << "32767"
                                 << "ja_JP" << QVariant(32767);
        QTest::newRow("32767.5 rounds beyond") << "32767.5"
                                               << "ja_JP" << fails;
        QTest::newRow("smallest") << "-32768.5"
                                  << "ja_JP" << QVariant(-32768);
        QTest::newRow("below") << "-32769"
                               << "ja_JP" << fails;
        QTest::newRow("40000") << "40000"
                               << "ja_JP" << fails;
        QTest::newRow("overflow") << "1e400"
                                  << "ja_JP" << fails;
        QTest::newRow("empty") << ""
                               << "ja_JP" << fails;
        QTest::newRow("blank") << "  "
                               << "ja_JP" << fails;
        QTest::newRow("letters") << "abc"
                                 << "ja_JP" << fails;
        QTest::newRow("followed by letters") << "1044abc"
                                             << "ja_JP" << fails;
        QTest::newRow("two numbers") << "10 44"
                                     << "ja_JP" << fails;
        QTest::newRow("hexadecimal") << "&H10"
                                     << "ja_JP" << fails;
        QTest::newRow("infinity") << "inf"
                                  << "ja_JP" << fails;
        QTest::newRow("not a number") << "nan"
                                      << "ja_JP" << fails;
        QTest::newRow("decimal comma") << "12,5"
                                       << "de_DE" << QVariant(12);
        QTest::newRow("period groups digits") << "1.044"
                                              << "de_DE" << QVariant(1044);
    }

    void whole_text_id() {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QVariant, id);

        const std::optional<std::int16_t> read = telvana::whole_text_id(text, QLocale(locale));
        QCOMPARE(read ? QVariant(int(*read)) : QVariant(), id);
    }

    void leading_number_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<QVariant>("id");

        const double inf = std::numeric_limits<double>::infinity();
        const QVariant fails;
        QTest::newRow("empty") << "" << 0.0 << QVariant(0);
        QTest::newRow("letters") << "abc" << 0.0 << QVariant(0);
        QTest::newRow("followed by letters") << "1044abc" << 1044.0 << QVariant(1044);
        QTest::newRow("minus") << "-12" << -12.0 << QVariant(-12);
        QTest::newRow("plus") << "+12" << 12.0 << QVariant(12);
        QTest::newRow("blank after the sign") << "- 12" << -12.0 << QVariant(-12);
        QTest::newRow("blanks, tabs and line feeds") << " 1\t0\n4 4" << 1044.0 << QVariant(1044);
        QTest::newRow("carriage return stops") << "12\r3" << 12.0 << QVariant(12);
        QTest::newRow("ideographic space stops") << "12　3" << 12.0 << QVariant(12);
        QTest::newRow("fraction") << "12.75" << 12.75 << QVariant(13);
        QTest::newRow("comma stops") << "12,75" << 12.0 << QVariant(12);
        QTest::newRow("second period stops") << "1.2.3" << 1.2 << QVariant(1);
        QTest::newRow("leading period") << ".5" << 0.5 << QVariant(0);
        QTest::newRow("period alone") << "." << 0.0 << QVariant(0);
        QTest::newRow("sign alone") << "-" << 0.0 << QVariant(0);
        QTest::newRow("1.5 to even") << "1.5" << 1.5 << QVariant(2);
        QTest::newRow("2.5 to even") << "2.5" << 2.5 << QVariant(2);
        QTest::newRow("-2.5 to even") << "-2.5" << -2.5 << QVariant(-2);
        QTest::newRow("-3.5 to even") << "-3.5" << -3.5 << QVariant(-4);
        QTest::newRow("exponent") << "1E3" << 1000.0 << QVariant(1000);
        QTest::newRow("exponent with sign") << "25e-1" << 2.5 << QVariant(2);
        QTest::newRow("exponent without digits") << "1E" << 1.0 << QVariant(1);
        QTest::newRow("exponent sign without digits") << "1E+x" << 1.0 << QVariant(1);
        QTest::newRow("hexadecimal") << "&H10" << 16.0 << QVariant(16);
        QTest::newRow("hexadecimal, small letters") << "&hff" << 255.0 << QVariant(255);
        QTest::newRow("hexadecimal largest") << "&H7FFF" << 32767.0 << QVariant(32767);
        QTest::newRow("hexadecimal beyond") << "&H8000" << 32768.0 << fails;
        QTest::newRow("hexadecimal stops") << "&H1G2" << 1.0 << QVariant(1);
        QTest::newRow("hexadecimal without digits") << "&H" << 0.0 << QVariant(0);
        QTest::newRow("hexadecimal with blanks") << "& H 1 0" << 16.0 << QVariant(16);
        QTest::newRow("octal") << "&O17" << 15.0 << QVariant(15);
        QTest::newRow("octal, small letter") << "&o777" << 511.0 << QVariant(511);
        QTest::newRow("octal stops at 8") << "&O78" << 7.0 << QVariant(7);
        QTest::newRow("octal without digits") << "&O8" << 0.0 << QVariant(0);
        QTest::newRow("no sign before a prefix") << "-&H10" << 0.0 << QVariant(0);
        QTest::newRow("ampersand without a prefix") << "&10" << 0.0 << QVariant(0);
        QTest::newRow("full-width digits") << "１２" << 0.0 << QVariant(0);
        QTest::newRow("32766.5 to even") << "32766.5" << 32766.5 << QVariant(32766);
        QTest::newRow("32767.5 rounds beyond") << "32767.5" << 32767.5 << fails;
        QTest::newRow("-32768.5 to even") << "-32768.5" << -32768.5 << QVariant(-32768);
        QTest::newRow("below") << "-32769" << -32769.0 << fails;
        QTest::newRow("overflow") << "1e999" << inf << fails;
        QTest::newRow("negative overflow") << "-1e999" << -inf << fails;
        QTest::newRow("underflow") << "1e-999" << 0.0 << QVariant(0);
        QTest::newRow("many digits") << QString(400, QLatin1Char('9')) << inf << fails;
        QTest::newRow("many hexadecimal digits")
            << "&H" + QString(300, QLatin1Char('F')) << inf << fails;
    }

    void leading_number() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(QVariant, id);

        const double read = telvana::leading_number(text);
        QVERIFY2(read == number, qPrintable(QString::number(read, 'g', 17)));
        const std::optional<std::int16_t> stored = telvana::store_id(read);
        QCOMPARE(stored ? QVariant(int(*stored)) : QVariant(), id);
    }
};

QTEST_GUILESS_MAIN(TestNumtext)
#include "test_numtext.moc"
