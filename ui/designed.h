#pragma once

#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace telvana {

// A designed place and size in twips within the parent's client area.
struct Place {
    int left, top, width, height;
};

// Names the control and puts it at its designed place within its parent.
QWidget* place(QWidget* control, const char* name, const Place& at);

template <typename Control> Control* place(Control* control, const char* name, const Place& at) {
    place(static_cast<QWidget*>(control), name, at);
    return control;
}

// A new control of the kind at its designed place within parent.
template <typename Control> Control* place(QWidget* parent, const char* name, const Place& at) {
    return place(new Control(parent), name, at);
}

// A label at its designed place, its caption (UTF-8) drawn from the top left of the box.
QLabel* label(QWidget* parent, const char* name, const char* caption, const Place& at);

// A dialog of fixed size in twips with a close box only, in the windows' default font. Its owner
// keeps it off the task bar. tag is the resource id of its caption.
void fixed_dialog(QDialog& dialog, const QString& caption, const QString& tag, int width,
                  int height);

} // namespace telvana
