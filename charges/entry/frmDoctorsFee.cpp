/*
 * Lists one doctor's fees in a grid and turns a double-click or Enter on a row into the dialog's
 * result. Construction builds only the widgets; the query runs from showEvent, so the doctor's
 * code and name must be set before the dialog is shown. Both ways of picking end in
 * pickCurrentRow, which stores the amount and the picked flag before it accepts. Each showing
 * resets those two, so they must be read before the dialog is shown again.
 */
#include "frmDoctorsFee.h"

#include "ChargeLine.h"
#include "ChargeLookups.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "NumberText.h"
#include "Session.h"
#include "dialog_frame.h"
#include "service_entry_queries.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace charges {

namespace {

// Data starts at column 1 because column 0 is kept at zero width; the setCols(3) in LoadDoctorFees
// has to grow with any column added here.
enum FeeColumn { FeeDescriptionColumn = 1, FeeAmountColumn = 2 };

} // namespace

frmDoctorsFee::frmDoctorsFee(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmDoctorsFee::createControls()
{
    setObjectName(QStringLiteral("frmDoctorsFee"));
    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    core::makeHeading(lblDoctor);
    mshFlexDoctorsFee = new controls::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMsg = new QLabel(QStringLiteral("Double-click the list to select the professional fee of the doctor or use the "
                                       "arrow keys Up/Down then press the Enter Key."),
                        fraMessage);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
}

void frmDoctorsFee::buildLayout()
{
    (new QVBoxLayout(fraMessage))->addWidget(lblMsg);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDoctor);
    layout->addWidget(mshFlexDoctorsFee, 1);
    layout->addWidget(fraMessage);
    resize(420, 340);
}

void frmDoctorsFee::connectSignals()
{
    connect(mshFlexDoctorsFee, &QAbstractItemView::doubleClicked, this, &frmDoctorsFee::mshFlexDoctorsFee_DblClick);
    // The grid holds the keyboard focus, so the dialog has to watch the grid's key presses to
    // catch Enter.
    mshFlexDoctorsFee->installEventFilter(this);
}

void frmDoctorsFee::loadLookups()
{
    // The list is the doctor's, whom the opener names after construction: it loads when shown.
}

bool frmDoctorsFee::SearchRecord() const
{
    return core::HasDoctorBill(m_doctorCode.trimmed());
}

void frmDoctorsFee::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    LoadDoctorFees();
}

void frmDoctorsFee::LoadDoctorFees()
{
    // Cleared before the read, so that a second showing closed without a pick does not hand back
    // the fee of the first.
    m_selectedDoctorFee = 0;
    m_feePicked = false;
    mshFlexDoctorsFee->Clear();
    mshFlexDoctorsFee->setCols(3);
    mshFlexDoctorsFee->setRows(2);
    mshFlexDoctorsFee->setColWidth(0, 0);
    mshFlexDoctorsFee->setColWidth(FeeDescriptionColumn, 4000);
    mshFlexDoctorsFee->setColWidth(FeeAmountColumn, 1000);
    mshFlexDoctorsFee->setTextMatrix(0, FeeDescriptionColumn, QStringLiteral("Description"));
    mshFlexDoctorsFee->setTextMatrix(0, FeeAmountColumn, QStringLiteral("Amount"));
    // Declared outside the lambda: the row count, the enabled state and the focus below all follow
    // from what the read left in it.
    QList<DoctorFee> fees;
    ui::attempt(this, [this, &fees] { fees = doctorFees(core::connection(), m_doctorCode.trimmed()); });
    // One heading row plus one per fee, and at least 2 so that the setRow(1) below has a row to
    // stand on: 3 fees give 4 rows, none still gives 2.
    mshFlexDoctorsFee->setRows(std::max(2, int(fees.size()) + 1));
    int row = 1;
    for (const DoctorFee &fee : fees) {
        mshFlexDoctorsFee->setTextMatrix(row, FeeDescriptionColumn, fee.Description);
        mshFlexDoctorsFee->setTextMatrix(row, FeeAmountColumn, core::PlainNumber(fee.Amount));
        ++row;
    }
    mshFlexDoctorsFee->setEnabled(!fees.isEmpty());
    mshFlexDoctorsFee->setRow(1);
    mshFlexDoctorsFee->setCol(FeeDescriptionColumn);
    if (!fees.isEmpty())
        mshFlexDoctorsFee->setFocus();
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + m_doctorName);
    setWindowTitle(lblDoctor->text());
}

void frmDoctorsFee::pickCurrentRow()
{
    const int row = mshFlexDoctorsFee->Row();
    // A row is refused only when both cells are blank, as in the filler row of an empty list; the
    // dialog then stays open with no fee picked.
    if (row < 1
        || (mshFlexDoctorsFee->TextMatrix(row, FeeDescriptionColumn).isEmpty()
            && mshFlexDoctorsFee->TextMatrix(row, FeeAmountColumn).isEmpty()))
        return;
    m_selectedDoctorFee = cellNumber(mshFlexDoctorsFee->TextMatrix(row, FeeAmountColumn));
    // The flag is kept apart from the amount because a picked fee of 0 would otherwise look the
    // same as no pick.
    m_feePicked = true;
    accept();
}

void frmDoctorsFee::mshFlexDoctorsFee_DblClick()
{
    pickCurrentRow();
}

bool frmDoctorsFee::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mshFlexDoctorsFee && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickCurrentRow();
            // Enter is consumed even when the row was refused, so neither the grid nor the dialog
            // acts on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace charges
