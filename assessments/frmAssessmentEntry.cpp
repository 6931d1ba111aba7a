/*
 * Takes cash assessments for people without an admission, with "CASH" in place of both numbers and
 * a typed name as the only identity. Name and lines pass through the checks in cmdSave_Click, are
 * gathered into a CashAssessmentSave and go to settleAssessmentSave, whose returned number heads
 * the printed slip. The screen is emptied between the save and the print, so the slip carries its
 * own copy of number, date and name. The list side works through the description from listScreen,
 * and a reprint from it ends in the same PrintWalkInSlip.
 */
#include "frmAssessmentEntry.h"

#include "AssessmentPackageItems.h"
#include "CashAssessmentPosting.h"
#include "CashAssessmentSave.h"
#include "ChargeEntryGrid.h"
#include "EntryLineChecks.h"
#include "ChargeLookups.h"
#include "ChargeScreenFrame.h"
#include "EntryScreenFrame.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "ResultSet.h"
#include "ScreenRights.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "WalkInAssessmentGridPolicy.h"
#include "WalkInItemEntry.h"
#include "assessment_queries.h"
#include "frmRequestingDoctor.h"
#include "modGlobals.h"
#include "post_charges_queries.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace assessments {

using charges::ChargeEntryGrid;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Caption = QStringLiteral("CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)");

// Finds the header fields by name rather than by index, so a change in the order of headerNames
// does no harm. Only txtId and txtPno get "CASH"; the other header fields stay as a new context
// has them.
charges::PostChargesContext walkInContext()
{
    charges::PostChargesContext context;
    const auto &names = charges::PostChargesContext::headerNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (QLatin1StringView(names[i]) == u"txtId" || QLatin1StringView(names[i]) == u"txtPno")
            context.header[i] = QStringLiteral("CASH");
    context.IdNum = context.HospNum = QStringLiteral("CASH");
    return context;
}

} // namespace

// The context is set before the body runs and does not change afterwards in this class, unlike the
// clinical screen's. The controls must exist before the layout and the signals, and the grid
// before Form_Load resets it.
frmAssessmentEntry::frmAssessmentEntry(QWidget *parent)
    : QWidget(parent)
    , m_context(walkInContext())
{
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    setWindowTitle(Caption);
    createControls();
    buildLayout();
    connectSignals();
    Form_Load();
}

frmAssessmentEntry::~frmAssessmentEntry() = default;

void frmAssessmentEntry::createControls()
{
    m_ui = createAssessmentControls(*this, QStringLiteral("List of Cash Assessment Entered"), QStringLiteral("Refresh"));
    txtName = new QLineEdit(m_ui.header);
    txtName->setObjectName(QStringLiteral("txtName"));
    // Names are put in upper case as they are typed, so patientName and the save get the text
    // already converted.
    ui::KeyFilter::install(txtName, ui::KeyOption::UpperCase);
    // Shown, and never enabled on this screen.
    m_ui.cmdCDF->show();
    m_entry = new ChargeEntryGrid(*m_ui.mshflexEntry, *m_ui.lblMessage, *m_ui.lvwDepartments,
                                  std::make_unique<WalkInAssessmentGridPolicy>(), this);
}

void frmAssessmentEntry::buildLayout()
{
    auto *header = new QHBoxLayout(m_ui.header);
    header->addWidget(new QLabel(QStringLiteral("PATIENT NAME :"), m_ui.header));
    header->addWidget(txtName, 1);
    layoutAssessmentScreen(*this, m_ui);
    // Places the grid right after the name in the tab order; nameKey relies on this when it moves
    // the focus on.
    setTabOrder(txtName, m_ui.mshflexEntry);
}

void frmAssessmentEntry::connectSignals()
{
    connectAssessmentControls(
        *this, m_ui, [this](int i) { Command1_Click(i); }, [this](int i) { AssessmentListOption_Click(listScreen(), i); },
        [this] { AssessmentList_Click(listScreen()); }, [this] { AssessmentList_DblClick(listScreen()); });
    (new WalkInItemEntry(*this))->install();
    // The preview gets two handlers: one for removing the current line, as on the clinical screen,
    // and nameKey, which sees the keys of the name box.
    new charges::EntryKeyPreview(*this, charges::EntryKeyPreview::removesCurrentLine(*this, *m_entry),
                                 [this](QObject *watched, QKeyEvent &key) { return nameKey(watched, key); });
}

void frmAssessmentEntry::setDepartments(const QVariantList &departments)
{
    // Turning the handed list into departments needs the connection, so a failure there is shown
    // by attempt instead of leaving the property setter.
    ui::attempt(this, [&] {
        charges::showDepartments(*m_ui.lvwDepartments, charges::handedDepartments(core::connection(), departments, true));
    });
}

void frmAssessmentEntry::setDeptCode(const QString &code)
{
    m_ui.lblDeptCode->setText(code);
}

QString frmAssessmentEntry::patientName() const
{
    return txtName->text();
}

// Serves both the first load and the reset after a save. It does not read the list; that waits for
// LoadAssessmentList.
void frmAssessmentEntry::Form_Load()
{
    txtName->clear();
    resetAssessmentEntry(m_ui, *m_entry, false);
}

void frmAssessmentEntry::setSaveEnabled(bool enabled)
{
    m_ui.Command1[SaveCommand]->setEnabled(enabled);
}

AssessmentListScreen frmAssessmentEntry::listScreen() const
{
    AssessmentListScreen screen;
    screen.screen = const_cast<frmAssessmentEntry *>(this);
    screen.controls = {m_ui.mshflexList, m_ui.txtMessage, m_ui.cmdOption[0], m_ui.cmdOption[1], nullptr};
    screen.context = &m_context;
    screen.read = [](db::Connection &c, const QString &idNum) { return assessmentStatus(c, idNum); };
    // Twelve widths for columns 0 to 11: the clinical list's set without its last one, the
    // remarks.
    screen.widths = {1, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000};
    screen.itemColumn = 4;
    // Texts go by position as on the clinical screen. The first, for a refused reprint, is left
    // empty, and the others must keep their places behind it.
    screen.texts = {QString(), QStringLiteral("Can't revoke this Assessment! It is already been REVOKED."),
                    QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
                    QStringLiteral("Selected Assessment(s) were not revoked! ") + QStringLiteral("\r\n")
                        + QStringLiteral("Are you sure you want to revoke this assessment?"),
                    QStringLiteral("Sorry, you don't have access right to revoke this assessment."), ui::Icon::Information};
    screen.walkIn = true;
    screen.paged = true;
    // The lambda holds this screen, and the description also points to its controls and context,
    // so it may be used only while the screen lives. The const_cast is needed because listScreen
    // is const and Reprint is not.
    screen.reprint = [this](const AssessmentListRow &row) { const_cast<frmAssessmentEntry *>(this)->Reprint(row); };
    screen.openingRight = core::rights::WalkInAssessmentEntry;
    return screen;
}

void frmAssessmentEntry::LoadAssessmentList()
{
    // The namespace is spelled out because the member of the same name hides the free function;
    // without it the call would not find the one that takes a screen.
    ui::attempt(this, [this] { assessments::LoadAssessmentList(listScreen()); });
}

// True means the key is used up. Return and the keypad's Enter are both taken in the name box even
// when it is empty, in which case the focus simply stays; other keys and other widgets get false
// and go their usual way.
bool frmAssessmentEntry::nameKey(QObject *watched, const QKeyEvent &key)
{
    if (watched != txtName || (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter))
        return false;
    if (!txtName->text().isEmpty())
        focusNextChild();
    return true;
}

void frmAssessmentEntry::Command1_Click(int index)
{
    switch (index) {
    case SaveCommand:
        // Covers failures only: a save refused by one of its checks returns normally, and Save was
        // not yet disabled at that point.
        if (!ui::attempt(this, [this] { cmdSave_Click(); }))
            setSaveEnabled(true);
        break;
    case IgnoreCommand: IgnoreEntryLines(*m_entry); break;
    case ExitCommand: charges::closeChargeScreen(*this); break;
    case RefreshCommand: LoadAssessmentList(); break;
    case DeleteCommand:
        ui::attempt(this, [this] {
            DeleteCurrentEntryLine(*this, *m_entry, QStringLiteral("Row cannot be deleted because there are no entries yet."),
                                   QStringLiteral("Are you sure to delete the request?"), Notification);
        });
        break;
    default: break;
    }
}

// The checks run from cheap to costly: name, lines, then the user's confirmation, and each one
// that fails leaves the typed entry as it is. Only after them is the save built and the button
// disabled.
void frmAssessmentEntry::cmdSave_Click()
{
    core::Session &s = core::session();
    if (txtName->text().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter the patient`s name."), Notification, ui::Icon::Warning);
        txtName->setFocus();
        return;
    }
    // A grid of one line is refused only when that line holds no department: the most lines may be 1.
    if (!charges::checkEntryLines(this, *m_entry,
                              {QStringLiteral("Can't save a blank charge! Please enter charges first."),
                               QStringLiteral("Can't save a blank data! Please enter charges first.")}))
        return;
    if (!core::askTransactionUser(this,
                                  QStringLiteral("You have entered invalid user information. Entered assessment was not saved! ")
                                      + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to save this assessment?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    core::GetServerDate();
    // The doctor lives in the session and would otherwise carry over from an earlier request. It
    // is cleared even when no dialog follows, so lines without operating-room revenue do not pick
    // up an old name.
    s.RequestingDoctorCode.clear();
    s.RequestingDoctorName.clear();
    if (core::HasORRevenueLine(m_entry->grid())) {
        core::frmRequestingDoctor doctor(this);
        ui::execModal(doctor);
    }

    // Both "CASH" values stand for the hospital and admission numbers. The shape, package items
    // and required right are added afterwards, since the shared builder is not given them here.
    CashAssessmentSave save = patientAssessmentSave(QStringLiteral("CASH"), QStringLiteral("CASH"), txtName->text(), *m_entry);
    save.Shape = walkInAssessmentShape();
    save.PackageItems = m_entry->PackageItems;
    save.SignedIn = core::SignedInRight{s.CurrentUser.EmployeeCode, core::rights::WalkInAssessmentEntry};
    // Leaves before Save is disabled, so the button needs no restoring on this path.
    if (save.Lines.isEmpty())
        return;
    // Disabled before settling so that a second click cannot start the same save again. The
    // callback lets the settling code switch the button itself.
    setSaveEnabled(false);
    const std::optional<QString> number =
        settleAssessmentSave(this, save, windowTitle(), [this](bool on) { setSaveEnabled(on); });
    // No number means nothing to print: the name and lines stay on the screen, and the state of
    // Save is whatever the callback last set.
    if (!number)
        return;
    // Taken before Form_Load, which clears the name box. The date comes from the save, so slip and
    // save show the same time.
    const WalkInSlip slip{*number, save.ServerDate, save.PatientName};
    Form_Load();
    m_ui.txtEntry->setFocus();
    setSaveEnabled(true);
    // Has its own attempt because the assessment is already settled: a printing error is reported
    // here and does not reach Command1_Click as a failed save. The lines are gone from the grid by
    // then, so pressing Save again does not repeat them.
    ui::attempt(this, [&slip] { PrintWalkInSlip(slip, QStringLiteral("Print Assessment Slip")); });
}

void frmAssessmentEntry::Reprint(const AssessmentListRow &row)
{
    // The line's own date and time, as the list has them.
    const QString listed = row.Date.trimmed();
    // The C locale keeps the reading of AM and PM independent of the workstation's regional
    // settings. "02:15:00 PM" is read as 14:15.
    QDateTime when = QLocale::c().toDateTime(listed, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // Second form, for a list that gives year-first dates: the space between date and time becomes
    // the "T" of ISO 8601 before parsing.
    if (!when.isValid())
        when = QDateTime::fromString(QString(listed).replace(u' ', u'T'), Qt::ISODate);
    PrintWalkInSlip({row.AssessmentNumber, when, row.Patient}, QStringLiteral("Reprint Assessment Slip"));
}

// The report takes nine values by position. One moment fills two of them: the date part is second
// and the time part seventh, so 14:15 goes out as "02:15:00 PM".
QVariantList walkInSlipParameters(const WalkInSlip &slip)
{
    const QLocale c = QLocale::c();
    // The eighth and ninth are the room and the station, which a walk-in has none of.
    return {slip.AssessmentNumber, c.toString(slip.Date, QStringLiteral("MM/dd/yyyy")), slip.PatientName, QStringLiteral("CASH"),
            QStringLiteral("CASH"), QStringLiteral("ER/OPD"), c.toString(slip.Date, QStringLiteral("hh:mm:ss AP")), QString(),
            QString()};
}

// The buffer must be filled before the report is loaded and shown, or the slip would not have this
// assessment's lines. New slips and reprints differ only in the values and caption passed in.
void PrintWalkInSlip(const WalkInSlip &slip, const QString &caption)
{
    fillAssessmentPrint(core::connection(), slip.AssessmentNumber);
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Assessment_Slip.RPT"),
                        walkInSlipParameters(slip));
    reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::Viewer);
}

} // namespace assessments
