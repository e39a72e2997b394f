// The shared cases of the number rules, read and written through the Qt adapter with the
// symbols that QLocale gives for each locale.
#include "number_cases.h"
#include "platform/numtext.h"

#include <QTest>

#include <cstring>

class TestNumtextCases : public QObject {
    Q_OBJECT

private slots:
    void reads_like_the_rules_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < telvana::number_cases::read_cases.size(); ++i) {
            QTest::newRow(telvana::number_cases::read_cases[i].name) << int(i);
        }
    }

    void reads_like_the_rules() {
        QFETCH(int, row);
        const auto& in = telvana::number_cases::read_cases[std::size_t(row)];
        const QString text(reinterpret_cast<const QChar*>(in.text.data()),
                           qsizetype(in.text.size()));
        const std::optional<double> read =
            telvana::read_number(text, QLocale(QString::fromLatin1(in.locale)));
        QCOMPARE(read.has_value(), in.readable);
        if (in.readable) {
            QVERIFY(std::memcmp(&*read, &in.value, sizeof in.value) == 0);
        }
    }

    void writes_like_the_rules_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < telvana::number_cases::write_cases.size(); ++i) {
            QTest::newRow(telvana::number_cases::write_cases[i].name) << int(i);
        }
    }

    void writes_like_the_rules() {
        QFETCH(int, row);
        const auto& in = telvana::number_cases::write_cases[std::size_t(row)];
        const QLocale locale(QString::fromLatin1(in.locale));
        const QString written = in.digits == 7 ? telvana::write_single(float(in.value), locale)
                                               : telvana::write_number(in.value, locale);
        QCOMPARE(written, QString(reinterpret_cast<const QChar*>(in.text.data()),
                                  qsizetype(in.text.size())));
    }
};

QTEST_GUILESS_MAIN(TestNumtextCases)
#include "test_numtext_cases.moc"
