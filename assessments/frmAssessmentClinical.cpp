/*
 * Runs the clinical assessment dialog by wiring shared screen helpers to one entry grid and one
 * list of assessments already entered. The constructor builds an empty screen, and openFor then
 * gives it the admission that the list, the CDF button and the save work on. Typed keys go through
 * ClinicalItemEntry into the grid, and Save hands the whole screen to SaveClinicalAssessment. The
 * list is read again at each window activation, described afresh by listScreen. Leaving by any
 * route passes through the question in cmdExit_Click.
 */
#include "frmAssessmentClinical.h"

#include "ChargeEntryGrid.h"
#include "ChargeScreenFrame.h"
#include "EntryScreenFrame.h"
#include "ClinicalAssessmentGridPolicy.h"
#include "ClinicalAssessmentPosting.h"
#include "ClinicalItemEntry.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "frmCdfViewing.h"
#include "HospitalConfiguration.h"
#include "MessageBox.h"
#include "ResultSet.h"
#include "Session.h"
#include "assessment_queries.h"
#include "post_charges_queries.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace assessments {

using charges::ChargeEntryGrid;

// The order matters: the layout and the signals use the widgets and the grid that createControls
// makes, and Form_Load resets that grid. The context is still empty here, so openFor must follow
// before the screen is used for a patient.
frmAssessmentClinical::frmAssessmentClinical(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Department"));
    createControls();
    buildLayout();
    connectSignals();
    Form_Load();
}

frmAssessmentClinical::~frmAssessmentClinical() = default;

void frmAssessmentClinical::createControls()
{
    m_ui = createAssessmentControls(*this, QStringLiteral("List of Assessments Entered"));
    lblNote = new QLabel(QStringLiteral("Note  :  To revoke assessment, click on the list of cash assessment entered.Use the "
                                        "Arrow Keys to choose and then press the Enter Key or Double Click the Assessment.."),
                         m_ui.fraList);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    // The policy passes into the grid's ownership, and the grid is a child of the dialog, so
    // neither is deleted by hand.
    m_entry = new ChargeEntryGrid(*m_ui.mshflexEntry, *m_ui.lblMessage, *m_ui.lvwDepartments,
                                  std::make_unique<ClinicalAssessmentGridPolicy>(), this);
}

void frmAssessmentClinical::buildLayout()
{
    charges::buildChargeHeader(*m_ui.header);
    layoutAssessmentScreen(*this, m_ui, {}, lblNote);
    resize(1280, 720);
}

void frmAssessmentClinical::connectSignals()
{
    connectAssessmentControls(*this, m_ui, [this](int i) { Command1_Click(i); }, [this](int i) { cmdOption_Click(i); },
                              [this] { mshflexList_Click(); }, [this] { mshflexList_DblClick(); });
    (new ClinicalItemEntry(*this))->install();
    // The numbers are read from m_context at the click, not when connected, so the button follows
    // the admission openFor sets later.
    connect(m_ui.cmdCDF, &QPushButton::clicked, this, [this] { ShowCdfWindow(*this, m_context.IdNum, m_context.HospNum); });
    new charges::EntryKeyPreview(*this, charges::EntryKeyPreview::removesCurrentLine(*this, *m_entry));
}

void frmAssessmentClinical::Form_Load()
{
    resetAssessmentEntry(m_ui, *m_entry, true);
    LoadCdfButton(*this, *m_ui.cmdCDF, m_context.IdNum, m_context.HospNum);
}

void frmAssessmentClinical::openFor(const charges::PostChargesContext &context,
                                    const QList<charges::ChargingDepartment> &departments)
{
    // Stored first, because the CDF button below is loaded from m_context; the load made in the
    // constructor had only empty numbers.
    m_context = context;
    charges::showChargeContext(*this, *m_ui.lvwDepartments, context, departments);
    m_ui.lblDeptCode->setText(core::session().StationCode);
    LoadCdfButton(*this, *m_ui.cmdCDF, m_context.IdNum, m_context.HospNum);
}

void frmAssessmentClinical::setSaveEnabled(bool enabled)
{
    m_ui.Command1[SaveCommand]->setEnabled(enabled);
}

// Describes the list to the shared list functions, built anew for each call. It carries raw
// pointers to this dialog, its controls and m_context, so it must not outlive the dialog. The
// const_cast is there because the description needs a screen it can change.
AssessmentListScreen frmAssessmentClinical::listScreen() const
{
    AssessmentListScreen screen;
    screen.screen = const_cast<frmAssessmentClinical *>(this);
    screen.controls = {m_ui.mshflexList, m_ui.txtMessage, m_ui.cmdOption[0], m_ui.cmdOption[1], nullptr};
    screen.context = &m_context;
    screen.read = [](db::Connection &c, const QString &idNum) {
        return clinicalAssessmentStatus(c, idNum, QStringLiteral("OR"));
    };
    // Thirteen widths for columns 0 to 12, so the remarks column, 12, is the last and widest.
    screen.widths = {1, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000, 4000};
    screen.itemColumn = 2;
    screen.remarksColumn = 12;
    // Filled by position: reprint refused, revoke refused as revoked, revoke refused as processed,
    // the retry question, the missing right, then the icon. Swapping two texts would still
    // compile.
    screen.texts = {QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."),
                    QStringLiteral("Can't revoke this asssessment! It is already been REVOKED."),
                    QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                    QStringLiteral("Selected Assessment(s) were not revoked! ") + QStringLiteral("\r\n")
                        + QStringLiteral("Are you sure you want to revoke this Assessment(s)?"),
                    QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)."), ui::Icon::Information};
    screen.slipRemarks = true;
    screen.reloadWhenDeclined = true;
    screen.modalViewer = true;
    return screen;
}

void frmAssessmentClinical::Form_Activate()
{
    ui::attempt(this, [this] { LoadAssessmentList(listScreen()); });
}

bool frmAssessmentClinical::event(QEvent *event)
{
    // Once m_closing is set, an activation that arrives while the dialog is leaving no longer
    // reads the list. The event still goes on to QDialog in either case.
    if (event->type() == QEvent::WindowActivate && !m_closing)
        Form_Activate();
    return QDialog::event(event);
}

void frmAssessmentClinical::Command1_Click(int index)
{
    switch (index) {
    case SaveCommand:
        // A save that fails part way may have left the button disabled, so a false result turns it
        // on again for another try.
        if (!ui::attempt(this, [this] { SaveClinicalAssessment(*this); }))
            setSaveEnabled(true);
        break;
    case IgnoreCommand: cmdIgnore_Click(); break;
    case ExitCommand: cmdExit_Click(); break;
    case RefreshCommand: Form_Activate(); break;
    case DeleteCommand: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    default: break;
    }
}

void frmAssessmentClinical::mshflexList_Click()
{
    AssessmentList_Click(listScreen());
}

void frmAssessmentClinical::mshflexList_DblClick()
{
    AssessmentList_DblClick(listScreen());
}

void frmAssessmentClinical::cmdOption_Click(int index)
{
    AssessmentListOption_Click(listScreen(), index);
}

void frmAssessmentClinical::cmdIgnore_Click()
{
    IgnoreEntryLines(*m_entry);
}

void frmAssessmentClinical::cmdExit_Click()
{
    if (!ui::askYes(this, QStringLiteral("Are you sure to leave Clinical Assessment?")))
        return;
    // Set before the dialog closes so that event sees it. The call names QDialog::reject because
    // the override here leads back to cmdExit_Click and would ask the question again without end.
    m_closing = true;
    QDialog::reject();
}

void frmAssessmentClinical::reject()
{
    // The close box and Esc leave as Exit does, after its question.
    cmdExit_Click();
}

void frmAssessmentClinical::cmdDelete_Click()
{
    DeleteCurrentEntryLine(*this, *m_entry, QStringLiteral("Row can not be deleted because there are no entries yet."), QStringLiteral("Are you sure to delete this item?"));
}

} // namespace assessments
