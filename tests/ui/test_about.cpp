#include "window_fixture.h"

#include <QApplication>

class TestAbout : public QObject {
    Q_OBJECT
};

TELVANA_UI_TEST_MAIN(TestAbout)
#include "test_about.moc"
