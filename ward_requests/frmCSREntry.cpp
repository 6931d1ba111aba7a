/*
 * Collects supply requests for one admission and sends them as a single save under revenue "CS".
 * Save passes through the ward gate, the line checks, the doctor dialog and the transaction-user
 * prompt before SendWardRequests runs. Doctor and validated user travel through the shared
 * session, so the save is assembled only after both dialogs. cmdSave_Click answers whether the
 * requests stand, and cmdMedOption_Click then prints and closes or leaves the screen open.
 */
#include "frmCSREntry.h"

#include "CentralSupplyItemEntry.h"
#include "CentralSupplyRequestGridPolicy.h"
#include "ChargeEntryGrid.h"
#include "ErrorDescription.h"
#include "FlexGrid.h"
#include "MessageBox.h"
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
const QString CentralSupply = QStringLiteral("CS");

} // namespace

frmCSREntry::frmCSREntry(QWidget *parent)
    : RequestEntryDialog(parent, QStringLiteral("frmCSREntry"), QStringLiteral("Central Supply Request Entry"),
                         QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of "
                                        "pending requests (Nursing Activity) and Central Supplies department will be notified. "
                                        "Once processed, requests will be transferred to list of processed requests."),
                         std::make_unique<CentralSupplyRequestGridPolicy>())
{
    m_itemEntry = new CentralSupplyItemEntry(*this);
}

frmCSREntry::~frmCSREntry() = default;

void frmCSREntry::Form_Load()
{
    // The caption follows the setting as it stood before this load reads the configuration again.
    takePrintSetting();
    LastCompanyPrice = 0;
    // This policy ends with the load, so InitRequestGrid must not hold on to it; the lasting
    // instance is the one given to the base class.
    const CentralSupplyRequestGridPolicy policy;
    InitRequestGrid(*m_ui.entry, policy, *m_ui.lblMessage);
}

void frmCSREntry::cmdMedOption_Click(int index)
{
    core::Session &s = core::session();
    // Cleared at each button click, so a save sends the doctor chosen in its own dialog and not
    // one left in the session by an earlier request.
    s.RequestingDoctorCode.clear();
    s.RequestingDoctorName.clear();
    bool saved = false;
    try {
        switch (index) {
        case SaveButton: saved = cmdSave_Click(); break;
        case CloseButton: done(QDialog::Rejected); return;
        case DeleteButton: cmdDelete_Click(); return;
        default: return;
        }
    } catch (const std::exception &e) {
        // Shown once the save's transaction is rolled back, so the box never holds it open; the lines stay.
        ui::showMessage(this, QStringLiteral("Error while saving requested supplies.  ") + errorDescription(e),
                        QStringLiteral("Warning"), ui::Icon::Critical);
        return;
    }
    // False covers a refusal, a declined prompt and a commit not known to stand; in each case the
    // screen stays open with its lines.
    if (!saved)
        return;
    if (m_printForm)
        PrintRequestForm(this, m_context, CentralSupply, QStringLiteral("CSSR REQUEST FORM"));
    done(QDialog::Accepted);
}

bool frmCSREntry::refusesSave()
{
    if (IsWardRequestRefused(this, m_context, CentralSupply, m_ownSearch))
        return true;
    const QString nothingToSend = QStringLiteral("Please enter supplies to request.");
    if (refusesLines(nothingToSend, false))
        return true;
    // A save without one complete line would send nothing and still print and close.
    if (completeLines(*m_ui.entry).isEmpty()) {
        // For example, a grid whose one line has a Code but no Quantity yields no complete line,
        // so the save ends here even if refusesLines let it through.
        ui::showMessage(this, nothingToSend, Notification, ui::Icon::Information);
        return true;
    }
    return false;
}

bool frmCSREntry::cmdSave_Click()
{
    core::Session &s = core::session();
    if (refusesSave())
        return false;
    // The dialog's result is not tested: the save goes on with the doctor fields as the session
    // holds them, possibly empty.
    core::frmRequestingDoctor doctor(this);
    ui::execModal(doctor);
    if (!core::askTransactionUser(this,
                                  QStringLiteral("You entered invalid user information. Entered request(s) will not be "
                                                 "saved! \r\nDo you want to save the request(s)?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return false;
    // The fields are filled by position, in the order WardRequestSave declares them. Nearly all
    // are strings, so two swapped values would still compile and be sent under the wrong names.
    const WardRequestSave save{m_context.hospNum(), m_context.idNum(), m_context.InOut, CentralSupply,
                               s.RequestingDoctorCode, s.RequestingDoctorName, s.ValidatedUserID, s.StationCode,
                               s.SupervisorID, s.ValidationRemarks, completeLines(*m_ui.entry), s.CurrentUser.EmployeeCode};
    const SentWardRequests sent = SendWardRequests(core::connection(), save);
    // Stored before the outcome is examined, so a fresh ServerDate does not prove that the
    // requests stand.
    s.ServerDate = sent.RequestDate;
    return ReportCommitOutcome(this, sent.Commit, *m_ui.cmdMedOption[SaveButton]);
}

} // namespace ward_requests
