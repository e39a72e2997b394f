#pragma once

#include <QPalette>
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

// The colour a text designed in `designed` is drawn with over the window background of the
// palette's group: the designed colour where it stands out from that background at least 4.5:1
// (the contrast ratio of relative luminances, as WCAG defines them), else whichever of it and the
// palette's WindowText stands out more. A light scheme thus shows the design unchanged, and a dark
// one its own text colour where the design would not read.
QColor legible_text_colour(const QColor& designed, const QPalette& palette,
                           QPalette::ColorGroup group);

// Draws label in its designed text colour where that reads on its parent's background, else in
// the parent palette's text colour, for each colour group. Call again whenever the parent's
// palette changes.
void designed_text_colour(QLabel& label, const QColor& designed);

// A dialog of fixed size in twips with a close box only, in the windows' default font. Its owner
// keeps it off the task bar. tag is the resource id of its caption.
void fixed_dialog(QDialog& dialog, const QString& caption, const QString& tag, int width,
                  int height);

} // namespace telvana
