/*
 * Collects medicine requests for one admission and sends them under revenue "PH". cmdSave_Click
 * carries the whole path: gate and line checks, doctor dialog, transaction-user prompt, sending,
 * then the optional printed form and the close. Each early return on that path leaves the screen
 * open with its lines. The load also fixes the first-package flag that FirstPackagePatient hands
 * out.
 */
#include "frmPHEntry.h"

#include "ChargeEntryGrid.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "MessageBox.h"
#include "ErrorDescription.h"
#include "PharmacyItemEntry.h"
#include "PharmacyRequestGridPolicy.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "WardRequestForm.h"
#include "WardRequestGate.h"
#include "WardRequestSave.h"
#include "clsPatientSearch.h"
#include "frmRequestingDoctor.h"
#include "RequestEntryScreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ward_requests {

namespace {

const QString Notification = QStringLiteral("Notification");

} // namespace

frmPHEntry::frmPHEntry(QWidget *parent)
    : RequestEntryDialog(parent, QStringLiteral("frmPHEntry"), QStringLiteral("Pharmacy Request Entry"),
                         QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of "
                                        "pending requests (Nursing Activity) and Pharmacy department will be notified. Once "
                                        "processed, requests will be transferred to list of processed requests."),
                         std::make_unique<PharmacyRequestGridPolicy>())
{
    m_itemEntry = new PharmacyItemEntry(*this);
}

frmPHEntry::~frmPHEntry() = default;

void frmPHEntry::Form_Load()
{
    const PharmacyRequestGridPolicy policy;
    InitRequestGrid(*m_ui.entry, policy, *m_ui.lblMessage);
    // Read after the configuration, so the caption says what the save will do.
    takePrintSetting();
    // The setting is tested first: while it is off, && stops there, the hospital number is not
    // checked and the flag is false. The flag is not worked out again when lines change.
    m_firstPackagePatient =
        core::session().SystemSettings.CheckZPDFirstPackage() && core::CheckZFirstPackage(m_context.hospNum());
}

void frmPHEntry::cmdMedOption_Click(int index)
{
    switch (index) {
    case SaveButton: cmdSave_Click(); break;
    case CloseButton: done(QDialog::Rejected); break;
    // Delete has no handler of its own, so ui::attempt deals with what it throws; Save catches
    // inside cmdSave_Click to show its own message.
    case DeleteButton: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    default: break;
    }
}

bool frmPHEntry::refusesSave()
{
    if (IsWardRequestRefused(this, m_context, QStringLiteral("PH"), m_ownSearch))
        return true;
    return refusesLines(QStringLiteral("Please enter medicines to request."), true);
}

void frmPHEntry::cmdSave_Click()
{
    core::Session &s = core::session();
    WardRequestSave save;
    try {
        // The checks sit inside the try as well, so a failure while checking is shown like a
        // failed save and does not leave the click handler.
        if (refusesSave())
            return;
        core::frmRequestingDoctor doctor(this);
        ui::execModal(doctor);
        if (!core::askTransactionUser(this,
                                      QStringLiteral("Entered request(s) will not be saved! \r\n"
                                                     "Do you want to save and send the request(s)?"),
                                      QStringLiteral("Confirmation"), ui::Icon::Information))
            return;
        // Filled by position in the declaration order of WardRequestSave, after the dialogs have
        // put doctor and user in the session. A new field in the middle of the struct would shift
        // the values behind it.
        save = {m_context.hospNum(), m_context.idNum(), m_context.InOut, QStringLiteral("PH"), s.RequestingDoctorCode,
                s.RequestingDoctorName, s.ValidatedUserID, s.StationCode, s.SupervisorID, s.ValidationRemarks,
                completeLines(*m_ui.entry), s.CurrentUser.EmployeeCode};
        const SentWardRequests sent = SendWardRequests(core::connection(), save);
        s.ServerDate = sent.RequestDate;
        if (!ReportCommitOutcome(this, sent.Commit, *m_ui.cmdMedOption[SaveButton]))
            return;
    } catch (const std::exception &e) {
        // Shown once the save's transaction is rolled back, so the box never holds it open; the lines stay.
        ui::showMessage(this, QStringLiteral("Error While Saving Pharmacy Requests  ") + errorDescription(e), Notification,
                        ui::Icon::Information);
        return;
    }
    // Printing stays outside the try: the requests already stand here, so a print failure must not
    // appear as an error while saving.
    if (m_printForm)
        PrintRequestForm();
    done(QDialog::Accepted);
}

void frmPHEntry::PrintRequestForm()
{
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // arguments, and the call would not compile.
    ward_requests::PrintRequestForm(this, m_context, QStringLiteral("PH"), QStringLiteral("PHARMACY REQUEST FORM"));
}

} // namespace ward_requests
