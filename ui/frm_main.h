#pragma once

#include "engine/bands.h"

#include <QMainWindow>

#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace telvana {

// The main window: the minutes, the two bands, and the six carriers' charges side by side.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window; it is loaded (Form_Load) when it is first shown.
    explicit frmMain(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    void go_calc_Click();
    void u_time_KeyPress(std::int16_t& KeyAscii);
    void opt_Click();
    void mnuViewOptions_Click();
    void mnuHelpAbout_Click();
    void mnuFileExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void build_heading(QWidget* client);
    void build_inputs(QWidget* client);
    void build_result_rows(QWidget* client);
    void name_for_screen_readers();
    void build_menu();
    void Form_Load();
    void Form_Unload(std::int16_t& Cancel);
    // Empties the six figures and returns the focus to the minutes, its text selected.
    void reject_minutes();

    QLabel* Title = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label16 = nullptr;
    QPushButton* opt = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* u_time = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* go_calc = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Usefar = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* UseTzone = nullptr;
    // The result boxes Text1 to Text6 and the labels beside them, indexed by comp.
    QLineEdit* Text[kCarriers] = {};
    QLabel* carrier_label[kCarriers] = {};

    QMenu* mnuFile = nullptr;
    QAction* mnuViewOptions = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuFile_spread = nullptr;
    QAction* mnuFileExit = nullptr;

    bool loaded_ = false;
};

} // namespace telvana
