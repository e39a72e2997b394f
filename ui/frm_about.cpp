#include "ui/frm_about.h"

namespace telvana {

frmAbout::frmAbout(QWidget* owner, const StringTable&, ProgramVersion) : QDialog(owner) {}

} // namespace telvana
