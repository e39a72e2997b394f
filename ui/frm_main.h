#pragma once

#include <QMainWindow>

namespace telvana {

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
};

} // namespace telvana
