#pragma once

#include "platform/string_table.h"
#include "platform/version.h"

#include <QDialog>

namespace telvana {

// The About dialog: the program's icon, title, version and tariff date.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner, const StringTable& strings = program_strings(),
                      ProgramVersion version = program_version());
};

} // namespace telvana
