#pragma once

#include <QDialog>

namespace telvana {

// The plan options dialog: one frame of option buttons per slot of plan_opt. Every choice is
// written into plan_opt at once; the dialog's state is rebuilt from plan_opt at every opening.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* owner);
};

} // namespace telvana
