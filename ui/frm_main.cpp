#include "ui/frm_main.h"

#include "engine/charge.h"
#include "engine/names.h"
#include "platform/fonts.h"
#include "platform/numtext.h"
#include "rules/call_result.h"
#include "ui/accessible_text.h"
#include "ui/compact_combo.h"
#include "ui/designed.h"
#include "ui/forms.h"
#include "ui/frm_about.h"
#include "ui/frm_options.h"
#include "ui/icon.h"
#include "ui/res_captions.h"
#include "ui/whole_text.h"
#include "ui/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace telvana {

namespace {

constexpr std::int16_t kEnter = 13;

// The result rows, by comp: the label's name and place, the box's name, the yen label's name.
struct ResultRow {
    const char* label_name;
    int label_left;
    int label_width;
    const char* box_name;
    const char* yen_name;
    int top;
};

constexpr ResultRow kResultRows[kCarriers] = {
    {"Label5", 600, 1335, "Text1", "Label11", 2040},
    {"Label4", 480, 1575, "Text2", "Label12", 2400},
    {"Label7", 480, 1575, "Text3", "Label13", 2760},
    {"Label8", 480, 1575, "Text4", "Label14", 3120},
    {"Label9", 480, 1575, "Text5", "Label15", 3480},
    {"Label17", 480, 1575, "Text6", "Label18", 3840},
};

// A band list holding the given entries, drawn compact, its drop-down as wide as its entries.
template <std::size_t N>
QComboBox* band_list(QWidget* parent, const char* name, const Place& at,
                     const std::array<const char*, N>& entries) {
    auto* list = place<QComboBox>(parent, name, at);
    for (const char* entry : entries) {
        list->addItem(QString::fromUtf8(entry));
    }
    CompactComboStyle::apply(list);
    fit_popup_to_entries(list);
    return list;
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Telvana!"));
    setWindowIcon(program_icon());
    setFont(window_font());
    build_menu();
    build_controls();
}

void frmMain::setVisible(bool visible) {
    // Showing the window loads it, the first time, before it becomes visible.
    if (visible && !loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QMainWindow::setVisible(visible);
}

void frmMain::build_menu() {
    mnuFile = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    name_menu(mnuFile);

    mnuViewOptions = mnuFile->addAction(QStringLiteral("設定"));
    mnuViewOptions->setObjectName(QStringLiteral("mnuViewOptions"));
    mnuHelpAbout = mnuFile->addAction(QStringLiteral("Telvana!について"));
    mnuHelpAbout->setObjectName(QStringLiteral("mnuHelpAbout"));
    mnuFile_spread = mnuFile->addSeparator();
    // A plain line: a separator's text would be drawn beside it.
    mnuFile_spread->setObjectName(QStringLiteral("mnuFile_spread"));
    mnuFileExit = mnuFile->addAction(QStringLiteral("終了(&X)"));
    mnuFileExit->setObjectName(QStringLiteral("mnuFileExit"));

    connect(mnuViewOptions, &QAction::triggered, this, &frmMain::mnuViewOptions_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    // A screen reader names an opened menu only by a menu-bar entry of a role Qt does not give.
    connect(mnuFile, &QMenu::aboutToShow, this,
            [this] { announce(this, mnuFile->accessibleName() + QStringLiteral(" メニュー")); });
}

void frmMain::build_controls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    build_heading(client);
    build_inputs(client);
    build_result_rows(client);
    name_for_screen_readers();

    QWidget* focus_order[] = {Usefar,  UseTzone, go_calc, u_time,  opt,    Text[0],
                              Text[1], Text[2],  Text[3], Text[4], Text[5]};
    for (std::size_t i = 1; i < std::size(focus_order); ++i) {
        setTabOrder(focus_order[i - 1], focus_order[i]);
    }
    Usefar->setFocus();

    connect(go_calc, &QPushButton::clicked, this, &frmMain::go_calc_Click);
    connect(opt, &QPushButton::clicked, this, &frmMain::opt_Click);
    u_time->installEventFilter(this);
}

void frmMain::build_heading(QWidget* client) {
    Title = label(client, "Title", "Telvana!", {240, 120, 2055, 495});
    Title->setFont(pgothic_font(20.25, true));
    Label10 = label(client, "Label10", "Ver1.40", {2400, 120, 855, 255});
    Label16 = label(client, "Label16", "'00-4-11現在", {2280, 360, 1095, 255});
    opt = place<QPushButton>(client, "opt", {3480, 120, 615, 495});
    opt->setText(QStringLiteral("設定"));
}

void frmMain::build_inputs(QWidget* client) {
    Label1 = label(client, "Label1", "利用時間", {840, 840, 975, 255});
    u_time = place<QLineEdit>(client, "u_time", {2160, 840, 615, 270});
    u_time->setText(QStringLiteral("3"));
    // What is pasted is read whole: QLineEdit would cut it at 32767 characters.
    u_time->setMaxLength(std::numeric_limits<int>::max());
    Label6 = label(client, "Label6", "分", {2880, 840, 375, 255});
    go_calc = place<QPushButton>(client, "go_calc", {3480, 840, 615, 1095});
    go_calc->setText(QStringLiteral("計算"));

    Label2 = label(client, "Label2", "距離区分", {840, 1200, 1095, 255});
    Usefar = band_list(client, "Usefar", {2160, 1200, 1215, 300}, far_band_names);
    Label3 = label(client, "Label3", "時間帯", {840, 1560, 735, 255});
    UseTzone = band_list(client, "UseTzone", {2160, 1560, 1215, 300}, zone_band_names);
}

void frmMain::build_result_rows(QWidget* client) {
    for (int comp = 0; comp < kCarriers; ++comp) {
        const ResultRow& row = kResultRows[comp];
        carrier_label[comp] = label(client, row.label_name, carrier_labels[comp],
                                    {row.label_left, row.top, row.label_width, 255});
        Text[comp] = place<QLineEdit>(client, row.box_name, {2160, row.top, 615, 270});
        const QLabel* yen = label(client, row.yen_name, "円", {2880, row.top, 255, 255});
        set_unit(Text[comp], yen->text());
        settle_caret(Text[comp]);
        // A figure wider than the box would show only its tail, a different number.
        keep_text_whole(Text[comp]);
        Text[comp]->installEventFilter(this);
    }
}

// Screen readers name each box and list by the label beside it.
void frmMain::name_for_screen_readers() {
    tie_label(Label1, u_time);
    tie_label(Label2, Usefar);
    tie_label(Label3, UseTzone);
    set_unit(u_time, Label6->text());
    u_time->setAccessibleName(Label1->text().trimmed());
    Usefar->setAccessibleName(Label2->text().trimmed());
    UseTzone->setAccessibleName(Label3->text().trimmed());
    for (int comp = 0; comp < kCarriers; ++comp) {
        Text[comp]->setAccessibleName(carrier_label[comp]->text().trimmed());
    }
}

void frmMain::Form_Load() {
    forms::loaded(this);
    load_res_captions(*this);
    placement_load(*this);
    Usefar->setCurrentIndex(0);
    UseTzone->setCurrentIndex(0);
}

void frmMain::go_calc_Click() {
    const auto u_far = static_cast<std::int16_t>(Usefar->currentIndex());
    const auto u_zone = static_cast<std::int16_t>(UseTzone->currentIndex());
    const std::optional<double> minutes = read_number(u_time->text());
    if (!minutes) {
        reject_minutes();
        return;
    }
    const std::optional<rules::CallResult> result = rules::call_result(*minutes, u_far, u_zone);
    if (!result) {
        reject_minutes(); // minutes so large that a charge overflows
        return;
    }
    std::array<std::string, kCarriers> names;
    std::array<std::string, kCarriers> figures;
    for (int comp = 0; comp < kCarriers; ++comp) {
        const auto at = static_cast<std::size_t>(comp);
        Text[comp]->setText(write_number(result->charges[at]));
        names[at] = carrier_label[comp]->text().trimmed().toStdString();
        figures[at] = Text[comp]->text().toStdString();
    }
    announce(this, QString::fromStdString(rules::announcement(*result, names, figures)));
}

void frmMain::reject_minutes() {
    for (QLineEdit* box : Text) {
        box->clear();
    }
    u_time->setFocus();
    u_time->selectAll();
}

void frmMain::u_time_KeyPress(std::int16_t& KeyAscii) {
    if (KeyAscii == kEnter) {
        go_calc_Click();
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A box entered by Tab has its text selected whole, as Qt's own line edit does, but only
        // once the focus has been reported: Orca reads a selection reported before the focus,
        // and then again with the focus, so a figure was heard twice. The selection comes before
        // the box is next painted, so nothing shows differently.
        auto* box = qobject_cast<QLineEdit*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (box && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                    reason == Qt::ShortcutFocusReason)) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(box, &plain);
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (box->hasFocus() && !box->hasSelectedText()) {
                        box->selectAll();
                    }
                },
                Qt::QueuedConnection);
            return true;
        }
    }
    if (watched == u_time && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty()) {
            auto KeyAscii = static_cast<std::int16_t>(typed.at(0).unicode());
            u_time_KeyPress(KeyAscii);
        }
        return false; // the text box still handles the key
    }
    return QMainWindow::eventFilter(watched, event);
}

// The dialogs are window-modal without a nested event loop (QDialog::open): the handler returns
// at once, so a caller such as an assistive tool that activated the button gets its reply while
// the dialog is up. Each is built afresh and destroyed when it closes.
void frmMain::opt_Click() {
    auto* dialog = new frmOptions(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void frmMain::mnuViewOptions_Click() { opt_Click(); }

void frmMain::mnuHelpAbout_Click() {
    auto* dialog = new frmAbout(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void frmMain::mnuFileExit_Click() {
    // Ends the event loop at once: no close events, so no unload handler and no save.
    QCoreApplication::exit(0);
}

void frmMain::closeEvent(QCloseEvent* event) {
    std::int16_t Cancel = 0;
    Form_Unload(Cancel);
    if (Cancel != 0) {
        event->ignore();
        return;
    }
    forms::unloaded(this);
    QMainWindow::closeEvent(event);
}

void frmMain::Form_Unload(std::int16_t& /*Cancel*/) {
    const int loaded = forms::count();
    for (int i = loaded - 1; i >= 1; --i) {
        forms::unload(i);
    }
    if (windowState() & Qt::WindowMinimized) {
        return;
    }
    placement_save(*this);
}

} // namespace telvana
