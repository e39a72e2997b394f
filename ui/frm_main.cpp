#include "ui/frm_main.h"

namespace telvana {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {}

} // namespace telvana
