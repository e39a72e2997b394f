#pragma once

#include "engine/plan.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace telvana {

// The plan options dialog: one frame of option buttons per slot of plan_opt. Every choice is
// written into plan_opt at once; the dialog's state is rebuilt from plan_opt at every opening.
class frmOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* owner);

    // The option buttons, frame by frame and top to bottom; each is also the button's
    // objectName.
    enum Option {
        ntt_none,
        ntt_10,
        ntt_15,
        ntt_30,
        ntt_40,
        ntt_25,
        ntt_30_2,
        ntt2_none,
        ntt2_time,
        ntt2_area,
        jt_none,
        jt_25,
        jt_10,
        jt_15,
        jt2_none,
        jt2_3,
        jt2_4,
        jt2_5,
        ddi_none,
        ddi_25,
        ddi_25_1,
        ddi_10,
        ddi_12,
        ddi_15,
        trw_none,
        trw_25,
        trw_10,
        trw_15,
        KDD_none,
        KDD_10,
        ddi2_none,
        ddi2_1,
        ddi2_2,
        ddi2_3,
        ddi2_4,
        kOptionCount
    };

private:
    // Restores every frame from plan_opt, slot 0 first; runs before the window is shown.
    void Form_Load();
    void Command1_Click();

    // One handler per button, run whenever the button becomes selected, by the user or by the
    // dialog's own code; each runs its button's action (act).
    void ntt_none_Click();
    void ntt_10_Click();
    void ntt_15_Click();
    void ntt_30_Click();
    void ntt_40_Click();
    void ntt_25_Click();
    void ntt_30_2_Click();
    void ntt2_none_Click();
    void ntt2_time_Click();
    void ntt2_area_Click();
    void jt_none_Click();
    void jt_25_Click();
    void jt_10_Click();
    void jt_15_Click();
    void jt2_none_Click();
    void jt2_3_Click();
    void jt2_4_Click();
    void jt2_5_Click();
    void ddi_none_Click();
    void ddi_25_Click();
    void ddi_25_1_Click();
    void ddi_10_Click();
    void ddi_12_Click();
    void ddi_15_Click();
    void trw_none_Click();
    void trw_25_Click();
    void trw_10_Click();
    void trw_15_Click();
    void KDD_none_Click();
    void KDD_10_Click();
    void ddi2_none_Click();
    void ddi2_1_Click();
    void ddi2_2_Click();
    void ddi2_3_Click();
    void ddi2_4_Click();

    using Handler = void (frmOptions::*)();
    static const std::array<Handler, kOptionCount> handlers_;

    // The button's action: writes its code into its frame's slot, then carries out the engine's
    // coupling of that choice (plan_coupling), if any, by selecting the other group's button.
    void act(Option button);
    // The button of slot's frame whose code equals value, else the frame's なし.
    static Option button_for(int slot, double value);
    // Selects the button; its action runs inside this call when it was not selected yet.
    void select(Option button);

    std::array<QGroupBox*, kPlanSlots> frames_{};
    std::array<QRadioButton*, kOptionCount> options_{};
    QPushButton* Command1 = nullptr;
};

} // namespace telvana
