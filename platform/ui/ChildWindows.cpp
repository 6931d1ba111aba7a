#include "ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {

// The control the form would give the focus to first: the one it last had, else the first in its tab
// order that takes the focus, else the form itself.
QWidget *firstFocus(QWidget *form)
{
    if (QWidget *last = form->focusWidget(); last && form->isAncestorOf(last))
        return last;
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && w->isVisibleTo(form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return form;
}

} // namespace

QMdiSubWindow *addChildWindow(QMdiArea &area, QWidget *form)
{
    QMdiSubWindow *window = area.addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    bringToFront(*window);
    return window;
}

void bringToFront(QMdiSubWindow &window)
{
    window.showMaximized();
    window.raise();
    if (QMdiArea *area = window.mdiArea())
        area->setActiveSubWindow(&window);
    // In a main window that is not active (a modal dialog has just closed over it) this only names the
    // control that takes the focus when the main window is active again; the area then keeps this window
    // active instead of the one that had the focus before.
    if (QWidget *form = window.widget())
        firstFocus(form)->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
