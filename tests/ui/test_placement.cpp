#include "window_fixture.h"

#include <QApplication>

class TestPlacement : public QObject {
    Q_OBJECT
};

TELVANA_UI_TEST_MAIN(TestPlacement)
#include "test_placement.moc"
