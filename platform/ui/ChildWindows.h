#pragma once

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The one way a window joins the main window's area, so that every screen and report opens the same way.
namespace ui {

// Puts the form in the area as a maximised child window that is deleted when it closes, and brings it
// to the front. Gives the child window.
QMdiSubWindow *addChildWindow(QMdiArea &area, QWidget *form);

// Makes the child window the one in front and the one the user works in: maximised, raised, active,
// and holding the focus of the main window. The focus is what keeps it in front when the main window
// becomes active again after the modal dialog that opened it has closed.
void bringToFront(QMdiSubWindow &window);

} // namespace ui
