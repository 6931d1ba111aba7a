/*
 * Shows a modal notice with an information icon, a read-only text and an OK button that accepts
 * the dialog. The constructor creates the controls first, because the layout and the connections
 * use their pointers. An event filter on the icon and the text passes the focus they receive on to
 * OK.
 */
#include "frmCustomMessage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace case_rate {

frmCustomMessage::frmCustomMessage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCustomMessage"));
    setWindowTitle(QStringLiteral("Message"));
    setModal(true);
    // No control box: only OK closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    buildLayout();
    connectSignals();
}

void frmCustomMessage::createControls()
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    // A label takes no focus by default; with this policy a click or Tab can reach the icon, and
    // the event filter then hands the focus to OK.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFrameShape(QFrame::NoFrame);
    txtMessage->setTextInteractionFlags(Qt::NoTextInteraction);
    // Without its own fill the text area lets the dialog's background show through, so the notice
    // looks like a label.
    txtMessage->viewport()->setAutoFillBackground(false);
    txtMessage->setMinimumSize(360, 110);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
}

void frmCustomMessage::buildLayout()
{
    auto *text = new QHBoxLayout;
    text->addWidget(Picture1, 0, Qt::AlignTop);
    text->addWidget(txtMessage, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    // The dialog keeps the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmCustomMessage::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget *w : std::initializer_list<QWidget *>{Picture1, txtMessage})
        w->installEventFilter(this);
}

void frmCustomMessage::setMessage(const QString &text)
{
    txtMessage->setPlainText(text);
}

QString frmCustomMessage::message() const
{
    return txtMessage->toPlainText();
}

bool frmCustomMessage::eventFilter(QObject *watched, QEvent *event)
{
    // The event is not swallowed: after the focus has moved, the base class's answer lets the
    // watched widget still finish its own handling.
    if (event->type() == QEvent::FocusIn)
        Command1->setFocus();
    return QDialog::eventFilter(watched, event);
}

} // namespace case_rate
