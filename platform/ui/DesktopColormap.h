#pragma once

#include <QObject>

class QWindow;

// Gives every window of the program the screen's own colormap on an X display. Qt creates a colormap of
// its own for its windows; a window capture (xwd) then takes the program's windows for a layer apart
// from the desktop and reads a window lying within another program window through the one below it,
// whose covered part the server gives back black. Off X (Wayland, offscreen) it does nothing.
namespace ui {

class DesktopColormap : public QObject
{
    Q_OBJECT

public:
    // Watches the application for the windows it creates, from now on.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    // Gives the created window the screen's colormap where its visual is the screen's.
    static void apply(QWindow &window);
};

} // namespace ui
