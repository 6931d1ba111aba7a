#include "MessageBox.h"

#include <QDialog>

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
    return QMessageBox::StandardButton(box.exec());
}

int execModal(QDialog &dialog)
{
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
