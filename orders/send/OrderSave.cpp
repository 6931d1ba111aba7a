/*
 * Carries the order tab's save from the button press to the printed laboratory form. SaveOrders
 * runs the checks, looks for a room transfer, opens the two dialogs and then calls sendLines,
 * which copies the screen and session into one OrderSend and hands it to Send_Requests. What
 * happens to the basket hangs on the result: it is emptied after a confirmed commit or a room
 * transfer and otherwise left as it is. The session is shared state here, read for the sending and
 * updated with the references the form needs.
 */
#include "OrderSave.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "CreditLimit.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "LabRequestForm.h"
#include "LineValues.h"
#include "MessageBox.h"
#include "OrderLine.h"
#include "OrderMessages.h"
#include "PatientLookups.h"
#include "SendRequests.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "clsPatientSearch.h"
#include "frmRequestingDoctor.h"
#include "send_queries.h"

#include <QPushButton>

namespace orders {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Unanswered = QStringLiteral("The database stopped answering while the requests were being sent.");

void say(QWidget *parent, const QString &text, ui::Icon icon)
{
    ui::showMessage(parent, text, Notification, icon);
}

// Row 0 does not count as an order, so a grid of one row is empty. With more rows, the department
// cell of row 1 alone decides.
bool basketIsEmpty(const controls::FlexGrid &grid)
{
    return grid.Rows() < 2 || grid.TextMatrix(1, DeptColumn).trimmed().isEmpty();
}

// True when the admission has moved to another room; its new room has been told. A failed read is
// told in the common error box and does not stop the save.
bool Check_RoomTransfer(const OrderSaveScreen &screen)
{
    const core::ChartContext &a = screen.admission;
    try {
        // A returned row means the admission is now in another room than the chart shows; no row
        // means it has not moved.
        if (const auto moved = roomTransfer(core::connection(), a.IdNum, a.HospNum, a.Room)) {
            ui::showMessage(screen.parent, QStringLiteral("Patient is transfered to room ") + moved->RoomID
                                               + QStringLiteral("  -") + moved->StationID,
                            ProgramTitle, ui::Icon::NoIcon);
            return true;
        }
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, screen.parent);
    }
    return false;
}

// The checks before anything is asked; false (after its message) stops the save.
bool passesChecks(OrderSaveScreen &screen)
{
    const core::ChartContext &a = screen.admission;
    const core::Session &s = core::session();
    const bool outpatient = core::IsOutpatientId(a.IdNum.trimmed());
    // Has to come before IsAccountClosed, which is asked about the same search object. labFormOf
    // later takes the inpatient's accommodation and account number from it too.
    core::OpenChartRecord(screen.search, a.IdNum, a.HospNum, a.InOut != u"I");
    if (core::IsAccountClosed(screen.search, a.InOut != u"I"))
        return false;
    if (s.NursingSettings.NoRequestingAfterFinalNotice && core::HasDischargeNotice(a.IdNum)) {
        say(screen.parent, core::FinalDischargeMessage(a.PatientName), ui::Icon::Critical);
        return false;
    }
    // Outpatients, told by the form of their admission number, may order without an admitting
    // diagnosis.
    if (!outpatient && !core::HasAdmittingDiagnosis(a.ADMDiagnosis)) {
        say(screen.parent, QStringLiteral("Please provide patient's admitting diagnosis first before sending any requests."),
            ui::Icon::Critical);
        return false;
    }
    if (basketIsEmpty(screen.basket)) {
        say(screen.parent, QStringLiteral("No data to save."), ui::Icon::Information);
        return false;
    }
    // An exam without a price, or priced below zero, would be sent as free or as a credit.
    for (int row = 1; row < screen.basket.Rows(); ++row) {
        const OrderLine line = OrderLine::readFrom(screen.basket, row);
        if (line.Dept.trimmed().isEmpty())
            continue;
        // Only a refusal of the values is turned into advice to remove the line. Any other
        // exception leaves passesChecks and ends in the attempt of SaveOrders, which stops the
        // save as well.
        try {
            core::CheckedLineValues(line.Qty, line.Amount, core::LineName(line.Description, line.Code));
        } catch (const db::DbError &refused) {
            say(screen.parent, refused.message() + QStringLiteral(" Please remove it from the orders list."),
                ui::Icon::Information);
            return false;
        }
    }
    // Comes last, so that the credit limit is weighed only for a basket whose quantities and
    // prices have passed.
    return core::CreditLimitAllowsSave(a.IdNum, screen.basket, 2);
}

// Copies session, chart and basket into one value, so that Send_Requests needs neither widgets nor
// session. It runs after the dialogs, and so takes the requesting doctor and the validated user as
// they stand then.
OrderSend sendOf(const OrderSaveScreen &screen)
{
    const core::Session &s = core::session();
    const core::ChartContext &a = screen.admission;
    OrderSend send;
    send.HospNum = a.HospNum;
    send.IdNum = a.IdNum;
    send.InOut = a.InOut;
    send.StationCode = s.StationCode;
    send.SignedInUserID = s.CurrentUser.EmployeeCode;
    send.ValidatedUserID = s.ValidatedUserID;
    send.RequestingDoctorCode = s.RequestingDoctorCode;
    send.RequestingDoctorName = s.RequestingDoctorName;
    send.TransplantID = s.CurrentPatient.TransplantID;
    send.DialysisID = s.CurrentPatient.DialysisID;
    send.SupervisorID = s.SupervisorID;
    send.ValidationRemarks = s.ValidationRemarks;
    send.Zova = s.HospitalInfo.ClientCode.trimmed() == core::ClientCodes::ZOVA;
    send.DontPrintToInclude = s.SystemSettings.DontPrintToInclude();
    // Filled by position: laboratory, X-ray, ultrasound, CT, heart station, as DirectCharging
    // declares them. All five are bool, so a swapped pair would still compile and charge the wrong
    // department.
    send.Charging = {s.HospitalInfo.IsLBDirectCharging, s.HospitalInfo.IsXRDirectCharging, s.HospitalInfo.IsUSDirectCharging,
                     s.HospitalInfo.IsCTDirectCharging, s.HospitalInfo.IsHSDirectCharging};
    for (int row = 1; row < screen.basket.Rows(); ++row)
        send.Lines.append(OrderLine::readFrom(screen.basket, row));
    return send;
}

// The form's header as the chart shows the admission; the accommodation is the admission's room's.
LabFormSave labFormOf(const OrderSaveScreen &screen, const OrderSend &send, const SentRequests &sent)
{
    core::Session &s = core::session();
    const core::ChartContext &a = screen.admission;
    core::PatientContext &patient = s.CurrentPatient;
    // `patient` refers to the session's own patient, so the two texts resolved here stay in the
    // session after the form is shown.
    patient.TransplantText = core::transplantName(send.TransplantID.trimmed(), patient.TransplantText);
    patient.DialysisText = core::dialysisName(send.DialysisID.trimmed(), patient.DialysisText);
    LabFormSave form;
    LabFormHeader &h = form.Header;
    h.Address = s.HospitalInfo.Address1;
    h.PhoneNum = s.HospitalInfo.PhoneNum;
    h.HospNum = a.HospNum;
    h.IdNum = a.IdNum;
    h.PatientName = a.PatientName;
    h.Age = a.Age;
    h.Sex = a.Sex;
    h.Room = a.Room;
    h.Inpatient = a.InOut == u"I";
    // The chart's admission by its number, not the patient list's, which may have moved on since: as the
    // checks before the save read it, unless the search has been given another since.
    form.AccountNumber = patient.IdNum.trimmed() == a.IdNum.trimmed() ? patient.AccountNumber : QString();
    // An outpatient keeps the account number chosen above, which is empty when the session's
    // patient is another admission. An inpatient's is replaced by the one from the opened chart
    // record.
    if (h.Inpatient) {
        if (screen.search.Admission().IDNumber.trimmed() != a.IdNum.trimmed())
            core::OpenChartRecord(screen.search, a.IdNum, a.HospNum, false);
        h.Accommodation = screen.search.Admission().Room.Accomodation.Description;
        form.AccountNumber = screen.search.Admission().Account.AccountNumber;
    }
    // Empty unless laboratory direct charging ran and found a reference; Save_LabRequestForm then
    // asks labStatRequests with an empty reference.
    h.ReferenceNum = sent.LabReferenceNum;
    h.TransplantText = patient.TransplantText;
    h.DialysisText = patient.DialysisText;
    h.RequestingDoctorName = send.RequestingDoctorName;
    h.UserID = send.ValidatedUserID;
    form.RequestingDoctorCode = send.RequestingDoctorCode;
    form.ServerDate = sent.ServerDate;
    form.StampPrintGroup = s.SystemSettings.ShowReprintLab();
    return form;
}

// Sends the lines; true once they stand.
bool sendLines(OrderSaveScreen &screen)
{
    core::Session &s = core::session();
    // A reference left from an earlier save is never another patient's form's.
    s.LastLabRequestNum.clear();
    s.LastLabReferenceNum.clear();
    // Taken once and used for both the sending and the form, so the two cannot differ even if the
    // session changes in between.
    const OrderSend send = sendOf(screen);
    SentRequests sent;
    try {
        // An exception means that nothing of the save stands, whether a right was refused or a
        // step failed. A commit that went unanswered does not throw; it is reported through
        // `sent.Commit`.
        sent = Send_Requests(core::connection(), send);
    } catch (const std::exception &e) {
        ui::showMessage(screen.parent, QStringLiteral("Error While Saving Request  ") + errorDescription(e), ProgramTitle,
                        ui::Icon::NoIcon);
        return false;
    }
    // Only Committed leaves the switch. The other two outcomes return false, which keeps the
    // basket: after RolledBack the user can send it again at once, after Unknown only once the
    // pending requests have been looked through.
    switch (sent.Commit.outcome) {
    case db::CommitOutcome::RolledBack:
        say(screen.parent, Unanswered + QStringLiteral(" Once it answered again, the requests were found not sent. Please "
                                                       "send them again."),
            ui::Icon::Warning);
        return false;
    case db::CommitOutcome::Unknown:
        say(screen.parent, Unanswered + QStringLiteral(" It cannot be found out whether they were sent. Before you send "
                                                       "them again, look for them in the pending requests of the tab "
                                                       "\"Nurses Activity Request\"."),
            ui::Icon::Critical);
        return false;
    case db::CommitOutcome::Committed:
        if (sent.Commit.lookedUp)
            say(screen.parent, Unanswered + QStringLiteral(" Once it answered again, the requests were found sent."),
                ui::Icon::Information);
        break;
    }
    // Reached only when the requests stand. After a failed sending the two references therefore
    // stay cleared and the session keeps its earlier server date.
    s.ServerDate = sent.ServerDate;
    s.LastLabRequestNum = sent.LabRequestNum;
    s.LastLabReferenceNum = sent.LabReferenceNum;
    // The requests are already committed, so trouble with the form must not turn the result into
    // false; the basket would stay and could be sent twice. This attempt also covers labFormOf,
    // which may read the chart again and runs before the attempt inside Save_LabRequestForm
    // begins.
    if (sent.LabRecorded)
        ui::attempt(screen.parent, [&] { Save_LabRequestForm(screen.parent, core::connection(), labFormOf(screen, send, sent)); });
    return true;
}

} // namespace

void SaveOrders(OrderSaveScreen &screen)
{
    bool stop = true;
    // The repeated-read scope ends with this lambda, so the room check and the sending below read
    // outside it.
    const bool checked = ui::attempt(screen.parent, [&] {
        // The checks read the chart's record once, however many of them ask for it.
        db::RepeatedReads reads(core::connection());
        stop = !passesChecks(screen);
    });
    if (!checked || stop)
        return;
    // Setting the tab up again empties the basket, so after a transfer nothing is sent and the
    // orders have to be entered anew.
    if (Check_RoomTransfer(screen)) {
        screen.setUpAgain();
        return;
    }
    {
        core::frmRequestingDoctor doctor(screen.parent);
        ui::execModal(doctor);
    }
    // Declining ends the save here with nothing written and the basket untouched.
    if (!core::askTransactionUser(screen.parent,
                                  QStringLiteral("Entered request(s) were not saved! \r\n")
                                      + QStringLiteral("Do you want to save and send the request(s)?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;

    // Keeps a second press from starting another save of the same basket while this one is being
    // sent.
    screen.cmdSave->setEnabled(false);
    const bool sent = sendLines(screen);
    // Runs after a failed sending too: when the outcome is unknown, the user has just been told to
    // look for the requests in these lists.
    screen.reloadRequests();
    // The lines stay picked until they stand, so a failed sending loses none.
    if (sent)
        screen.setUpAgain();
    screen.cmdSave->setEnabled(true);
}

} // namespace orders
