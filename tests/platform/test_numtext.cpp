#include <QTest>

class TestNumtext : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestNumtext)
#include "test_numtext.moc"
