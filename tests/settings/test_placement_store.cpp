// The main window's place as text in the settings store: written in one form that every locale
// reads back, the forms of older versions read alike in every locale, and what a person types
// in the store read in their locale.

#include "platform/numtext.h"
#include "platform/settings_store.h"
#include "settings/placement.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace store = telvana::settings_store;
using telvana::StoredPlacement;

namespace {

const QString kSection = QStringLiteral("Settings");

// The locales a store is read back in: the C.UTF-8 of a terminal, ones whose decimal separator
// is the comma or U+066B, whose group separator is the period (de_DE) or the comma, and ones
// with their own digits or minus sign.
const char* const kReaders[] = {"C",     "de_DE", "en_US", "ja_JP", "fr_FR",
                                "ar_EG", "fa_IR", "hi_IN", "sv_SE"};

QLocale locale_named(const QString& name) {
    return name == QLatin1String("C") ? QLocale::c() : QLocale(name);
}

// Every character outside printable ASCII as \uXXXX, for messages.
QString escaped(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        out += ch.unicode() >= 0x20 && ch.unicode() < 0x7F
                   ? QString(ch)
                   : QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QString stored(const char* key) {
    return store::read(telvana::placement_layout(), kSection, QLatin1String(key),
                       QStringLiteral("(none)"));
}

} // namespace

class TestPlacementStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // Empty when the stored width reads as expected in every reader's locale, else what the
    // first reader to differ made of it.
    static QString width_read_everywhere(float expected) {
        for (const char* reader : kReaders) {
            QLocale::setDefault(locale_named(QLatin1String(reader)));
            const float width = telvana::placement_read().width;
            if (width != expected) {
                return QStringLiteral("read in %1 as %2, expected %3")
                    .arg(QLatin1String(reader))
                    .arg(double(width), 0, 'g', 9)
                    .arg(double(expected), 0, 'g', 9);
            }
        }
        return {};
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        store::set_root(dir_->path());
    }

    void cleanup() {
        store::set_root(QString());
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    }

    // Whatever the locale at the close, the place is stored in the C form and reads back the
    // same in every locale. Twips have fractions at a logical dpi that does not divide 1440:
    // 3022.5 is 403 pixels at 192 dpi, 5275.636 the same at 110 dpi.
    void written_in_one_form_read_back_in_every_locale_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("192 dpi in de_DE") << "de_DE" << 3022.5f << "3022.5";
        QTest::newRow("192 dpi in fr_FR") << "fr_FR" << 3022.5f << "3022.5";
        QTest::newRow("192 dpi in sv_SE") << "sv_SE" << 3022.5f << "3022.5";
        QTest::newRow("110 dpi in de_DE") << "de_DE" << 5275.636f << "5275.636";
        QTest::newRow("110 dpi in ar_EG") << "ar_EG" << 5275.636f << "5275.636";
        QTest::newRow("110 dpi in fa_IR") << "fa_IR" << 5275.636f << "5275.636";
        QTest::newRow("110 dpi in hi_IN") << "hi_IN" << 5275.636f << "5275.636";
        QTest::newRow("110 dpi in C") << "C" << 5275.636f << "5275.636";
        QTest::newRow("a pixel at 110 dpi in de_DE") << "de_DE" << 13.09091f << "13.09091";
        QTest::newRow("whole twips in de_DE") << "de_DE" << 1590.0f << "1590";
        QTest::newRow("exponent form in fa_IR") << "fa_IR" << 25000000.0f << "2.5E+07";
        QTest::newRow("small exponent in sv_SE") << "sv_SE" << 0.00001f << "1E-05";
        QTest::newRow("a small fraction in ar_EG") << "ar_EG" << 0.000125f << "0.000125";
        QTest::newRow("zero in de_DE") << "de_DE" << 0.0f << "0";
    }

    void written_in_one_form_read_back_in_every_locale() {
        QFETCH(QString, writer);
        QFETCH(float, value);
        QFETCH(QString, text);
        QLocale::setDefault(locale_named(writer));
        StoredPlacement placement;
        placement.left = -value; // left of the screen
        placement.width = value;
        QVERIFY(telvana::placement_write(placement));
        QCOMPARE(stored("MainWidth"), text);
        QCOMPARE(stored("MainLeft"), value == 0 ? text : QLatin1Char('-') + text);
        QCOMPARE(stored("MainTop"), QStringLiteral("1000"));
        QCOMPARE(stored("MainHeight"), QStringLiteral("4905"));
        QCOMPARE(telvana::placement_text(value), text);

        for (const char* reader : kReaders) {
            QLocale::setDefault(locale_named(QLatin1String(reader)));
            const StoredPlacement read = telvana::placement_read();
            QVERIFY2(read.width == value && read.left == -value,
                     qPrintable(QStringLiteral("read in %1 as %2, %3")
                                    .arg(QLatin1String(reader))
                                    .arg(double(read.left), 0, 'g', 9)
                                    .arg(double(read.width), 0, 'g', 9)));
            QVERIFY(read.top == 1000.0f && read.height == 4905.0f);
        }
    }

    // What older versions stored: QLocale's text of the number in the locale of the day (its
    // digits, signs, decimal separator and exponent, never grouped), later ASCII digits, minus
    // and E with only the locale's separator. Each reads as its number in every locale; Qt 6.4
    // and 6.8 wrote some locales differently.
    void older_forms_read_alike_in_every_locale_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");

        QTest::newRow("de_DE, fr_FR, sv_SE") << "3022,5" << 3022.5f;
        QTest::newRow("de_DE at 110 dpi") << "5275,636" << 5275.636f;
        QTest::newRow("de_DE, three decimals") << "39,375" << 39.375f;
        QTest::newRow("de_DE, negative") << "-1234,5" << -1234.5f;
        QTest::newRow("de_DE, exponent") << "1,677722E+07" << 16777220.0f;
        QTest::newRow("de_DE, small") << "0,000125" << 0.000125f;
        QTest::newRow("sv_SE, fi_FI, minus sign") << "\u22123022,5" << -3022.5f;
        QTest::newRow("sv_SE, exponent") << "1,677722\u00D710^+07" << 16777220.0f;
        QTest::newRow("se_NO, exponent") << "\u22122,5\u00B710^+20" << -2.5e20f;
        QTest::newRow("uk_UA, exponent") << "1,677722\u0415+07" << 16777220.0f;
        QTest::newRow("hi_IN, en_US") << "3022.5" << 3022.5f;
        QTest::newRow("ar_EG, Arabic-Indic digits")
            << "\u0663\u0660\u0662\u0662\u066B\u0665" << 3022.5f;
        QTest::newRow("ar_EG, minus with its mark") << "\u061C-\u0664\u0660\u0665" << -405.0f;
        QTest::newRow("ar_EG, exponent of Qt 6.4")
            << "\u061C-\u0662\u066B\u0665\u0627\u0633\u061C+\u0662\u0660" << -2.5e20f;
        QTest::newRow("ar_EG, exponent of Qt 6.8")
            << "\u061C-\u0662\u066B\u0665\u0623\u0633\u061C+\u0662\u0660" << -2.5e20f;
        QTest::newRow("ar_EG, ASCII digits") << "-2\u066B5E+20" << -2.5e20f;
        QTest::newRow("ar_DZ, mark before the minus") << "\u200E-3022,5" << -3022.5f;
        QTest::newRow("fa_IR, Persian digits and minus")
            << "\u200E\u2212\u06F3\u06F0\u06F2\u06F2\u066B\u06F5" << -3022.5f;
        QTest::newRow("fa_IR, exponent")
            << "\u06F1\u066B\u06F6\u06F7\u06F7\u06F7\u06F2\u06F2\u00D7\u06F1\u06F0^\u200E+"
               "\u06F0\u06F7"
            << 16777220.0f;
        QTest::newRow("ps_AF, marks around the minus")
            << "\u200E-\u200E\u06F1\u06F3\u066B\u06F0\u06F9\u06F0\u06F9\u06F1" << -13.09091f;
        QTest::newRow("bn_BD, Bengali digits") << "\u09E9\u09E6\u09E8\u09E8.\u09EB" << 3022.5f;
        QTest::newRow("mr_IN, Devanagari digits") << "-\u096A\u0966\u096B" << -405.0f;
        QTest::newRow("sd_PK of Qt 6.8, Arabic-Indic digits and the period")
            << "\u061C-\u0663\u0660\u0662\u0662.\u0665" << -3022.5f;
        QTest::newRow("ff_SN of Qt 6.8, Adlam digits and exponent")
            << QString::fromUtf16(u"\U0001E951.\U0001E956\U0001E957\U0001E957\U0001E957"
                                  u"\U0001E952\U0001E952\U0001E909+\U0001E950\U0001E957")
            << 16777220.0f;
    }

    void older_forms_read_alike_in_every_locale() {
        QFETCH(QString, text);
        QFETCH(float, value);
        QVERIFY(
            store::write(telvana::placement_layout(), kSection, QStringLiteral("MainWidth"), text));
        const QString fault = width_read_everywhere(value);
        QVERIFY2(fault.isEmpty(), qPrintable(escaped(text) + QLatin1String(": ") + fault));
    }

    // The same for every locale of the Qt that runs the test: both older writers' texts of
    // several values, read in each reader's locale.
    void older_writers_of_every_locale() {
        const float values[] = {3022.5f, 5275.636f, -405.0f, 39.375f, 0.000125f, -2.5e20f, 0.0f};
        const float fallback = 4305;
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 500);
        for (const char* reader : kReaders) {
            QLocale::setDefault(locale_named(QLatin1String(reader)));
            for (const QLocale& writer : locales) {
                QLocale ungrouped(writer);
                ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
                for (const float value : values) {
                    for (const QString& text : {ungrouped.toString(value, 'G', 7),
                                                telvana::write_single(value, writer)}) {
                        const float read = telvana::placement_read_twips(text, fallback);
                        QVERIFY2(read == value,
                                 qPrintable(QStringLiteral("%1 wrote %2 as %3, read in %4 as %5")
                                                .arg(writer.name())
                                                .arg(double(value), 0, 'g', 9)
                                                .arg(escaped(text), QLatin1String(reader))
                                                .arg(double(read), 0, 'g', 9)));
                    }
                }
            }
        }
    }

    // What a person may type into the store: blanks, a sign and digit grouping of their locale.
    // A text that is a number in the C form, or in an older version's form, is read as that
    // first, whatever the locale's grouping would make of it.
    void typed_in_the_users_locale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value"); // 4305, the fallback, when it is no number

        QTest::newRow("de_DE grouping") << "de_DE"
                                        << "1.500,0" << 1500.0f;
        QTest::newRow("de_DE grouping, blanks and sign") << "de_DE"
                                                         << " -1.234.500 " << -1234500.0f;
        QTest::newRow("en_US grouping") << "en_US"
                                        << "1,500" << 1500.0f;
        QTest::newRow("ja_JP grouping") << "ja_JP"
                                        << "12,000" << 12000.0f;
        QTest::newRow("ja_JP full-width") << "ja_JP"
                                          << "\uFF11\uFF15\uFF10\uFF10" << 1500.0f;
        QTest::newRow("fr_FR grouping, typed space") << "fr_FR"
                                                     << "3 022,5" << 3022.5f;
        QTest::newRow("fr_FR grouping, its own space") << "fr_FR"
                                                       << "3\u202F022,5" << 3022.5f;
        QTest::newRow("hi_IN grouping") << "hi_IN"
                                        << "12,34,567" << 1234567.0f;
        QTest::newRow("ar_EG grouping") << "ar_EG"
                                        << "\u0663\u066C\u0660\u0662\u0662\u066B\u0665" << 3022.5f;
        QTest::newRow("en_US plus sign") << "en_US"
                                         << "+1,500.5" << 1500.5f;

        // The C form before the locale's grouping.
        QTest::newRow("C form in de_DE") << "de_DE"
                                         << "3022.5" << 3022.5f;
        QTest::newRow("C form in de_DE, three decimals") << "de_DE"
                                                         << "1.500" << 1.5f;
        QTest::newRow("C form in de_CH") << "de_CH"
                                         << "5275.636" << 5275.636f;
        // An older version's decimal comma before the locale's grouping; a trailing zero or an
        // eighth digit it never wrote.
        QTest::newRow("older form in en_US") << "en_US"
                                             << "1,234" << 1.234f;
        QTest::newRow("older form in ja_JP") << "ja_JP"
                                             << "1,5" << 1.5f;
        QTest::newRow("no older form: trailing zero") << "en_US"
                                                      << "1,250" << 1250.0f;
        QTest::newRow("no older form: eight digits") << "en_US"
                                                     << "1,2345678" << 4305.0f;
        QTest::newRow("no older form: two separators") << "en_US"
                                                       << "1,234,5" << 4305.0f;
        QTest::newRow("no older form: grouped in de_DE") << "en_US"
                                                         << "1.234,5" << 4305.0f;
        QTest::newRow("no older form: nothing after the comma") << "en_US"
                                                                << "15," << 4305.0f;
    }

    void typed_in_the_users_locale() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(float, value);
        QLocale::setDefault(locale_named(locale));
        const float read = telvana::placement_read_twips(text, 4305.0f);
        QVERIFY2(read == value, qPrintable(QString::number(double(read), 'g', 9)));
    }
};

QTEST_GUILESS_MAIN(TestPlacementStore)
#include "test_placement_store.moc"
