#include "window_fixture.h"

#include <QApplication>

class TestCaptions : public QObject {
    Q_OBJECT
};

TELVANA_UI_TEST_MAIN(TestCaptions)
#include "test_captions.moc"
