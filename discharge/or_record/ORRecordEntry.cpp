// Save: the entry the save takes from the screen, the checks before it, and the screens closed after.
#include "frmUpdateORRecord.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ORRecordForm.h"
#include "ORRecordSave.h"
#include "ProcessState.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TransactionUserValidation.h"
#include "frmSearch.h"
#include "modGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

namespace discharge {

using namespace or_record;

namespace {

// Gives the index of the first checked button, or -1 when none is checked, and callers must test
// for -1 before using the result as an index. N is deduced from the array, so the same function
// serves optPatient, optERClass and optCondition whatever their sizes.
template<std::size_t N>
int chosen(const std::array<QRadioButton *, N> &options)
{
    for (std::size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return -1;
}

} // namespace

// Copies the screen into a plain record without changing the form or touching the database.
// cmdSave_Click calls it with an empty user and fills in the users later, because the acting user
// is not known until the confirmation has been answered.
ORRecordEntry frmUpdateORRecord::entry(const QString &userId) const
{
    ORRecordEntry e;
    e.HospNum = lblHospitalNo->text().trimmed();
    e.IdNum = lblAdmissionNo->text().trimmed();
    e.Status = QStringLiteral("E");
    const bool zova = IsClient(Clients::ZOVA);
    const int category = zova ? chosen(optERClass) : chosen(optPatient);
    // Turns the chosen option back into a status letter, the reverse of the lookup in loadVisit.
    // Option 3 gives 'M' from the patient category but 'S' at ZOVA. The test for category >= 0
    // matters because the table uses -1 for "no option": with nothing chosen, -1 would match such
    // rows and replace the default 'E'.
    for (const StatusOption &o : StatusOptions)
        if (category >= 0 && (zova ? o.dispositionOption : o.patientOption) == category)
            e.Status = QString(QChar::fromLatin1(o.status));
    const int classification = chosen(optERClass);
    // With no classification chosen the record still carries a value, "8", not an empty string.
    e.Classification = classification >= 0 ? QString::number(classification) : QStringLiteral("8");
    // Only boxes 0 to 4 of each array are read, since they hold the codes. Loading puts the
    // descriptions and names in 5 to 9, and those are not part of the entry.
    for (int i = 0; i < 5; ++i) {
        e.Services[i] = txtService[i]->text();
        e.Doctors[i] = txtDoctor[i]->text();
        e.IcdCodes[i] = txtICDCode[i]->text();
    }
    e.Findings = txtFindings->toPlainText();
    e.Medications = txtMedications->toPlainText();
    e.ChiefComplaints = txtChiefComplaints->toPlainText();
    e.Admission = QDateTime(dtpAdmDate->date(), dtpAdmTime->time());
    // An empty discharge date goes into the record as a null QDateTime, so typedDischarge() is not
    // used for it.
    e.Discharge = dischargeDateEmpty() ? QDateTime() : typedDischarge();
    e.ReasonofReferral = txtReasonofReferral->toPlainText();
    e.ReferredTo = txtReferredTo->text();
    e.UserID = userId;
    e.Remarks = txtRemarks->toPlainText();
    // The transfer pickers are filled by the load even for a visit with no transfer, so their
    // content counts only while option 7 is chosen. Otherwise Transferred keeps its default.
    if (optERClass[7]->isChecked())
        e.Transferred = QDateTime(dtpDateTransferred->date(), dtpTimeTransferred->time());
    for (int i = 0; i < 3; ++i)
        e.ChiefComplaintIDs[i] = txtChiefID[i]->text();
    e.BriefHistory = txtBriefHistory->toPlainText();
    // The setting travels with the record beside the value, and Condition is assigned only when a
    // button is checked, so its default stands for "none chosen".
    e.WriteCondition = core::session().SystemSettings.ShowConditionDischarge();
    if (const int condition = chosen(optCondition); condition >= 0)
        e.Condition = condition;
    e.WriteERProcedures = zova;
    // Packs the ticked boxes into consecutive slots: with boxes 1 and 4 ticked, slot 0 gets "1"
    // and slot 1 gets "4". The bound on slot keeps the writes within MaxERProcedures, and ticks
    // beyond that number are not copied. The stored number is the box's index, so reordering
    // chkERClass would change what saved records mean.
    int slot = 0;
    for (int i = 0; i < int(chkERClass.size()) && slot < MaxERProcedures; ++i)
        if (zova && chkERClass[i]->isChecked())
            e.ERClassIDs[slot++] = QString::number(i);
    return e;
}

// Gathers the screen's state into an ORRecordCheck and leaves the decision to refusalOf. True
// means nothing was refused; on a refusal the user has already been told, so the caller just
// returns.
bool frmUpdateORRecord::passesChecks()
{
    const core::Session &s = core::session();
    ORRecordCheck k;
    k.patientLoaded = !lblPatientName[0]->text().isEmpty();
    k.dischargeDateEmpty = dischargeDateEmpty();
    k.admission = QDateTime(dtpAdmDate->date(), dtpAdmTime->time());
    k.discharge = typedDischarge();
    k.noDischargeDate = noDischargeDate();
    k.requireFindings = s.SystemSettings.RequireAdmDiagIfForAdm();
    k.findings = txtFindings->toPlainText();
    k.requireCondition = s.SystemSettings.ShowConditionDischarge();
    k.conditionChosen = chosen(optCondition) >= 0;
    // Counts every tick with no upper bound, unlike entry(), which stops at MaxERProcedures.
    // Outside ZOVA the count keeps its default.
    if (IsClient(Clients::ZOVA))
        for (QCheckBox *box : chkERClass)
            k.tickedProcedures += box->isChecked() ? 1 : 0;
    const std::optional<ORRecordRefusal> refusal = refusalOf(k);
    if (!refusal)
        return true;
    ui::showMessage(this, refusal->text, Notification, ui::Icon::Critical);
    // A negative page means the refusal belongs to no tab and the current one stays. The page is
    // switched before the focus is set, because a field on a hidden page cannot show the cursor.
    if (refusal->page >= 0)
        tabERRecord->setCurrentIndex(refusal->page);
    if (refusal->focusFindings)
        txtFindings->setFocus();
    return false;
}

// Asks for the requests of the admission number on screen and reports whether there is at least
// one row. It throws when the component is absent, so it has to be called inside ui::attempt, as
// cmdSave_Click does.
bool frmUpdateORRecord::hasPendingRequests()
{
    components::clsRequest *requests = core::sharedComponents().NurseRequests.get();
    if (!requests)
        throw std::runtime_error("The nursing-activity component is not installed.");
    db::ResultSet rs = requests->GetRequests(components::ConnectionString(core::connection()), lblAdmissionNo->text().trimmed(),
                                             QStringLiteral("2"));
    return rs.next();
}

// Runs the save as a chain in which each step can end it: checks, confirmation by a user, pending
// requests, CF4 requirements, then the write. Nothing is written by this method before
// saveORRecord, so an early return leaves the form open with its content for another try.
void frmUpdateORRecord::cmdSave_Click()
{
    const core::Session &s = core::session();
    if (!passesChecks())
        return;
    // What was on the screen when Save was clicked is what is saved.
    ORRecordEntry record = entry(QString());
    if (!core::askTransactionUser(this, QStringLiteral("Transaction was not saved. \nAre you sure you want to continue?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Question))
        return;
    // ValidatedUserID is read after askTransactionUser has succeeded; s is a reference, so it
    // shows the session as it is now. The record keeps the confirming user and the signed-in user
    // apart, as they may be different people.
    record.UserID = s.ValidatedUserID;
    record.SignedInUserID = s.CurrentUser.EmployeeCode;
    bool pending = false;
    // The setting is tested first, so when it is on the query is skipped and pending stays false.
    // If the query fails, the save stops: a failure is not taken to mean that there are no
    // requests.
    if (!s.SystemSettings.ERNoDcrDateForAdm() && !ui::attempt(this, [&] { pending = hasPendingRequests(); }))
        return;
    if (pending) {
        ui::showMessage(this, QStringLiteral("Records indicate that this patient has pending requests. \nYou can`t discharge this patient."),
                        Notification, ui::Icon::Critical);
        return;
    }
    // The CF4 check needs record.UserID, so it must stay below the confirmation. complete starts
    // as false and both results are tested, so an error and an unmet requirement each end the
    // save.
    if (s.SystemSettings.DcrOrderValidateCF4()) {
        bool complete = false;
        const bool asked = ui::attempt(this, [&] {
            const auto &user = core::sharedComponents().CurrentUser;
            if (!user)
                throw std::runtime_error("Nobody is signed in.");
            components::clsCF4 &cf4 = user->KORVEXCLASSES().clsCF4();
            cf4.IdNum = record.IdNum;
            cf4.EmployeeCode = record.UserID;
            complete = cf4.ValidateRequirements();
        });
        if (!asked || !complete)
            return;
    }
    ORRecordSaved saved;
    // The box of a failure comes once the transaction has rolled back.
    if (!ui::attempt(this, [&] { saved = saveORRecord(core::connection(), record); }))
        return;
    // A commit interrupted by a lost connection can end in three ways. RolledBack leaves Save
    // enabled, since nothing was stored and a retry is right. Only Committed goes on to the
    // closing steps below.
    switch (saved.Commit.outcome) {
    case db::CommitOutcome::RolledBack:
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the OR record was being saved. Once it answered "
                                       "again, it was found not saved. Please save again."),
                        Notification, ui::Icon::Warning);
        return;
    case db::CommitOutcome::Unknown:
        // With the outcome unknown, a second click might save on top of a record that was already
        // stored, so the button is disabled until the patient is opened again.
        cmdSave->setEnabled(false);
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the OR record was being saved, and it cannot be "
                                       "found out whether it was saved. Close this window and open the patient again to see "
                                       "what the record holds."),
                        Notification, ui::Icon::Critical);
        return;
    case db::CommitOutcome::Committed:
        break;
    }
    ui::showMessage(this, QStringLiteral("OR record successfully updated."), Notification, ui::Icon::Warning);
    closeWorkingScreens();
    // The flag is kept in the session, not in this form, so it is still there after the form has
    // been closed. It is set before cmdExit_Click for that reason.
    core::session().ORRecordResetPending = true;
    cmdExit_Click();
}

// Closes the other screens by name and then refreshes the search list. It is called only after a
// confirmed commit, so the refreshed list reads the saved state.
void frmUpdateORRecord::closeWorkingScreens()
{
    for (const char *form : {"frmFinal", "frmCharge", "frmCashAssessment", "frmRecievable"})
        core::closeScreen(this, QLatin1String(form));
    // Looks through the top-level windows for one that contains a frmSearch and stops at the
    // first, so one list at most is refreshed. ui::attempt keeps a failed refresh from
    // interrupting the exit that follows, as the record is already saved.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *list = top->findChild<shell::frmSearch *>()) {
            ui::attempt(this, [list] { list->Command1_Click(); });
            return;
        }
}

} // namespace discharge
