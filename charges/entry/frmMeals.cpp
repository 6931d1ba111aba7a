/*
 * Edits the amount and remarks of a meal entry in a frameless dialog that can be left only through
 * OK with a blank or valid amount. setEntry fills the boxes and keeps a copy of the entry as the
 * result; OK then overwrites the amount and remarks in that copy. Key presses in the amount box
 * pass through the event filter, while reject() and closeEvent() hold the dialog open until OK has
 * confirmed it.
 */
#include "frmMeals.h"

#include "ChargeLine.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "NumericKeys.h"
#include "dialog_frame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charges {

// Without a frame there is no title bar and so no close button to offer a way round OK.
frmMeals::frmMeals(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmMeals::createControls()
{
    setObjectName(QStringLiteral("frmMeals"));
    setWindowTitle(QStringLiteral("Additional Amount (Doctors' Meals)"));
    lblHeading = new QLabel(QStringLiteral("Additional Amount (Doctors' Meals)"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading0"));
    core::makeHeading(lblHeading);
    const char *captions[] = {"Procedure:", "Amount:", "Remarks:"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1%1").arg(i));
    }
    Label1[0]->setWordWrap(true);
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setMaxLength(10);
    txtAmount->installEventFilter(this);
    txtRemarks = new QLineEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setMaxLength(500);
    chkClear = new QCheckBox(QStringLiteral("Clear"), this);
    chkClear->setObjectName(QStringLiteral("chkClear"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in a box never closes the dialog: only a press of OK does.
    cmdOK->setAutoDefault(false);
    cmdOK->setDefault(false);
}

void frmMeals::buildLayout()
{
    QVBoxLayout *outer = core::borderedLayout(this);
    outer->addWidget(lblHeading);
    outer->addWidget(Label1[0]);
    auto *fields = new QGridLayout;
    fields->addWidget(Label1[1], 0, 0);
    fields->addWidget(txtAmount, 0, 1);
    fields->addWidget(Label1[2], 1, 0);
    fields->addWidget(txtRemarks, 1, 1);
    outer->addLayout(fields);
    auto *commands = new QHBoxLayout;
    commands->addWidget(chkClear);
    commands->addStretch();
    commands->addWidget(cmdOK);
    outer->addLayout(commands);
    setTabOrder(txtAmount, txtRemarks);
    resize(288, 182);
}

void frmMeals::connectSignals()
{
    connect(chkClear, &QCheckBox::toggled, this, [this](bool checked) {
        // The box works as a button: chkClear_Click unticks it again, and the toggled(false) this
        // raises is ignored here, so the clearing runs once per tick.
        if (checked)
            chkClear_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmMeals::cmdOK_Click);
}

void frmMeals::loadLookups()
{
    // An empty entry gives the boxes and the result a defined state until the opener passes its
    // own.
    setEntry({});
    core::centreOnScreen(this);
}

void frmMeals::setEntry(const MealEntry &entry)
{
    Label1[0]->setText(QStringLiteral("Procedure: ") + entry.Procedure);
    txtAmount->setText(core::PlainNumber(entry.Amount));
    txtRemarks->setText(entry.Remarks);
    txtAmount->setFocus();
    txtAmount->setCursorPosition(int(txtAmount->text().size()));
    // The whole entry is kept, so the procedure comes back unchanged although OK writes only the
    // amount and the remarks.
    m_result = entry;
}

bool frmMeals::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtAmount || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter is swallowed before the number check, so it neither reaches the box nor travels on to
    // the dialog.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    // Returning true drops the key; a key that belongs in a number goes on to the line edit.
    return isDroppedFromNumberBox(*key) || QDialog::eventFilter(watched, event);
}

void frmMeals::chkClear_Click()
{
    txtAmount->setText(QStringLiteral("0"));
    txtRemarks->clear();
    chkClear->setChecked(false);
}

void frmMeals::cmdOK_Click()
{
    // A blank box counts as 0 and is accepted. Only text that is present but no number is refused,
    // and then the function returns before the result or the confirmation changes.
    double amount = 0;
    if (!txtAmount->text().trimmed().isEmpty()) {
        const std::optional<double> typed = strictNumber(txtAmount->text());
        if (!typed) {
            ui::showMessage(this, QStringLiteral("Please enter a valid amount."), QStringLiteral("Notification"),
                            ui::Icon::Information);
            txtAmount->selectAll();
            txtAmount->setFocus();
            return;
        }
        amount = *typed;
    }
    m_result.Amount = amount;
    m_result.Remarks = txtRemarks->text();
    // Set before accept(), so that closeEvent no longer refuses a close from this point on.
    m_confirmed = true;
    accept();
}

// QDialog routes Escape to reject(); leaving out the base call is what keeps the dialog open.
void frmMeals::reject()
{
    // No key and no button but OK closes it.
}

void frmMeals::closeEvent(QCloseEvent *event)
{
    // A close event arrives accepted, so it has to be ignored explicitly to keep the window; once
    // confirmed it is left as it came.
    if (!m_confirmed)
        event->ignore();
}

} // namespace charges
