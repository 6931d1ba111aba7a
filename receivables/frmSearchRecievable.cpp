/*
 * Lets the user find a patient by type and criteria and hands the chosen one to the receivable
 * screen. A search fills and colours the list; a double click or Enter on a row runs
 * ChoosePatient, which tests the account, fills a patient context and closes the dialog as
 * accepted. The result travels three ways: the numbers and account holder in the session's Recv
 * values, the context in m_chosen and the reads made for the choice in m_choiceReads. A refused
 * choice keeps the dialog open with the Recv values empty.
 */
#include "frmSearchRecievable.h"

#include "AccountRules.h"
#include "ChosenPatient.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MainMenuItems.h"
#include "MessageBox.h"
#include "PatientCriteria.h"
#include "Session.h"
#include "clsPatientSearch.h"
#include "receivable_queries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <stdexcept>

namespace receivables {

namespace {

// Column 0 is the narrow lead column of the format below, so the data starts at 1 and the billing
// date is the last of seven columns.
enum Column { colHospNum = 1, colIdNum = 2, colBilling = 6 };
const QString Format = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     "
                                      "|<Discharged Date    |<Billing Date       ");
// The same two colours paint the legend and the rows, so changing one here keeps both in step.
const QColor Billed(0, 0, 255);
const QColor CashBasis(255, 0, 0);
const QString Notification = QStringLiteral("Notification");

} // namespace

frmSearchRecievable::frmSearchRecievable(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmSearchRecievable::~frmSearchRecievable() = default;

// Gives the reads away; until another choice is completed, a second call returns null.
std::unique_ptr<db::RepeatedReads> frmSearchRecievable::takeChoiceReads()
{
    return std::move(m_choiceReads);
}

void frmSearchRecievable::createControls()
{
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    optPatientType = core::patientTypeOptions(this, QStringLiteral("optPatientType%1"));
    m_criteria = new core::PatientCriteria(this, QStringLiteral("txtSearch%1"));
    Command1 = new QPushButton(QStringLiteral("&Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Enter in a criterion box searches once, through the box.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    MSHFlexList = new controls::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    // Lets eventFilter see Enter before the list does.
    MSHFlexList->installEventFilter(this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // An equal minimum and maximum make Qt show a busy bar with no percentage, since the number of
    // steps is not known.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->hide();
    lblMessage = new QLabel(QStringLiteral("Loading..."), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->hide();
}

void frmSearchRecievable::buildLayout()
{
    auto *types = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *typeRow = new QHBoxLayout(types);
    for (QRadioButton *o : optPatientType)
        typeRow->addWidget(o);

    auto *criteria = new QGroupBox(QStringLiteral("Search Category"), this);
    m_criteria->addRows(new QVBoxLayout(criteria), criteria);

    auto *left = new QVBoxLayout;
    left->addWidget(types);
    left->addWidget(criteria);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    left->addLayout(buttons);
    left->addLayout(core::legendRow(this, Billed, QStringLiteral("Billed Patient"), true));
    left->addLayout(core::legendRow(this, CashBasis, QStringLiteral("Cash Basis Patient"), true));
    left->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(MSHFlexList, 1);
    auto *progress = new QHBoxLayout;
    progress->addWidget(lblMessage);
    progress->addWidget(ProgressBar1, 1);
    right->addLayout(progress);

    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right, 1);
    resize(1240, 560);
}

void frmSearchRecievable::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &frmSearchRecievable::SearchPatient);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    m_criteria->connectSearch(Command1, [this] { SearchPatient(); });
    // ChoosePatient takes the kind of patient from these buttons at the moment of choosing, so a
    // change of type has to empty the list; rows found under the other type would be opened as the
    // wrong kind.
    for (QRadioButton *o : optPatientType)
        connect(o, &QRadioButton::clicked, this, &frmSearchRecievable::ResetPatientList);
    connect(MSHFlexList, &QAbstractItemView::doubleClicked, this, &frmSearchRecievable::ChoosePatient);
}

void frmSearchRecievable::loadLookups()
{
    ResetPatientList();
}

// Lays the list out again only while its first row has no admission number. A list filled by an
// earlier search is therefore still there when the dialog is reopened.
void frmSearchRecievable::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The widths follow the list's own; before the first showing it has none yet.
    if (MSHFlexList->TextMatrix(1, colIdNum).isEmpty())
        ResetPatientList();
}

bool frmSearchRecievable::inPatientSelected() const
{
    return optPatientType[0]->isChecked();
}

// Leaves the headings and one blank row, so row 1 can be read even before a search. The widths
// grow with the list: at a width of 780, number is 780 * 15 / 13 + 350 = 1250, which gives 1250
// for each number column, 5000 for the name and 2300 for each date.
void frmSearchRecievable::layOutList()
{
    MSHFlexList->Clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setFormatString(Format);
    MSHFlexList->setCols(7);
    const int number = qRound(MSHFlexList->width() * 15 / 13.0 + 350);
    MSHFlexList->setColWidth(0, 300);
    MSHFlexList->setColWidth(1, number);
    MSHFlexList->setColWidth(2, number);
    MSHFlexList->setColWidth(3, 4 * number);
    for (int col = 4; col <= 6; ++col)
        MSHFlexList->setColWidth(col, number + 1050);
}

// The disabled list is also what stops ChoosePatient from acting on the blank row.
void frmSearchRecievable::ResetPatientList()
{
    layOutList();
    MSHFlexList->setEnabled(false);
}

// Empties the list before it reads, so a failed or empty search never leaves the previous patients
// to choose from.
void frmSearchRecievable::SearchPatient()
{
    MSHFlexList->setEnabled(true);
    MSHFlexList->setUpdatesEnabled(false);
    // Runs on every way out, the early return for no rows included; otherwise the list would stay
    // frozen and the progress bar visible.
    const auto resume = qScopeGuard([this] {
        MSHFlexList->setUpdatesEnabled(true);
        ProgressBar1->hide();
        lblMessage->hide();
    });
    layOutList();
    const bool inPatient = inPatientSelected();
    ui::attempt(this, [&] {
        ReceivableList list = receivablePatients(core::connection(), inPatient ? QStringLiteral("A") : QStringLiteral("O"),
                                                 m_criteria->txtSearch[0]->text(), m_criteria->txtSearch[1]->text(),
                                                 m_criteria->txtSearch[2]->text());
        db::ResultSet &rows = list.rows;
        // The list was enabled at the top and goes back to disabled with its blank row.
        if (rows.rowCount() == 0) {
            MSHFlexList->setEnabled(false);
            return;
        }
        ProgressBar1->show();
        lblMessage->show();
        // Filling starts at row 1 and keeps the headings and widths that layOutList has just set.
        MSHFlexList->fill(rows, 1, controls::FlexGrid::Headings::Keep);
        if (MSHFlexList->isVisible())
            MSHFlexList->setFocus();
        // Makes the first patient current, so Enter chooses it without moving in the list.
        MSHFlexList->setRow(1);
        MSHFlexList->setCol(colHospNum);
        // A date is read whole, whatever the screen's font makes of the widths.
        for (int col = 4; col <= 6; ++col)
            MSHFlexList->widenColToContents(col);
        ColorizePatientList(list.cashBasis);
    });
}

// A billing date wins over cash basis: a row with both is blue. The flags count from 0 and the
// grid's data from 1, so row 1 uses flag 0; value() gives false for a row beyond the flags, which
// then keeps the normal text colour.
void frmSearchRecievable::ColorizePatientList(const QList<bool> &cashBasis)
{
    const QColor text = palette().color(QPalette::WindowText);
    for (int row = 1; row < MSHFlexList->Rows(); ++row) {
        QColor fore = text;
        if (!MSHFlexList->TextMatrix(row, colBilling).trimmed().isEmpty())
            fore = Billed;
        else if (cashBasis.value(row - 1))
            fore = CashBasis;
        for (int col = 1; col <= 6; ++col)
            MSHFlexList->setCellForeColor(row, col, fore);
    }
}

// The steps go from test to commit: the row must hold a patient, the account must still be open
// for update, and the patient must be found. Only then are the session, m_chosen, the menu and the
// reads set and the dialog accepted.
void frmSearchRecievable::ChoosePatient()
{
    const int row = MSHFlexList->Row();
    if (!MSHFlexList->isEnabled() || row < 1 || MSHFlexList->TextMatrix(row, colIdNum).trimmed().isEmpty())
        return;
    core::Session &s = core::session();
    // Cleared before the tests, so if the choice is refused and the dialog closed, the receivable
    // screen finds no numbers and loads nothing.
    s.RecvHospNum.clear();
    s.RecvIdNum.clear();
    s.RecvAccountHolder.clear();
    s.RecvADMType.clear();
    s.RecvMembership.clear();
    const QString hospNum = MSHFlexList->TextMatrix(row, colHospNum);
    const QString idNum = MSHFlexList->TextMatrix(row, colIdNum);
    // The reads of an earlier choice end before new ones begin. The new object stays local until
    // the choice succeeds, so a refusal or an exception destroys it and the caller gets null.
    m_choiceReads.reset();
    auto reads = std::make_unique<db::RepeatedReads>(core::connection());
    ui::attempt(this, [&] {
        if (!core::IsForReceivableUpdate(idNum)) {
            ui::showMessage(this,
                            QStringLiteral("Record indicates that the patient's account was already been invoiced! ")
                                + QStringLiteral("\r\n") + QStringLiteral(" Please contact Accounts Receivable section."),
                            Notification, ui::Icon::Information);
            return;
        }
        core::PatientContext patient;
        patient.HospNum = hospNum;
        patient.IdNum = idNum;
        patient.PatientListRow = patient.PatientListRow2 = qint16(row);
        // Taken from the type button, not from the number; the list was searched under the same
        // button.
        const core::PatientKind kind = inPatientSelected() ? core::PatientKind::InPatient : core::PatientKind::OutPatient;
        if (!core::FillChosenPatient(core::PatientSearchComponent(), kind, patient)) {
            // Nothing of a patient that cannot be opened is handed back.
            ui::showMessage(this, QStringLiteral("No records found."), Notification, ui::Icon::Information);
            return;
        }
        s.RecvHospNum = hospNum;
        s.RecvIdNum = idNum;
        // Every kind of account has its holder printed on the slips.
        s.RecvAccountHolder = patient.AccountHolder;
        m_chosen = patient;
        core::setMainItemEnabled(this, "mnuInfo", false);
        core::setMainItemEnabled(this, "mnuLedger", true);
        core::setMainItemEnabled(this, "mnuRS", true);
        // Must be moved before the dialog is accepted, because the caller collects it as soon as
        // the modal run ends.
        m_choiceReads = std::move(reads);
        accept();
    });
}

// Handles both the main Enter key and the one on the keypad. Returning true ends the event here,
// so neither the list nor the dialog acts on the same key press again.
bool frmSearchRecievable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSHFlexList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChoosePatient();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchRecievable::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QLatin1String("'"))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace receivables
