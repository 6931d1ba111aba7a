/*
 * Shows the patients booked before admission who have since been admitted, and lets a user tag one
 * as checked by the operating room. The constructor builds the widgets and loads the whole list; a
 * search empties the grid and fills it again. Clicking the list enables the tagging button, and
 * tagging then takes the current row's TransNum, asks for confirmation and a validated user, and
 * writes the tag. A successful tag closes the dialog as accepted, so the list is not read again
 * here.
 */
#include "frmAdmittedPatients.h"

#include "Connection.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "TeamPickers.h"
#include "TransactionUser.h"
#include "admitted_queries.h"
#include "modGlobals.h"
#include "schedule_queries.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString TagQuestion = QStringLiteral("Are you sure you want to tag this patient as already checked?");
// Grid column that carries the TransNum of each row. Its width below is 0, so the user doesn't see
// it, but tagChecked reads it.
constexpr int colTransNum = 9;
// One width for each of the 11 columns that prepareList sets up; the two counts must change
// together.
constexpr int Widths[11] = {1, 2500, 2500, 2500, 2500, 1800, 1000, 0, 0, 0, 2300};

} // namespace

// The order matters: the layout and the connections use the widgets made first, and the list is
// loaded last, into a grid that is ready.
frmAdmittedPatients::frmAdmittedPatients(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmAdmittedPatients::createControls()
{
    setObjectName(QStringLiteral("frmAdmittedPatients"));
    setWindowTitle(QStringLiteral("Admitted Patients w/ Scheduled Operation"));
    Label1 = new QLabel(QStringLiteral("Search By:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cboBySearch = new QComboBox(this);
    cboBySearch->setObjectName(QStringLiteral("cboBySearch"));
    // The chosen text itself is passed to the list procedure as the kind of search, so rewording
    // an entry changes the query and not just the label.
    cboBySearch->addItems({QStringLiteral("Last name"), QStringLiteral("Adm #"), QStringLiteral("Hospital #")});
    refuseTypedKeys(*cboBySearch);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    fraPendingRequest = new QGroupBox(this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    mshflexAdmitted = new controls::FlexGrid(fraPendingRequest);
    mshflexAdmitted->setObjectName(QStringLiteral("mshflexAdmitted"));
    lblInstructions = new QLabel(QStringLiteral("Click on the List to Select a Patient."), fraPendingRequest);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions_1"));
    lbl1 = new QLabel(QStringLiteral("Rec. No."), fraPendingRequest);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lblRecNum = new QLabel(fraPendingRequest);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    // The buttons sit at indexes 1 and 2, the numbers cmdPending_Click tells them apart by. Index
    // 0 is not filled here, so loops over the array name 1 and 2.
    cmdPending[1] = new QPushButton(QStringLiteral("Checked?"), fraPendingRequest);
    cmdPending[1]->setObjectName(QStringLiteral("cmdPending_1"));
    cmdPending[2] = new QPushButton(QStringLiteral("Exit"), fraPendingRequest);
    cmdPending[2]->setObjectName(QStringLiteral("cmdPending_2"));
    // Enter in the search box searches; it never presses "Checked?".
    for (QPushButton *b : {cmdSearch, cmdPending[1], cmdPending[2]})
        b->setAutoDefault(false);
}

void frmAdmittedPatients::buildLayout()
{
    auto *search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(cboBySearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblInstructions);
    bottom->addStretch(1);
    bottom->addWidget(lbl1);
    bottom->addWidget(lblRecNum);
    bottom->addSpacing(20);
    bottom->addWidget(cmdPending[1]);
    bottom->addWidget(cmdPending[2]);
    auto *frame = new QVBoxLayout(fraPendingRequest);
    frame->addWidget(mshflexAdmitted, 1);
    frame->addLayout(bottom);
    auto *all = new QVBoxLayout(this);
    all->addLayout(search);
    all->addWidget(fraPendingRequest, 1);
    resize(1000, 480);
}

void frmAdmittedPatients::connectSignals()
{
    connect(cmdSearch, &QPushButton::clicked, this, &frmAdmittedPatients::cmdSearch_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmAdmittedPatients::cmdSearch_Click);
    connect(mshflexAdmitted, &QAbstractItemView::clicked, this, &frmAdmittedPatients::mshflexAdmitted_Click);
    connect(mshflexAdmitted, &controls::FlexGrid::enterCell, this, &frmAdmittedPatients::mshflexAdmitted_EnterCell);
    for (int i : {1, 2})
        connect(cmdPending[i], &QPushButton::clicked, this, [this, i] { cmdPending_Click(i); });
}

// First load: an empty search text lists every patient. The grid's state is then judged from its
// cells and not from the query, so a read that filled nothing is handled like an empty list.
void frmAdmittedPatients::loadLookups()
{
    prepareList();
    lblRecNum->clear();
    ui::attempt(this, [this] {
        db::ResultSet rows = admittedPatientsWithSchedule(core::connection(), QString(), cboBySearch->currentText());
        if (rows.rowCount() > 0)
            mshflexAdmitted->fill(rows, 1);
    });
    // Row 0 is the heading, so cell (1, 1) is the first record's; it stays blank when nothing was
    // filled. With only the blank row left, the grid is disabled so that there is nothing to
    // click.
    const bool empty = mshflexAdmitted->TextMatrix(1, 1).isEmpty();
    if (empty && mshflexAdmitted->Rows() <= 2) {
        mshflexAdmitted->setRows(2);
        mshflexAdmitted->setEnabled(false);
    } else {
        mshflexAdmitted->setEnabled(true);
    }
    if (!empty)
        mshflexAdmitted_EnterCell();
    // Stays off until the list is clicked, so that a freshly loaded list can't be tagged without a
    // choice.
    cmdPending[1]->setEnabled(false);
}

// Brings the grid back to a heading row and one blank row. Both loads call it before their query,
// so old rows don't remain when the new search finds none.
void frmAdmittedPatients::prepareList()
{
    mshflexAdmitted->Clear();
    mshflexAdmitted->setCols(11);
    mshflexAdmitted->setRows(2);
    for (int col = 0; col < 11; ++col)
        mshflexAdmitted->setColWidth(col, Widths[col]);
}

// The heading row is not counted: row 3 of a grid with 12 rows reads "3  out of  11".
void frmAdmittedPatients::mshflexAdmitted_EnterCell()
{
    lblRecNum->setText(QString::number(mshflexAdmitted->Row()) + QStringLiteral("  out of  ")
                       + QString::number(mshflexAdmitted->Rows() - 1));
}

void frmAdmittedPatients::mshflexAdmitted_Click()
{
    cmdPending[1]->setEnabled(true);
}

// Serves the search button and Enter in the search box. The text goes to the query as typed;
// without a match the grid keeps its one blank row.
void frmAdmittedPatients::cmdSearch_Click()
{
    prepareList();
    ui::attempt(this, [this] {
        db::ResultSet rows = admittedPatientsWithSchedule(core::connection(), txtSearch->text(), cboBySearch->currentText());
        if (rows.rowCount() == 0)
            return;
        mshflexAdmitted->fill(rows, 1);
        // The record position stays blank until a cell is entered.
        lblRecNum->clear();
        // A list that was empty at opening takes the rows a later search finds.
        mshflexAdmitted->setEnabled(true);
    });
}

// Index 1 tags; any other index closes the dialog without accepting it.
void frmAdmittedPatients::cmdPending_Click(int index)
{
    if (index == 1)
        tagChecked();
    else
        close();
}

// Each step can end the tagging with nothing written: no TransNum in the row, a No to the
// question, no validated user, or a failed write. Except after the tag is written, the dialog
// stays open.
void frmAdmittedPatients::tagChecked()
{
    // The button remains enabled after a later search, so the current row may be the blank one;
    // its empty TransNum is caught here.
    const QString transNum = mshflexAdmitted->TextMatrix(mshflexAdmitted->Row(), colTransNum).trimmed();
    if (transNum.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please select checked admitted patients with schedule."), Notification,
                        ui::Icon::Information);
        return;
    }
    if (ui::showMessage(this, TagQuestion, Confirmation, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // A return inside the lambda leaves only the lambda. The flag tells the code after it whether
    // the tag was written, and is set only once tagScheduleNotified has returned.
    bool tagged = false;
    ui::attempt(this, [&] {
        // Must come before the write, which records the ValidatedUserID that this validation sets
        // in the session.
        if (!askTransactionUser(this, QStringLiteral("Transaction was not saved! "), TagQuestion, Confirmation))
            return;
        tagScheduleNotified(core::connection(), transNum.toLongLong(), core::session().ValidatedUserID);
        tagged = true;
    });
    if (!tagged)
        return;
    ui::showMessage(this, QStringLiteral("Successful! Patient was removed from the list."), Notification, ui::Icon::Warning);
    // Gives the caller of a modal run the Accepted result, which the Exit button does not.
    accept();
}

} // namespace scheduling
