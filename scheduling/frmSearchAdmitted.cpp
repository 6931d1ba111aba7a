/*
 * Lists patients of the chosen type who match three search texts and hands back the one to
 * schedule. The constructor already runs the first search, through loadLookups and
 * InitPatientGrid; the buttons, the search boxes and the type options lead to the same
 * SearchPatients. Its result is coloured row by row, then row 1 is entered. The session's
 * CurrentPatient is shared state: a search clears its numbers, entering a row records the
 * position, and a click fills in the whole patient. A double click stores the row in m_chosen and
 * accepts the dialog.
 */
#include "frmSearchAdmitted.h"

#include "ChosenPatient.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MainMenuItems.h"
#include "MessageBox.h"
#include "PatientCriteria.h"
#include "ProcessState.h"
#include "Session.h"
#include "modGlobals.h"
#include "modMouseWheel.h"
#include "search_admitted_queries.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace scheduling {

namespace {

// Positions in the grid, counted from 0 with the narrow first column. colCash and colCashText have
// width 1 in Widths and no heading in Format: they carry data for the colours and the legend, not
// for reading in the list.
enum Column { colHospNum = 1, colIdNum = 2, colName = 3, colBilling = 6, colCash = 7, colCashText = 8 };
constexpr int Widths[9] = {1, 960, 960, 3840, 2160, 1, 2160, 1, 1};
// Names columns 0 to 6, so Billing Date falls on colBilling. A heading inserted here shifts those
// after it, and Column and Widths have to follow.
const QString Format = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     "
                                      "|<Discharged Date    |<Billing Date       ");
const QColor EvenRow(197, 226, 254);
const QColor Billed(0, 0, 255);
const QColor CashBasis(255, 0, 0);

// Compares the value rather than the text, so "1", " 1 " and "1.0" all count; an empty or
// non-numeric flag converts to 0 and does not.
bool isCashBasis(const QString &flag)
{
    bool ok = false;
    return flag.trimmed().toDouble(&ok) == 1 && ok;
}

} // namespace

// loadLookups comes last because it already searches, which needs the controls, and because the
// row it enters should find the signals connected.
frmSearchAdmitted::frmSearchAdmitted(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmSearchAdmitted::createControls()
{
    setObjectName(QStringLiteral("frmSearchAdmitted"));
    setWindowTitle(QStringLiteral("Patient List"));
    Frame1 = new QGroupBox(QStringLiteral("Patient Searching"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(QStringLiteral("Patient Type"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    optPatientType = core::patientTypeOptions(Frame2, QStringLiteral("optPatientType_%1"));
    Picture1 = new QGroupBox(QStringLiteral("Search Category"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    m_criteria = new core::PatientCriteria(Picture1, QStringLiteral("txtSearch_%1"));
    txtSearch = m_criteria->txtSearch;
    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter in a search box searches once, through the box.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    for (int i = 0; i < 2; ++i) {
        lblLegend[i] = new QLabel(Picture1);
        lblLegend[i]->setObjectName(QStringLiteral("lblLegend_%1").arg(i));
    }
    lblLegend[0]->setText(QStringLiteral("LEGEND:"));
    // lblLegend[1] shows the cash basis text of the current row, hence the same red as such a row
    // in the list.
    QPalette red = lblLegend[1]->palette();
    red.setColor(QPalette::WindowText, CashBasis);
    lblLegend[1]->setPalette(red);
    lblLegend[1]->setWordWrap(true);
    lblRecNum = new QLabel(Picture1);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    MSHFlexList = new controls::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setToolTip(QStringLiteral("Double-click on name of patient to schedule operation now."));
}

void frmSearchAdmitted::buildLayout()
{
    auto *types = new QVBoxLayout(Frame2);
    for (QRadioButton *o : optPatientType)
        types->addWidget(o);
    types->addStretch(1);

    auto *search = new QVBoxLayout(Picture1);
    m_criteria->addRows(search, Picture1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    search->addLayout(buttons);
    search->addWidget(lblLegend[0]);
    search->addLayout(core::legendRow(Picture1, Billed, QStringLiteral("Billed Patient"), false));
    search->addLayout(core::legendRow(Picture1, CashBasis, QStringLiteral("Cash Basis Patient"), false));
    search->addWidget(lblLegend[1]);
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Rec. No."), Picture1));
    count->addWidget(lblRecNum, 1);
    search->addLayout(count);
    search->addStretch(1);

    auto *heading = new QVBoxLayout(Frame1);
    heading->addWidget(new QLabel(QStringLiteral("Choose the patient to schedule."), Frame1));

    auto *left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(Picture1, 1);
    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addWidget(MSHFlexList, 1);
    resize(1100, 600);
}

void frmSearchAdmitted::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &frmSearchAdmitted::Command1_Click);
    // Refresh shares the slot of Search: it reads the list again with whatever texts are in the
    // boxes.
    connect(Command2, &QPushButton::clicked, this, &frmSearchAdmitted::Command1_Click);
    m_criteria->connectSearch(Command1, [this] { Command1_Click(); });
    // clicked comes from the user's choice and from the chosen button alone; toggled would also
    // fire for the button being switched off and search twice.
    for (QRadioButton *o : optPatientType)
        connect(o, &QRadioButton::clicked, this, &frmSearchAdmitted::optPatientType_Click);
    connect(MSHFlexList, &controls::FlexGrid::enterCell, this, &frmSearchAdmitted::MSHFlexList_EnterCell);
    connect(MSHFlexList, &QAbstractItemView::clicked, this, &frmSearchAdmitted::MSHFlexList_Click);
    // The first press of a double click also reports clicked, so MSHFlexList_Click normally runs
    // before this slot.
    connect(MSHFlexList, &QAbstractItemView::doubleClicked, this, &frmSearchAdmitted::MSHFlexList_DblClick);
}

void frmSearchAdmitted::loadLookups()
{
    InitPatientGrid();
    MouseWheelSetup();
}

void frmSearchAdmitted::MouseWheelSetup()
{
    controls::HookMouseWheel(this);
}

void frmSearchAdmitted::MousewheelUnload()
{
    controls::UnhookMouseWheel(this);
}

void frmSearchAdmitted::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    controls::MouseWheel(this, MouseKeys, Rotation, Xpos, Ypos);
}

// Brings the grid back to headings and one blank row. SearchPatients relies on this before each
// fill, since it tells fill to keep the headings found here.
void frmSearchAdmitted::layOutGrid()
{
    MSHFlexList->Clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setFormatString(Format);
    for (int col = 0; col < 9; ++col)
        MSHFlexList->setColWidth(col, Widths[col]);
}

void frmSearchAdmitted::InitPatientGrid()
{
    core::session().CurrentPatient.PatientListRow = 0;
    lblLegend[1]->setVisible(false);
    layOutGrid();
    MSHFlexList->setEnabled(false);
    Command1_Click();
}

// The position is set after the search, so it ends at 1 even when no row was found and
// MSHFlexList_EnterCell did not run.
void frmSearchAdmitted::Command1_Click()
{
    SearchPatients();
    core::session().CurrentPatient.PatientListRow = 1;
}

void frmSearchAdmitted::SearchPatients()
{
    // A reference, so these changes reach the session at once. The old numbers go before the query
    // runs: if it finds nothing or fails, no patient from the previous list remains current.
    core::PatientContext &patient = core::session().CurrentPatient;
    patient.HospNum.clear();
    patient.IdNum.clear();
    lblRecNum->clear();
    MSHFlexList->setEnabled(true);
    // Painting is held back while the grid is emptied, filled and coloured, and must be switched
    // on again at the end or the list would stay frozen.
    MSHFlexList->setUpdatesEnabled(false);
    layOutGrid();
    const bool inPatient = optPatientType[0]->isChecked();
    // The session and the query use different codes for the same choice: an in-patient is "I" here
    // but "A" in the call below. Both use "O" for the other type.
    patient.InOut = inPatient ? QStringLiteral("I") : QStringLiteral("O");
    ui::attempt(this, [&] {
        db::ResultSet rows = schedulingPatientList(core::connection(), inPatient ? QStringLiteral("A") : QStringLiteral("O"),
                                                   txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text());
        // Leaves just the lambda, so the updates are still switched on again below.
        if (rows.rowCount() == 0)
            return;
        MSHFlexList->fill(rows, 1, controls::FlexGrid::Headings::Keep);
        if (MSHFlexList->Rows() < 2)
            MSHFlexList->setRows(2);
        // With exactly two rows, a blank hospital number means that the single record is empty,
        // and the list is disabled instead of offering it.
        if (MSHFlexList->Rows() > 2 || !MSHFlexList->TextMatrix(1, colHospNum).isEmpty()) {
            ColourPatientRows();
            MSHFlexList->setRow(1);
            // The first search runs in the constructor, before the dialog is shown, and must not
            // ask for the focus then.
            if (MSHFlexList->isVisible())
                MSHFlexList->setFocus();
            // Called directly, so the count, the legend and the stored position match row 1
            // without depending on a signal from setRow.
            MSHFlexList_EnterCell();
        } else {
            MSHFlexList->setRows(2);
            MSHFlexList->setEnabled(false);
        }
    });
    MSHFlexList->setUpdatesEnabled(true);
}

// Must run after the fill and before row 1 is entered, because it may rewrite colCash, which
// MSHFlexList_EnterCell reads.
void frmSearchAdmitted::ColourPatientRows()
{
    const QColor text = palette().color(QPalette::WindowText);
    for (int row = 1; row < MSHFlexList->Rows(); ++row) {
        QColor fore = text;
        if (!MSHFlexList->TextMatrix(row, colBilling).trimmed().isEmpty()) {
            // Billing wins over cash basis. A billed row whose flag is "1" turns blue and its flag
            // becomes "0", so entering it later shows no cash basis legend.
            fore = Billed;
            MSHFlexList->setTextMatrix(row, colCash, QStringLiteral("0"));
        } else if (isCashBasis(MSHFlexList->TextMatrix(row, colCash))) {
            fore = CashBasis;
        }
        // Column 0 keeps its own look. Row 1 is white, row 2 tinted, row 3 white again.
        for (int col = 1; col <= 8; ++col) {
            MSHFlexList->setCellBackColor(row, col, row % 2 == 0 ? EvenRow : QColor(Qt::white));
            MSHFlexList->setCellForeColor(row, col, fore);
        }
    }
}

void frmSearchAdmitted::MSHFlexList_EnterCell()
{
    const int row = MSHFlexList->Row();
    // Row 0 is the heading and stands for no patient.
    if (row < 1)
        return;
    core::PatientContext &patient = core::session().CurrentPatient;
    patient.PatientListRow = patient.PatientListRow2 = qint16(row);
    // Moved only when it is elsewhere; should setCol raise enterCell again, the nested call finds
    // the column right and goes no further.
    if (MSHFlexList->Col() != colHospNum)
        MSHFlexList->setCol(colHospNum);
    // A selected row keeps its colour.
    QPalette p = MSHFlexList->palette();
    // A cell without a colour of its own gives an invalid one, and the dialog's text colour is
    // used instead.
    const QColor fore = MSHFlexList->CellForeColor(row, colHospNum);
    p.setColor(QPalette::HighlightedText, fore.isValid() ? fore : palette().color(QPalette::WindowText));
    MSHFlexList->setPalette(p);
    core::setMainItemEnabled(this, "Operation", true);
    lblLegend[1]->clear();
    if (isCashBasis(MSHFlexList->TextMatrix(row, colCash))) {
        // Drops the last character of the trimmed text, so "Deposit," shows as "Deposit". chopped
        // must not be asked for more than the length: for an empty text qMin(1, 0) gives 0.
        lblLegend[1]->setText(MSHFlexList->TextMatrix(row, colCashText).trimmed().chopped(
            qMin(1, int(MSHFlexList->TextMatrix(row, colCashText).trimmed().size()))));
        lblLegend[1]->setVisible(true);
    } else {
        lblLegend[1]->setVisible(false);
    }
    lblRecNum->setText(QString::number(row) + QStringLiteral("  out of  ") + QString::number(MSHFlexList->Rows() - 1));
}

void frmSearchAdmitted::MSHFlexList_Click()
{
    // Row, numbers and patient type are taken before the look-up starts, so it works on the row
    // that was clicked.
    const int row = MSHFlexList->Row();
    const QString hospNum = MSHFlexList->TextMatrix(row, colHospNum);
    const QString idNum = MSHFlexList->TextMatrix(row, colIdNum);
    const bool inPatient = optPatientType[0]->isChecked();
    ui::attempt(this, [&] {
        // Every field is gathered first and the current patient changed only once both look-ups
        // succeeded, so a failed one never leaves it half the clicked patient's.
        core::PatientContext patient = core::session().CurrentPatient;
        // The copy needs both numbers before FillChosenPatient receives it. When that returns
        // false the copy is dropped and the session keeps what it had.
        patient.HospNum = hospNum;
        patient.IdNum = idNum;
        if (!core::FillChosenPatient(core::PatientSearchComponent(), inPatient ? core::PatientKind::InPatient : core::PatientKind::OutPatient,
                                     patient)) {
            ui::showMessage(this, QStringLiteral("No Records Found."), QStringLiteral("Notification"), ui::Icon::Information);
            return;
        }
        core::session().CurrentPatient = patient;
        // Reached after the patient has been stored, so a failed look-up does not enable these
        // items.
        for (const char *item : {"mnuInfo", "mnuLedger", "mnuRS"})
            core::setMainItemEnabled(this, item, true);
    });
}

void frmSearchAdmitted::MSHFlexList_DblClick()
{
    const int row = MSHFlexList->Row();
    // Set before accept, which ends the dialog, so the choice is complete by the time the opener
    // regains control. It is taken from the grid's cells and does not depend on the look-up made
    // by the click.
    m_chosen = PatientToSchedule{MSHFlexList->TextMatrix(row, colHospNum).trimmed(), MSHFlexList->TextMatrix(row, colIdNum).trimmed(),
                                 MSHFlexList->TextMatrix(row, colName).trimmed()};
    accept();
}

void frmSearchAdmitted::optPatientType_Click()
{
    core::PatientContext &patient = core::session().CurrentPatient;
    patient.HospNum.clear();
    patient.IdNum.clear();
    lblRecNum->clear();
    // Reads the newly checked option through optPatientType[0], so changing the type brings up its
    // list without pressing Search.
    InitPatientGrid();
    txtSearch[0]->setFocus();
    txtSearch[1]->clear();
    txtSearch[2]->clear();
}

void frmSearchAdmitted::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String("'"))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace scheduling
