#include "window_fixture.h"

#include <QApplication>

class TestOptions : public QObject {
    Q_OBJECT
};

TELVANA_UI_TEST_MAIN(TestOptions)
#include "test_options.moc"
