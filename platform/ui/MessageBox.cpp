#include "MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMainWindow>

namespace ui {

namespace {

Seam *currentSeam = nullptr;

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window a box stands over. The dialog the user is in takes it, whoever asks: a box under a modal
// dialog could not be seen or answered. Without one, the asker's window does, or, while that is not on
// screen yet (a dialog still loading before it opens), the nearest window on screen it belongs to: a
// window not shown has no place yet, and the box would land at the screen's top left. Just after a
// dialog has closed no window may be active, so the main window stands in last.
QWidget *boxParent(QWidget *requested)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *w = requested; w; w = w->window()->parentWidget())
        if (w->window()->isVisible())
            return w->window();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return requested;
}

} // namespace

bool askYes(QWidget *parent, const QString &question, const QString &title, Icon icon)
{
    return showMessage(parent, question, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QMessageBox::StandardButton showMessage(QWidget *parent, const QString &text, const QString &title, Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    const MessageRequest request{text, title, icon, buttons, defaultButton};
    parent = boxParent(parent);
    if (currentSeam)
        return currentSeam->message(parent, request);
    QMessageBox box(qtIcon(icon), title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // The box sizes itself to its text; a short text would cut the title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return QMessageBox::StandardButton(box.exec());
}

int titleWidth(const QString &title)
{
    // Title bars draw in a bold face; beside the title stand the window's icon and up to three buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int decorations = 4 * 28;
    return QFontMetrics(font).horizontalAdvance(title) + decorations;
}

int execModal(QDialog &dialog)
{
    const int needed = titleWidth(dialog.windowTitle());
    QLayout *layout = dialog.layout();
    const bool titled = !dialog.windowFlags().testFlag(Qt::FramelessWindowHint);
    if (titled && layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        // Such a layout fixes the dialog to its contents at every showing, which would cut the title;
        // the dialog keeps a fixed size that holds both.
        const QSize contents = layout->totalSizeHint();
        if (contents.width() < needed) {
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
            dialog.setFixedSize(needed, contents.height());
        }
    } else if (dialog.minimumWidth() < needed && dialog.maximumWidth() >= needed) {
        dialog.setMinimumWidth(needed);
    }
    if (currentSeam)
        return currentSeam->modal(dialog);
    return dialog.exec();
}

void installSeam(Seam *seam)
{
    currentSeam = seam;
}

Seam *installedSeam()
{
    return currentSeam;
}

} // namespace ui
