/*
 * Asks a yes-or-no question and leaves the answer in the session, where the opener reads it.
 * Construction clears the answer, a button records the choice in m_yes, and done() writes the
 * final value for whichever way the dialog closes. showAsAlert() turns the same dialog into a
 * plain notice and is called before showing it.
 */
#include "frmMessage.h"

#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace chart {

frmMessage::frmMessage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmMessage::createControls()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    lblMessage = new QLabel(QStringLiteral("  The requests entered were not yet sent to the departments!\n"
                                           "Press Yes Button to send the request now\n"
                                           "Press No Button to cancel the request."),
                            this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    QFont bold = lblMessage->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblMessage->setFont(bold);
    cmdOption[0] = new QPushButton(QStringLiteral("YES"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("NO"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setFixedSize(63, 25);
        // Enter pressed by habit must not pick an answer through a default button.
        cmdOption[i]->setAutoDefault(false);
    }
}

void frmMessage::buildLayout()
{
    setAutoFillBackground(true);
    QPalette pale = palette();
    pale.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    setPalette(pale);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addSpacing(28);
    buttons->addWidget(cmdOption[1]);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmMessage::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}

// Runs from the constructor, so merely creating the dialog, as an alert too, wipes an earlier
// answer.
void frmMessage::loadLookups()
{
    core::session().MessageConfirmed = false;
}

// The button that stays is number 1, so OK takes the path of NO: the dialog is rejected and
// MessageConfirmed ends false. An alert therefore gives its opener no confirmation to act on.
void frmMessage::showAsAlert(const QString &text)
{
    cmdOption[0]->hide();
    cmdOption[1]->setText(QStringLiteral("OK"));
    lblMessage->setText(text);
    lblMessage->setAlignment(Qt::AlignCenter);
}

void frmMessage::cmdOption_Click(int index)
{
    // Set before accept() or reject(), because both lead straight into done(), which reads it.
    m_yes = index == 0;
    if (m_yes)
        accept();
    else
        reject();
}

// The session is written before the base class ends the dialog, so code that resumes on closing
// finds the answer in place. Both conditions are needed: Esc arrives as Rejected, and an accept()
// that did not come from YES still finds m_yes false.
void frmMessage::done(int result)
{
    // The close box and Esc answer "NO" as well.
    core::session().MessageConfirmed = m_yes && result == QDialog::Accepted;
    QDialog::done(result);
}

} // namespace chart
