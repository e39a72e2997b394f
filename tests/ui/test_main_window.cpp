#include "window_fixture.h"

#include <QApplication>

class TestMainWindow : public QObject {
    Q_OBJECT
};

TELVANA_UI_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
