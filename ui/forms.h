#pragma once

class QWidget;

// The collection of loaded windows, in loading order: a window joins it when it is loaded and
// leaves it when it is unloaded or destroyed. Position 0 is the main window.
namespace telvana::forms {

void loaded(QWidget* window);
int count();
QWidget* item(int position);
// Unloads the window at that position: it leaves the collection and is closed; a modal dialog's
// event loop ends.
void unload(int position);
// A window that closed by itself leaves the collection.
void unloaded(QWidget* window);

} // namespace telvana::forms
