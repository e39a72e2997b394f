#pragma once

namespace telvana {

class frmMain;

// The main window, created by the startup routine and kept for the whole run.
extern frmMain* main_form;

// Creates the main window, keeps it in main_form, then shows it modeless, which loads it.
// Returns at once; the caller then runs the event loop until no window is left.
void startup();

// Before the application object exists: whether the window system that Qt will use can be
// reached (its variable set and its server answering). Qt aborts the process when it cannot;
// the program says so in one line instead.
bool display_available();

// Before the application object exists: on a Wayland session, where a window cannot place
// itself, prefers the X11 platform unless the user chose one, so the stored position applies;
// when only the compositor answers, chooses it rather than the X11 platform Qt would try.
void prefer_x11_on_wayland();

} // namespace telvana
