#include "MainMenuItems.h"

#include <QAction>
#include <QWidget>

namespace core {

void setMainItemEnabled(const QWidget *from, const char *name, bool enabled)
{
    if (!from)
        return;
    // A dialog is a window of its own; its opener's window leads on to the main window.
    const QWidget *top = from->window();
    while (top->parentWidget())
        top = top->parentWidget()->window();
    if (QAction *action = top->findChild<QAction *>(QString::fromLatin1(name)))
        action->setEnabled(enabled);
}

} // namespace core
