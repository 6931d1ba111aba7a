/*
 * Shows an admission's precautions and lets them be rewritten after an explicit unlock. setIdNum()
 * comes first: it loads the text and fixes the admission that save() writes to. One button serves
 * as Edit and then as Save, and its caption is the only record of which mode the dialog is in.
 * Close rejects, a stored change accepts, so the opener can tell the two apart.
 */
#include "frmPrecautions.h"

#include "Connection.h"
#include "MessageBox.h"
#include "PatientLookups.h"
#include "Session.h"
#include "StationLog.h"
#include "modGlobals.h"
#include "ward_buttons.h"
#include "ward_queries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace chart {

frmPrecautions::frmPrecautions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPrecautions::createControls()
{
    txtPrecautions = new QPlainTextEdit(this);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Read-only blocks the user's typing, not setPlainText(), so setIdNum() can still fill the
    // field.
    txtPrecautions->setReadOnly(true);
    cmdBtn[0] = new QPushButton(QStringLiteral("Close"), this);
    cmdBtn[1] = new QPushButton(QStringLiteral("Edit"), this);
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn%1").arg(i));
        cmdBtn[i]->setAutoDefault(false);
    }
}

void frmPrecautions::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this));
    layout->addWidget(new QLabel(QStringLiteral("Precaution details:"), this));
    layout->addWidget(txtPrecautions, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBtn[1]);
    buttons->addWidget(cmdBtn[0]);
    layout->addLayout(buttons);
    resize(460, 300);
}

void frmPrecautions::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
}

void frmPrecautions::loadLookups() {}

void frmPrecautions::setIdNum(const QString &idNum)
{
    m_idNum = idNum;
    txtPrecautions->setPlainText(core::GetPrecautions(idNum));
}

void frmPrecautions::cmdBtn_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // The caption is compared literally. Changing it in createControls(), even by adding an
    // ampersand for a shortcut, without changing it here would send the first click to save() with
    // the field still locked.
    if (cmdBtn[1]->text() == u"Edit") {
        txtPrecautions->setReadOnly(false);
        txtPrecautions->setFocus();
        cmdBtn[1]->setText(QStringLiteral("Save"));
        return;
    }
    save();
}

// Two gates stand before the write: the confirmation and the transaction user. Refusing either
// returns to the unlocked text with the edits kept.
void frmPrecautions::save()
{
    if (ui::showMessage(this, QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                        QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!askTransactionUser(this))
        return;
    // The text is passed on whole and unchecked, so an emptied field is handed over as empty text.
    const QString text = txtPrecautions->toPlainText();
    try {
        savePrecautions(core::connection(), m_idNum, text, core::session().ValidatedUserID);
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        // The dialog stays unlocked with the text in place, and Save can be pressed again.
        return;
    }
    ui::showMessage(this, QStringLiteral("Successfully updated precautions for the patient."), QStringLiteral("Notification"),
                    ui::Icon::Information);
    accept();
}

} // namespace chart
