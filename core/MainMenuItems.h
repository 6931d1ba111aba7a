#pragma once

class QWidget;

namespace core {

// Enables or disables the main window's menu item (its action's object name, "mnuInfo") from any
// screen or dialog inside it, however deep; nothing when the screen has no main window around it.
void setMainItemEnabled(const QWidget *from, const char *name, bool enabled);

} // namespace core
