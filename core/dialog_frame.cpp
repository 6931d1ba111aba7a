/*
 * Builds the pieces that the dialogs have in common: the bordered layout, the heading font, the
 * centring, the sign-in boxes and the date box. The widgets are created under the parent passed
 * in, so Qt deletes them with it and callers keep plain pointers.
 */
#include "dialog_frame.h"

#include "KeyFilter.h"

#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace core {

QVBoxLayout *borderedLayout(QDialog *dialog)
{
    auto *border = new QFrame(dialog);
    border->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(dialog);
    // Without this the style's default margins would leave a gap between the border and the
    // dialog's edge.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);
    return new QVBoxLayout(border);
}

void makeHeading(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
}

void centreOnScreen(QWidget *window)
{
    // The window's own centre is an offset from its top left corner, so the difference is where
    // that corner goes: an available area of 1920 by 1040 at 0,0 and a window of 280 by 320 give
    // 959-139 and 519-159, that is 820,360.
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

CodeFields createCodeFields(QWidget *parent)
{
    CodeFields fields{new QLineEdit(parent), new QLineEdit(parent)};
    fields.txtUserID->setObjectName(QStringLiteral("txtUserID"));
    fields.txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    fields.txtAccessCode->setEchoMode(QLineEdit::Password);
    ui::KeyFilter::install(fields.txtUserID, ui::KeyOption::NoApostrophe | ui::KeyOption::EnterMovesNext);
    ui::KeyFilter::install(fields.txtAccessCode, ui::KeyOption::NoApostrophe);
    return fields;
}

QDateEdit *datePicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace core
