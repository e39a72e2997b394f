#include "ui/frm_options.h"

namespace telvana {

frmOptions::frmOptions(QWidget* owner) : QDialog(owner) {}

} // namespace telvana
