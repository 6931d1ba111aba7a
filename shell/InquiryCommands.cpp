/*
 * Carries out menu commands for the session's current patient. runInquiryCommand looks the menu
 * name up first in a table of document screens, then in a table of reports, and last among four
 * commands with code of their own. Table rows hold data and, for screens, a function that picks
 * the patient's fields, so another screen or report of the same kind needs just a row. Patient
 * fields are read from the shared session when a command runs, not when the tables are built.
 */
#include "InquiryCommands.h"

#include "ComponentFactory.h"
#include "Connection.h"
#include "Dialect.h"
#include "MessageBox.h"
#include "PatientContext.h"
#include "ReportCommand.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "clsCurrentuser.h"
#include "clsOpenConnection.h"
#include "clsSOA.h"
#include "inquiry_queries.h"
#include "user_queries.h"

#include <QDir>
#include <memory>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");

using Check = DocumentCommand::PatientCheck;
using P = core::PatientContext;

// The functions capture nothing because DocumentCommand::members is a plain function pointer;
// whatever varies must come from the patient passed in. mnuCSF ignores the patient and passes a
// fixed Mode of 2.
QList<DocumentCommand> documentTable()
{
    return {
        {QStringLiteral("mnuSpecialTreatment"), Check::None, QStringLiteral("frmSpecialTreatment"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("IdNum"), p.IdNum},
                     {QStringLiteral("HospNo"), p.HospNum}};
         }},
        {QStringLiteral("mnuSterilizationConsent"), Check::Empty, QStringLiteral("frmSterilization"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("Address"), p.PatientAddress},
                     {QStringLiteral("IdNum"), p.IdNum}, {QStringLiteral("HospNo"), p.HospNum}};
         }},
        {QStringLiteral("mnuSurgicalTreatment"), Check::Empty, QStringLiteral("frmSurgicalTreatment"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("Sex"), p.Sex},
                     {QStringLiteral("IdNum"), p.IdNum}, {QStringLiteral("HospNo"), p.HospNum}};
         }},
        {QStringLiteral("mnuConsentTreatment"), Check::Empty, QStringLiteral("frmTreatment"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("Sex"), p.Sex},
                     {QStringLiteral("IdNum"), p.IdNum}, {QStringLiteral("HospNo"), p.HospNum}};
         }},
        {QStringLiteral("mnuFluid"), Check::Empty, QStringLiteral("frmFluid"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("IdNum"), p.IdNum}, {QStringLiteral("PName"), p.PatientName}};
         }},
        {QStringLiteral("mnuHourlyMonitoring"), Check::Blank, QStringLiteral("frmHourlyMonitor"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("HospNo"), p.HospNum},
                     {QStringLiteral("AdmNo"), p.IdNum}, {QStringLiteral("RoomNo"), p.RoomID},
                     {QStringLiteral("Physician"), p.AttendingDoctor}};
         }},
        {QStringLiteral("mnuLRForm"), Check::Empty, QStringLiteral("frmLRForm"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("IdNum"), p.IdNum},
                     {QStringLiteral("HospNo"), p.HospNum}, {QStringLiteral("Physician"), p.AttendingDoctor},
                     {QStringLiteral("Room"), p.RoomID}};
         }},
        {QStringLiteral("mnuPreOp"), Check::Empty, QStringLiteral("frmNursePreopChecklist"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("IdNum"), p.IdNum}, {QStringLiteral("PName"), p.PatientName},
                     {QStringLiteral("Room"), p.RoomID}};
         }},
        {QStringLiteral("mnuPreAnesFirst"), Check::Empty, QStringLiteral("frmPreAnesthetic"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("Room"), p.RoomID},
                     {QStringLiteral("IdNum"), p.IdNum}, {QStringLiteral("Sex"), p.Sex},
                     {QStringLiteral("HospNo"), p.HospNum}};
         }},
        {QStringLiteral("mnuSSC"), Check::Empty, QStringLiteral("frmSSC"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PName"), p.PatientName}, {QStringLiteral("IdNum"), p.IdNum},
                     {QStringLiteral("HospNo"), p.HospNum}};
         }},
        {QStringLiteral("mnuCSF"), Check::None, QStringLiteral("frmCSFDoctors"),
         [](const P &) -> core::ScreenMembers { return {{QStringLiteral("Mode"), 2}}; }},
        {QStringLiteral("mnuReprintLab"), Check::Empty, QStringLiteral("frmReprintLabForm"),
         [](const P &p) -> core::ScreenMembers {
             return {{QStringLiteral("PxName"), p.PatientName}, {QStringLiteral("SetIDNum"), p.IdNum}};
         }},
    };
}

QList<InquiryReport> reportTable()
{
    using V = InquiryReport::Value;
    // Fills one row from Latin-1 literals; the group tree stays hidden unless a row asks for it,
    // as only mnuRS does.
    const auto row = [](const char *menu, const char *file, V value, const char *caption,
                        reports::GroupTree tree = reports::GroupTree::Hidden) {
        return InquiryReport{QString::fromLatin1(menu), QString::fromLatin1(file), value,
                             QString::fromLatin1(caption), tree};
    };
    return {
        row("mnuOperativeTechnique", "OperativeTechnique.rpt", V::Admission, "Operative Technique"),
        row("mnuLabChemistry", "LabChemistry.rpt", V::Admission, "LABORATORY RESULT CHEMISTRY"),
        row("mnuLabHematology", "LabHematology.rpt", V::Admission, "LABORATORY RESULT HEMATOLOGY"),
        row("mnuLabImmunoSerology", "LabImmunoSerology.rpt", V::Admission, "LABORATORY RESULT IMMUNOSEROLOGY"),
        row("mnuLabMicrobiology", "LabMicrobiology.rpt", V::Admission, "LABORATORY RESULT MICROBIOLOGY"),
        row("mnuLabMicroscopic", "LabMicroscopic.rpt", V::Admission, "LABORATORY RESULT MICROSCOPIC"),
        row("mnuCountingSheet", "SpongeInstrumentNeedle.rpt", V::Admission, "Sponge, Instrument and Needle Counting Sheet"),
        row("mnuWHOSurgicalSafety", "WHOSurgicalSafety.rpt", V::Admission, "WHO Surgical Safety Checklist"),
        row("mnuDischargeNoticeStatus", "PatientDischargeNoticeStatus.RPT", V::EmptyText, "Patient Discharge Notice Status"),
        // Listed in the Window menu by this caption; without one it would show there as a bare number.
        row("mnuRS", "List_of_RequestOrders.Rpt", V::TrimmedAdmission, "Request Status", reports::GroupTree::Shown),
    };
}

// Gives a reference into the session, not a copy. Code that needs a value to stay the same while
// another screen is open must copy the field first.
core::PatientContext &patient()
{
    return core::session().CurrentPatient;
}

// "Please select patient." when `missing`; gives whether it refused.
bool refused(QWidget *parent, bool missing)
{
    if (missing)
        ui::showMessage(parent, QStringLiteral("Please select patient."), Notification, ui::Icon::Information);
    return missing;
}

// Creates the component named by `progId` and gives ownership to the caller as a T. A null result
// comes after the user has been told, so callers just return.
template<class T>
std::unique_ptr<T> createOrSay(QWidget *parent, const components::ComponentFactory &factory, const QString &progId)
{
    std::unique_ptr<components::Component> created = factory.create(progId);
    // qobject_cast gives null for a null pointer as well as for a wrong type, so one test covers
    // both. An object of the wrong type still belongs to `created` and is destroyed on the return.
    auto *typed = qobject_cast<T *>(created.get());
    if (!typed) {
        components::ShowCannotCreate(progId, parent);
        return nullptr;
    }
    // Given up only once the cast has succeeded; without it both pointers would delete the same
    // object.
    created.release();
    return std::unique_ptr<T>(typed);
}

} // namespace

// Built on the first call and kept for the rest of the run, so references to its rows stay valid.
const QList<DocumentCommand> &documentCommands()
{
    static const QList<DocumentCommand> commands = documentTable();
    return commands;
}

const QList<InquiryReport> &inquiryReports()
{
    static const QList<InquiryReport> table = reportTable();
    return table;
}

// Checks the patient as the row demands, then opens its screen. For an admission number of two
// blanks, Empty lets the command through because the text is not empty, while Blank trims it to
// nothing and refuses.
void runDocumentCommand(QWidget *parent, const DocumentCommand &command)
{
    const QString idNum = patient().IdNum;
    if (refused(parent, (command.check == Check::Empty && idNum.isEmpty())
                            || (command.check == Check::Blank && idNum.trimmed().isEmpty())))
        return;
    core::screens().openInOrder(command.form, parent, command.members(patient()));
}

void runInquiryReport(QWidget *parent, const InquiryReport &report)
{
    // The current patient, never the list's row: another screen may have made another patient current.
    QVariant value;
    switch (report.value) {
    case InquiryReport::Value::Admission:
        value = patient().IdNum;
        break;
    case InquiryReport::Value::TrimmedAdmission:
        value = patient().IdNum.trimmed();
        break;
    case InquiryReport::Value::EmptyText:
        // An empty string rather than an unset QVariant, so the report still receives one text
        // value.
        value = QString();
        break;
    }
    // The test trims a copy: an Admission value of blanks is refused, but " 123 " goes to the
    // report with its blanks. EmptyText skips the test, since its value is meant to be empty.
    if (refused(parent, report.value != InquiryReport::Value::EmptyText && value.toString().trimmed().isEmpty()))
        return;
    printReport({report.templateFile, {value}, report.caption, ReportWindow::Viewer, report.groupTree});
}

// Opens without a patient check; empty patient fields are passed on as empty members. The values
// are trimmed here, unlike those of the document table, which are passed as stored.
void NewORSchedule(QWidget *parent)
{
    const core::PatientContext &p = patient();
    core::screens().openInOrder(QStringLiteral("frmSchedule"), parent,
                                {{QStringLiteral("SetHospNum"), p.HospNum.trimmed()},
                                 {QStringLiteral("SetIDNum"), p.IdNum.trimmed()},
                                 {QStringLiteral("PatientName"), p.PatientName.trimmed()}});
}

// Fills the CF4 object reached through the signed-in user's component, then shows its entry
// window. The fields must be set before ShowEntry, which is given nothing but the parent. A false
// answer is reported as not available.
void PhilHealthCF4Entry(QWidget *parent, const QString &programFolder)
{
    const auto &user = core::sharedComponents().CurrentUser;
    if (!user)
        throw std::runtime_error("Nobody is signed in.");
    const core::Session &s = core::session();
    const core::PatientContext &p = s.CurrentPatient;
    components::clsCF4 &cf4 = user->KORVEXCLASSES().clsCF4();
    cf4.IdNum = p.IdNum;
    cf4.StationID = s.StationCode;
    // The literals leave two spaces before the dash: name X with number 12 gives "PhilHealth CF4
    // Entries  - X ( 12 )".
    cf4.Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + p.PatientName + QStringLiteral(" ( ")
                + p.IdNum + QStringLiteral(" )");
    cf4.ShowPrint = s.SystemSettings.NursePrintCF4();
    cf4.HospitalName = s.HospitalInfo.Company;
    cf4.HospitalAddress = s.HospitalInfo.Address1;
    cf4.ReportPath = QDir(programFolder).filePath(QStringLiteral("Reports"));
    cf4.EmployeeCode = s.CurrentUser.EmployeeCode;
    if (!cf4.ShowEntry(parent))
        core::showNotAvailable(parent);
}

// The menu caption decides the direction: the untag wording, in any letter case, clears the flag,
// and any other caption sets it. Nothing is written until the user has been validated; an empty
// code from that step ends the command.
void TagAsCVORPatient(QWidget *parent, const QString &caption)
{
    const bool untag = caption.toUpper() == QLatin1String("UNTAG AS CVOR/RR PATIENT");
    const QString word = untag ? QStringLiteral("untagged") : QStringLiteral("tagged");
    const QString user = core::validateTransactionUser(parent);
    if (user.isEmpty())
        return;
    const core::Session &s = core::session();
    // Read after the validation and then copied, so the update and the not-found message name the
    // same admission.
    const QString idNum = s.CurrentPatient.IdNum;
    const int changed = tagCVORPatient(core::connection(), idNum, !untag, user, s.StationCode);
    if (changed == 0) {
        ui::showMessage(parent, QStringLiteral("No admission numbered \"") + idNum + QStringLiteral("\" was found; nothing was ")
                                    + word + QStringLiteral("."),
                        Notification, ui::Icon::Information);
        return;
    }
    ui::showMessage(parent,
                    QStringLiteral("You have succesfully ") + word + QStringLiteral(" patient ") + s.CurrentPatient.PatientName
                        + QStringLiteral(" as CVOR/RR patient."),
                    Notification, ui::Icon::Information);
}

// Runs the update and the log insert in one transaction. An exception from either leaves before
// the commit, so the flag does not change without its log row.
int tagCVORPatient(db::Connection &c, const QString &idNum, bool tag, const QString &userCode, const QString &station)
{
    db::Transaction tx(c);
    const int changed = setCVORFlag(c, idNum, tag ? 1 : 0);
    // Skipped for 0 rows, so the station log gets no entry for an admission that was not found.
    // The commit below still runs, on a transaction that changed nothing.
    if (changed > 0)
        core::insertStationLog(c, idNum, (tag ? QStringLiteral("TAGGED") : QStringLiteral("UNTAGGED")) + QStringLiteral(" AS CVOR"),
                               userCode, db::Dialect::workstationName(), station);
    tx.commit();
    return changed;
}

// Shows the statement of account through two components. Both are created first, so a missing one
// is reported before the connection is handed over. The opener must accept the connection before
// ShowSOA is called, and it stays alive until that call returns.
void ViewStatementOfAccount(QWidget *parent, const components::ComponentFactory &factory)
{
    const core::Session &s = core::session();
    const QString idNum = s.CurrentPatient.IdNum;
    if (refused(parent, idNum.isEmpty()))
        return;
    // A component missing on this workstation is said and the station goes on; both go when this returns.
    const std::unique_ptr<components::clsOpenConnection> opener =
        createOrSay<components::clsOpenConnection>(parent, factory, QStringLiteral("Brendax.clsOpenConnection"));
    if (!opener)
        return;
    const std::unique_ptr<components::clsSOA> statement =
        createOrSay<components::clsSOA>(parent, factory, QStringLiteral("Brendax.clsSOA"));
    if (!statement)
        return;
    if (!opener->EstablishedConnection(core::connection())) {
        ui::showMessage(parent, QStringLiteral("Unable to initialize Brendax.Dll"), Notification, ui::Icon::Critical);
        return;
    }
    statement->AdmissionNumber = idNum;
    statement->HospitalNumber = s.CurrentPatient.HospNum;
    statement->UserID = s.CurrentUser.EmployeeCode;
    statement->UserName = s.CurrentUser.EmployeeName;
    if (!statement->ShowSOA(idNum, parent))
        core::showNotAvailable(parent);
}

// Finds the command by exact, case-sensitive menu name. True means the name was recognised, not
// that the command succeeded: a refusal for want of a patient or an empty user validation also
// gives true. With no factory in the context, the installed one serves the statement of account.
bool runInquiryCommand(QWidget *parent, const QString &menu, const InquiryContext &context)
{
    for (const DocumentCommand &command : documentCommands())
        if (command.menu == menu) {
            runDocumentCommand(parent, command);
            return true;
        }
    for (const InquiryReport &report : inquiryReports())
        if (report.menu == menu) {
            runInquiryReport(parent, report);
            return true;
        }
    if (menu == QLatin1String("mnuORSchedEntry"))
        NewORSchedule(parent);
    else if (menu == QLatin1String("mnuCF4"))
        PhilHealthCF4Entry(parent, context.programFolder);
    else if (menu == QLatin1String("mnuCVOR"))
        TagAsCVORPatient(parent, context.cvorCaption);
    else if (menu == QLatin1String("mnuSOA"))
        ViewStatementOfAccount(parent, context.factory ? *context.factory : components::ComponentFactory::installed());
    else
        return false;
    return true;
}

} // namespace shell
