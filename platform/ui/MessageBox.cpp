#include "MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>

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

} // namespace

QMessageBox::StandardButton showMessage(QWidget *parent, const QString &text, const QString &title, Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    const MessageRequest request{text, title, icon, buttons, defaultButton};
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
    if (dialog.minimumWidth() < needed && dialog.maximumWidth() >= needed)
        dialog.setMinimumWidth(needed);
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
