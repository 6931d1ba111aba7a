/*
 * Runs the entry screen for cash assessments: lines are typed into a grid and saved by one
 * command, while assessments already entered stand in a list. The class is mostly wiring:
 * construction makes the controls, lays them out, connects them and resets the entry, and the
 * handlers pass m_ui, m_entry and m_context on to shared charge and assessment functions. openFor
 * supplies the admission, so it must come before a save or a read of the list has one to work on.
 * Form_Activate reads the list again after an activation, a refresh, a reopening or a credit memo.
 */
#include "frmCashAssessment.h"

#include "CashAssessmentGridPolicy.h"
#include "CashAssessmentList.h"
#include "CashAssessmentPosting.h"
#include "CashItemEntry.h"
#include "ChargeEntryGrid.h"
#include "ChargeScreenFrame.h"
#include "EntryScreenFrame.h"
#include "ErrorBox.h"
#include "frmCashCM.h"
#include "FlexGrid.h"
#include "frmCdfViewing.h"
#include "HospitalConfiguration.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "ScreenRights.h"
#include "assessment_queries.h"
#include "ResultSet.h"
#include "Session.h"
#include "post_charges_queries.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessments {

using charges::ChargeEntryGrid;
using charges::ChargingDepartment;
using charges::PostChargesContext;

// The order is fixed: buildLayout and connectSignals use the controls and the grid that
// createControls makes, and loadLookups resets that grid.
frmCashAssessment::frmCashAssessment(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmCashAssessment::~frmCashAssessment() = default;

void frmCashAssessment::createControls()
{
    m_ui = createAssessmentControls(*this, QStringLiteral("List of Assessment Entered"));
    cmdCashCM = new QPushButton(QStringLiteral("Cash Credit Memo"), m_ui.fraList);
    cmdCashCM->setObjectName(QStringLiteral("cmdCashCM"));
    // Starts hidden and disabled; listScreen hands this button to the shared list functions
    // together with the list's own controls.
    cmdCashCM->setEnabled(false);
    cmdCashCM->hide();
    // The grid takes over the policy through the unique_ptr. It is built on controls inside m_ui,
    // so createAssessmentControls must have run.
    m_entry = new ChargeEntryGrid(*m_ui.mshflexEntry, *m_ui.lblMessage, *m_ui.lvwDepartments,
                                  std::make_unique<CashAssessmentGridPolicy>(), this);
}

void frmCashAssessment::buildLayout()
{
    charges::buildChargeHeader(*m_ui.header);
    layoutAssessmentScreen(*this, m_ui, {cmdCashCM});
}

void frmCashAssessment::connectSignals()
{
    connectAssessmentControls(*this, m_ui, [this](int i) { Command1_Click(i); }, [this](int i) { cmdOption_Click(i); },
                              [this] { mshflexList_Click(); }, [this] { mshflexList_DblClick(); });
    connect(cmdCashCM, &QPushButton::clicked, this, &frmCashAssessment::cmdCashCM_Click);
    (new CashItemEntry(*this))->install();
    // Reads m_context at the moment of the click, so the window opens for the admission of the
    // latest openFor.
    connect(m_ui.cmdCDF, &QPushButton::clicked, this, [this] { ShowCdfWindow(*this, m_context.IdNum, m_context.HospNum); });
    new charges::EntryKeyPreview(*this, charges::EntryKeyPreview::removesCurrentLine(*this, *m_entry));
}

void frmCashAssessment::loadLookups()
{
    Form_Load();
}

void frmCashAssessment::Form_Load()
{
    // Resets the typed lines but leaves m_context alone, so the CDF button is worked out for the
    // admission already held. During construction no admission is held yet, and the blank IdNum
    // keeps the button hidden.
    resetAssessmentEntry(m_ui, *m_entry, true);
    LoadCdfButton(*this, *m_ui.cmdCDF, m_context.IdNum, m_context.HospNum);
}

void frmCashAssessment::setSaveEnabled(bool enabled)
{
    m_ui.Command1[SaveCommand]->setEnabled(enabled);
}

bool frmCashAssessment::openFor(const PostChargesContext &context, const QList<ChargingDepartment> &departments)
{
    // Both numbers must match for the admission to count as the same: an equal HospNum with a new
    // IdNum is another admission.
    const bool otherAdmission = context.IdNum != m_context.IdNum || context.HospNum != m_context.HospNum;
    if (m_opened && otherAdmission && charges::hasEntryLines(*m_entry, false)) {
        // The lines typed belong to the admission they were typed for.
        if (!ui::askYes(this, charges::ClearEntriesQuestion))
            return false;
        // Runs while m_context still holds the old admission, so the CDF button is briefly set for
        // that one; the LoadCdfButton call further down sets it for the new admission.
        Form_Load();
    }
    // Taken before m_opened is set, otherwise the first opening would also count as a reopening
    // and read the list here.
    const bool reopened = m_opened;
    m_opened = true;
    m_context = context;
    charges::showAdmission(*this, m_ui, context, departments, QStringLiteral("Cash Assessment Entry"));
    LoadCdfButton(*this, *m_ui.cmdCDF, m_context.IdNum, m_context.HospNum);
    // A screen already active gets no activation from being opened again.
    if (reopened)
        Form_Activate();
    return true;
}

void frmCashAssessment::Command1_Click(int index)
{
    switch (index) {
    case SaveCommand:
        // A failure before the save's own handling (a component missing, the server clock unread) ends
        // the save with the error box and leaves Save usable.
        if (!ui::attempt(this, [this] { SaveCashAssessment(*this); }))
            setSaveEnabled(true);
        break;
    case IgnoreCommand: cmdIgnore_Click(); break;
    case ExitCommand: cmdExit_Click(); break;
    case DeleteCommand: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    case RefreshCommand: Form_Activate(); break;
    default: core::showNotAvailable(this); break;
    }
}

// A failed read ends in the error box here, so callers such as openFor carry on after it.
void frmCashAssessment::Form_Activate()
{
    ui::attempt(this, [this] { LoadAssessmentList(listScreen()); });
}

AssessmentListScreen frmCashAssessment::listScreen() const
{
    AssessmentListScreen screen;
    // This method is const, but the shared list functions take a widget they may act on.
    screen.screen = const_cast<frmCashAssessment *>(this);
    screen.controls = {m_ui.mshflexList, m_ui.txtMessage, m_ui.cmdOption[0], m_ui.cmdOption[1], cmdCashCM};
    // Points at the member and is no copy: the returned value must not outlive this screen, and a
    // later openFor shows through it.
    screen.context = &m_context;
    screen.read = [](db::Connection &c, const QString &idNum) { return assessmentStatus(c, idNum); };
    screen.widths = {1, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000};
    screen.itemColumn = 4;
    screen.texts = {QStringLiteral("You can't print this assessment. This assessment is already REVOKED."),
                    QStringLiteral("Can't revoke this assessment! It is already been REVOKED."),
                    QStringLiteral("Can't revoke this assessment! It is already been PROCESSED by the CASHIER."),
                    QStringLiteral("Selected Assessment(s) will not be cancelled! ") + QStringLiteral("\r\n")
                        + QStringLiteral("Are you sure you want to revoke this assessment?"),
                    QStringLiteral("Sorry, you don't have access right to revoke assessments."), ui::Icon::Question};
    screen.openingRight = core::rights::CashAssessmentEntry;
    return screen;
}

bool frmCashAssessment::event(QEvent *event)
{
    // The base class gets the event as well, whatever the activation helper does with it, so
    // normal widget handling goes on.
    charges::activateWithSubWindow(*this, event, &frmCashAssessment::Form_Activate);
    return QWidget::event(event);
}

void frmCashAssessment::mshflexList_Click()
{
    AssessmentList_Click(listScreen());
}

void frmCashAssessment::mshflexList_DblClick()
{
    AssessmentList_DblClick(listScreen());
}

void frmCashAssessment::cmdOption_Click(int index)
{
    AssessmentListOption_Click(listScreen(), index);
}

void frmCashAssessment::cmdCashCM_Click()
{
    // Without a usable current row there is no receipt to work on, and the click does nothing.
    const std::optional<AssessmentListRow> row = assessmentListRow(listScreen(), m_ui.mshflexList->Row());
    if (!row)
        return;
    frmCashCM memo(this);
    memo.setIdNum(m_context.headerText("txtId"));
    memo.setPatient(m_context.headerText("txtPatient"));
    // The receipt number comes from the Status field of the list row; together with the id it
    // selects the items the memo loads.
    memo.setORNumber(row->Status);
    // Loads before the dialog is shown, so a failed read ends in the error box and no empty memo
    // opens.
    if (!ui::attempt(this, [&memo] { memo.LoadCreditMemoItems(); }))
        return;
    ui::execModal(memo);
    // Read again however the memo was closed, since items may have been saved before the user left
    // it with Exit.
    Form_Activate();
}

void frmCashAssessment::cmdIgnore_Click()
{
    IgnoreEntryLines(*m_entry);
}

void frmCashAssessment::cmdExit_Click()
{
    if (ui::askYes(this, QStringLiteral("Are you sure to leave Cash Assessment?")))
        charges::closeChargeScreen(*this);
}

void frmCashAssessment::cmdDelete_Click()
{
    DeleteCurrentEntryLine(*this, *m_entry, QStringLiteral("Row cannot be deleted because there are no entries yet."), QStringLiteral("Are you sure to delete this entry?"));
}

} // namespace assessments
