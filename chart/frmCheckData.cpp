/*
 * Builds a dialog that edits the diagnosis, complaints and diet of one admission and writes them
 * back. The caller fills it with setEntry before showing it; Save gathers the boxes through entry
 * and closes with accept only after the write went through. The diet has two boxes: the visible
 * one takes a name to search for, and the hidden one takes the code of the diet picked, which is
 * what gets saved. Until a pick the code is empty.
 */
#include "frmCheckData.h"

#include "Connection.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "SharedComponents.h"
#include "modGlobals.h"
#include "ward_buttons.h"
#include "ward_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace chart {

frmCheckData::frmCheckData(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckData"));
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmCheckData::createControls()
{
    for (int i = 0; i < 2; ++i) {
        txtEntry[i] = new QPlainTextEdit(this);
        txtEntry[i]->setObjectName(QStringLiteral("txtEntry%1").arg(i));
        ui::KeyFilter::install(txtEntry[i], ui::KeyOption::NoApostrophe);
        txtDiet[i] = new QLineEdit(this);
        txtDiet[i]->setObjectName(QStringLiteral("txtDiet%1").arg(i));
    }
    ui::KeyFilter::install(txtDiet[0], ui::KeyOption::NoApostrophe | ui::KeyOption::UpperCase);
    // Qt asks the filter installed last first, so the dialog sees Enter in this box before the key
    // filter does.
    txtDiet[0]->installEventFilter(this);
    txtDiet[1]->setReadOnly(true);
    txtDiet[1]->hide();
    cmdDiet = new QPushButton(QStringLiteral("..."), this);
    cmdDiet->setObjectName(QStringLiteral("cmdDiet"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in a field would
    // then press one of them.
    cmdDiet->setAutoDefault(false);
    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setAutoDefault(false);
    }
}

void frmCheckData::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    const char *frames[] = {"Admitting Diagnosis", "Chief Complaints"};
    for (int i = 0; i < 2; ++i) {
        auto *frame = new QGroupBox(QString::fromLatin1(frames[i]), this);
        (new QVBoxLayout(frame))->addWidget(txtEntry[i]);
        layout->addWidget(frame);
    }
    auto *dietFrame = new QGroupBox(QStringLiteral("Diet Name"), this);
    auto *diet = new QHBoxLayout(dietFrame);
    diet->addWidget(txtDiet[0], 1);
    diet->addWidget(cmdDiet);
    diet->addWidget(txtDiet[1]);
    layout->addWidget(dietFrame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    layout->addLayout(buttons);
    resize(460, 380);
}

void frmCheckData::connectSignals()
{
    connect(cmdDiet, &QPushButton::clicked, this, &frmCheckData::cmdDiet_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}

void frmCheckData::loadLookups() {}

void frmCheckData::setEntry(const CheckDataEntry &entry)
{
    m_idNum = entry.IdNum;
    txtEntry[0]->setPlainText(entry.AdmittingDiagnosis);
    txtEntry[1]->setPlainText(entry.ChiefComplaints);
    txtDiet[0]->setText(entry.Diet);
    // The diet shown is only a name here; the code stays blank, so a save without a new pick
    // passes an empty DietID.
    txtDiet[1]->clear();
}

CheckDataEntry frmCheckData::entry() const
{
    return {m_idNum, txtEntry[0]->toPlainText(), txtEntry[1]->toPlainText(), txtDiet[0]->text(), txtDiet[1]->text()};
}

bool frmCheckData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDiet[0] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter starts the search and goes no further, so it reaches neither the box nor the
            // dialog.
            cmdDiet_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCheckData::cmdDiet_Click()
{
    ui::attempt(this, [this] {
        components::clsCodeSearch &search = codeSearch();
        if (!search.SearchListing(txtDiet[0]->text(), components::Diets))
            return;
        // Both boxes change together and only after a pick; a search given up leaves the earlier
        // name and code.
        txtDiet[0]->setText(search.DietRecord().Diet);
        txtDiet[1]->setText(search.DietRecord().ResultCode);
    });
}

void frmCheckData::cmdOption_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    save();
}

void frmCheckData::save()
{
    // Only the visible name is tested: an admission that already had a diet can be saved without
    // picking one.
    if (txtDiet[0]->text().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Can't save a blank diet."), QStringLiteral("Notification"), ui::Icon::Warning);
        return;
    }
    const CheckDataEntry e = entry();
    // The transaction is rolled back by the save itself when a step fails.
    if (!ui::attempt(this, [&] {
            saveMissingInformation(core::connection(), {e.IdNum, e.DietID, e.AdmittingDiagnosis, e.ChiefComplaints});
        }))
        return;
    // Reached only after the write succeeded; a failed one leaves the dialog open with the typed
    // text still in it.
    accept();
}

} // namespace chart
