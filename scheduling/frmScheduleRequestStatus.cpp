/*
 * Finds confirmed operations for one day and lets the user print, revoke or edit the selected one.
 * The list is filled in search, which turns the row buttons off, empties the grid and loads what
 * the query returns for the search kind, the text and the date together. A click on the list turns
 * the buttons on, and the actions then read their values from the grid's current row through cell.
 * A completed revocation and a return from the editor both lead to a new search, because either
 * may have changed what belongs in the list.
 */
#include "frmScheduleRequestStatus.h"

#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ORBooking.h"
#include "ReportEngine.h"
#include "Session.h"
#include "TeamPickers.h"
#include "TransactionUser.h"
#include "confirmed_queries.h"
#include "frmEditORSchedule.h"
#include "modGlobals.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace scheduling {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// Column widths of the list in twips; 0 hides a column.
constexpr int ListWidths[15] = {1, 2500, 2500, 2500, 2500, 1800, 1000, 1000, 0, 0, 1000, 2500, 1800, 2500, 1800};

// Grid positions read by the row actions; they must stay in step with ListWidths. colTransNum, at
// 9, has width 0 there: it stays out of sight, yet it is the key by which a row is printed,
// revoked or edited.
enum ListColumn {
    colPatient = 1,
    colProcedure = 2,
    colSurgeon = 3,
    colAnesthesiologist = 4,
    colSchedule = 5,
    colRevokeFirst = 6,
    colRevokeSecond = 7,
    colTransNum = 9,
};

// Compared in capitals, so the combo's "Hospital #" gives 3 and "Adm #" gives 2. Any other text,
// "Last name" included, falls through to 1, so rewording one of those two captions in
// createControls without changing it here would quietly send mode 1.
QString searchMode(const QString &kind)
{
    const QString k = kind.toUpper();
    if (k == QLatin1String("HOSPITAL #"))
        return QStringLiteral("3");
    if (k == QLatin1String("ADM #"))
        return QStringLiteral("2");
    return QStringLiteral("1");
}

} // namespace

// The list is not read here but in Form_Load, which can report a failure through its return value.
frmScheduleRequestStatus::frmScheduleRequestStatus(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
}

void frmScheduleRequestStatus::createControls()
{
    setObjectName(QStringLiteral("frmScheduleRequestStatus"));
    setWindowTitle(QStringLiteral("List of Confirmed Schedules"));

    cboBySearch = new QComboBox(this);
    cboBySearch->setObjectName(QStringLiteral("cboBySearch"));
    cboBySearch->addItems({QStringLiteral("Last name"), QStringLiteral("Adm #"), QStringLiteral("Hospital #")});
    refuseTypedKeys(*cboBySearch);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = namedButton(this, QStringLiteral("Search"), QStringLiteral("cmdSearch"));
    dtpFilterDate = new QDateEdit(this);
    dtpFilterDate->setObjectName(QStringLiteral("dtpFilterDate"));
    dtpFilterDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpFilterDate->setCalendarPopup(true);

    fraPendingRequest = new QGroupBox(this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    mshflexPending = new controls::FlexGrid(fraPendingRequest);
    mshflexPending->setObjectName(QStringLiteral("mshflexPending"));
    lblRecNum = new QLabel(fraPendingRequest);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    // A caption's position is the index cmdPending_Click switches on, so reordering this array
    // would change what the buttons do.
    const char *captions[] = {"Print Confirmation Slip", "Revoke", "Exit", "Edit"};
    for (int i = 0; i < 4; ++i)
        cmdPending[i] = namedButton(fraPendingRequest, QString::fromLatin1(captions[i]), QStringLiteral("cmdPending_%1").arg(i));
    setActionsEnabled(false);
}

void frmScheduleRequestStatus::buildLayout()
{
    auto *criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(QStringLiteral("Search By:"), this));
    criteria->addWidget(cboBySearch);
    criteria->addWidget(txtSearch, 1);
    criteria->addWidget(cmdSearch);
    criteria->addSpacing(16);
    criteria->addWidget(new QLabel(QStringLiteral("Date Filter:"), this));
    criteria->addWidget(dtpFilterDate);

    auto *frame = new QVBoxLayout(fraPendingRequest);
    frame->addWidget(new QLabel(QStringLiteral("Click on the List to Select a Patient."), fraPendingRequest));
    frame->addWidget(mshflexPending, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Rec. No."), fraPendingRequest));
    buttons->addWidget(lblRecNum);
    buttons->addStretch(1);
    // Edit is shown before Exit although its index is 3; the order on screen is independent of the
    // indexes.
    for (int i : {0, 1, 3, 2})
        buttons->addWidget(cmdPending[i]);
    frame->addLayout(buttons);

    auto *all = new QVBoxLayout(this);
    all->addLayout(criteria);
    all->addWidget(fraPendingRequest, 1);
    resize(1000, 520);
}

void frmScheduleRequestStatus::connectSignals()
{
    connect(cmdSearch, &QPushButton::clicked, this, &frmScheduleRequestStatus::cmdSearch_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmScheduleRequestStatus::cmdSearch_Click);
    // setDate in Form_Load raises this signal too; m_loading keeps that one from starting a second
    // search outside Form_Load's own error handling.
    connect(dtpFilterDate, &QDateEdit::dateChanged, this, [this] {
        if (!m_loading)
            cmdSearch_Click();
    });
    connect(mshflexPending, &QAbstractItemView::clicked, this, &frmScheduleRequestStatus::mshflexPending_Click);
    connect(mshflexPending, &controls::FlexGrid::enterCell, this, &frmScheduleRequestStatus::mshflexPending_EnterCell);
    for (int i = 0; i < 4; ++i)
        connect(cmdPending[i], &QPushButton::clicked, this, [this, i] { cmdPending_Click(i); });
}

bool frmScheduleRequestStatus::Form_Load()
{
    try {
        core::GetServerDate();
        {
            // The rollback ends with this block, so m_loading is false again before search runs,
            // even after an exception. The search is called explicitly because the date's signal
            // was muted, and would not come at all if the date were unchanged.
            QScopedValueRollback quiet(m_loading, true);
            dtpFilterDate->setDate(core::session().ServerDate.date());
        }
        search();
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return false;
    }
    // Nothing was found when row 1 is blank and there is no row beyond it. The list is then
    // disabled, so that a click on the blank row cannot enable the buttons; a later search that
    // finds rows enables it again.
    if (mshflexPending->TextMatrix(1, colPatient).isEmpty() && mshflexPending->Rows() <= 2) {
        mshflexPending->setRows(2);
        mshflexPending->setEnabled(false);
    } else {
        mshflexPending->setEnabled(true);
    }
    // Row 0 holds the headings and is not counted: a grid of 6 rows shows "1  out of  5".
    if (!mshflexPending->TextMatrix(1, colPatient).isEmpty())
        lblRecNum->setText(QStringLiteral("1  out of  %1").arg(mshflexPending->Rows() - 1));
    return true;
}

void frmScheduleRequestStatus::cmdSearch_Click() { ui::attempt(this, [this] { search(); }); }

// Lets its exceptions out: Form_Load turns them into a false result, while cmdSearch_Click and
// revoke call it inside ui::attempt.
void frmScheduleRequestStatus::search()
{
    // The rows are about to be replaced, so the earlier choice no longer counts and the user has
    // to click again.
    setActionsEnabled(false);
    mshflexPending->Clear();
    mshflexPending->setCols(15);
    mshflexPending->setRows(2);
    for (int col = 0; col < 15; ++col)
        mshflexPending->setColWidth(col, ListWidths[col]);
    // The C locale keeps the text the same on every workstation: 7 March 2024 becomes
    // "03/07/2024".
    const QString day = QLocale::c().toString(dtpFilterDate->date(), QStringLiteral("MM/dd/yyyy"));
    db::ResultSet rows = confirmedSchedules(core::connection(), searchMode(cboBySearch->currentText()), txtSearch->text(), day);
    // Without a match the grid keeps one blank row, whose empty colTransNum makes
    // refuseWithoutSelection stop the print and the revocation.
    if (rows.rowCount() > 0) {
        mshflexPending->fill(rows, 1);
        mshflexPending->setEnabled(true);
        lblRecNum->clear();
    }
}

void frmScheduleRequestStatus::setActionsEnabled(bool enabled)
{
    // Exit, index 2, is left out so that the dialog can be left without a selection.
    for (int i : {0, 1, 3})
        cmdPending[i]->setEnabled(enabled);
}

QString frmScheduleRequestStatus::cell(int col) const { return mshflexPending->TextMatrix(mshflexPending->Row(), col); }

void frmScheduleRequestStatus::mshflexPending_Click() { setActionsEnabled(true); }

void frmScheduleRequestStatus::mshflexPending_EnterCell()
{
    lblRecNum->setText(QStringLiteral("%1  out of  %2").arg(mshflexPending->Row()).arg(mshflexPending->Rows() - 1));
}

void frmScheduleRequestStatus::cmdPending_Click(int index)
{
    switch (index) {
    case 0: printSlip(); break;
    case 1: revoke(); break;
    case 3: edit(); break;
    default: close(); break;
    }
}

// True means that the caller must stop; the user has already been told why.
bool frmScheduleRequestStatus::refuseWithoutSelection()
{
    if (!cell(colTransNum).trimmed().isEmpty())
        return false;
    ui::showMessage(this, QStringLiteral("Please select confirmed schedule."), Notification, ui::Icon::Information);
    return true;
}

void frmScheduleRequestStatus::printSlip()
{
    if (refuseWithoutSelection())
        return;
    ui::attempt(this, [this] {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\ORSched_ConfirmationSlip.rpt"),
                            {cell(colTransNum).trimmed(), core::session().CurrentUser.EmployeeCode});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("OR Schedule Confirmation Slip"),
                            reports::Output::MedicationSheet, reports::PrintExport::Allowed);
    });
}

void frmScheduleRequestStatus::revoke()
{
    if (refuseWithoutSelection())
        return;
    // Anything but Yes ends here, before a user is asked to validate the revocation.
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to revoke this confirmed schedule for ") + cell(colPatient) + u'?',
                        Confirmation, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ui::attempt(this, [this] {
        if (!askCancellingUser(this, QStringLiteral("Transaction was not saved! "),
                               QStringLiteral("Are you sure you want to revoke this confirmed request?")))
            return;
        // Read after askCancellingUser has succeeded. The revocation carries ValidatedUserID, not
        // the CurrentUser whose code goes on the slip.
        const core::Session &s = core::session();
        // The reason is kept with the revocation, so that a cancelled operation can be accounted for.
        revokeConfirmedSchedule(core::connection(), cell(colRevokeFirst), cell(colRevokeSecond), s.ValidatedUserID,
                                cell(colTransNum).trimmed(), s.ValidationRemarks);
        ui::showMessage(this, QStringLiteral("Schedule successfully revoked."), Notification, ui::Icon::Warning);
        search();
    });
}

void frmScheduleRequestStatus::edit()
{
    // The key and the name are copied before the editor opens; the schedule cell is text and has
    // to be parsed into a date and time.
    const QDateTime schedule = hospital_db::parseScheduleDateTime(cell(colSchedule));
    const QString transNum = cell(colTransNum).trimmed();
    const QString patient = cell(colPatient);
    ui::attempt(this, [&] {
        frmEditORSchedule editor(this);
        editor.setScheduleDate(schedule);
        editor.setProcedureText(cell(colProcedure), cell(colSurgeon), cell(colAnesthesiologist));
        editor.LoadData(transNum, patient);
        ui::execModal(editor);
    });
    // Runs whatever the editor's result was, and outside the attempt above, since cmdSearch_Click
    // brings its own.
    cmdSearch_Click();
}

} // namespace scheduling
