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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ward_requests {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString CentralSupply = QStringLiteral("CS");

} // namespace

frmCSREntry::frmCSREntry(QWidget *parent) : QDialog(parent)
{
    createControls();
    connectSignals();
}

frmCSREntry::~frmCSREntry() = default;

void frmCSREntry::createControls()
{
    setObjectName(QStringLiteral("frmCSREntry"));
    setWindowTitle(QStringLiteral("Central Supply Request Entry"));
    const RequestEntryControls c = BuildRequestEntryScreen(
        *this,
        QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests "
                       "(Nursing Activity) and Central Supplies department will be notified. Once processed, requests "
                       "will be transferred to list of processed requests."),
        std::make_unique<CentralSupplyRequestGridPolicy>(), [this](int index) { cmdMedOption_Click(index); });
    mshflexEntry = c.mshflexEntry;
    txtEntry = c.txtEntry;
    lblMessage = c.lblMessage;
    Label1 = c.Label1;
    cmdMedOption = c.cmdMedOption;
    m_entry = c.entry;
}

void frmCSREntry::connectSignals()
{
    m_itemEntry = new CentralSupplyItemEntry(*this);
    // Key preview: the screen sees every key of its controls first.
    qApp->installEventFilter(this);
}

void frmCSREntry::openFor(const WardRequestContext &context)
{
    m_context = context;
    Form_Load();
}

void frmCSREntry::Form_Load()
{
    // The caption follows the setting as it stood before this load reads the configuration again.
    m_printForm = core::session().NursingSettings.PrintPHCSRequest;
    cmdMedOption[SaveButton]->setText(m_printForm ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
    LastCompanyPrice = 0;
    const CentralSupplyRequestGridPolicy policy;
    InitRequestGrid(*m_entry, policy, *lblMessage);
}

bool frmCSREntry::eventFilter(QObject *watched, QEvent *event)
{
    if (RequestEntryKey(*this, watched, event, [this] { cmdMedOption_Click(DeleteButton); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmCSREntry::cmdMedOption_Click(int index)
{
    core::Session &s = core::session();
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
    if (!saved)
        return;
    if (m_printForm)
        PrintRequestForm(this, m_context, CentralSupply, QStringLiteral("CSSR REQUEST FORM"));
    done(QDialog::Accepted);
}

void frmCSREntry::cmdDelete_Click()
{
    DeleteRequestLine(this, *m_entry);
}

bool frmCSREntry::refusesSave()
{
    if (IsWardRequestRefused(this, m_context, CentralSupply, m_ownSearch))
        return true;
    const controls::FlexGrid &grid = *mshflexEntry;
    const auto nothingToSend = [this] {
        ui::showMessage(this, QStringLiteral("Please enter supplies to request."), Notification, ui::Icon::Information);
        return true;
    };
    if (grid.TextMatrix(1, ItemDescriptionColumn).isEmpty())
        return nothingToSend();
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString item = grid.TextMatrix(row, ItemDescriptionColumn);
        if (!item.isEmpty() && grid.TextMatrix(row, RequestQuantityColumn).isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please enter quantity to request for ") + item + u'.', Notification,
                            ui::Icon::Information);
            txtEntry->clear();
            mshflexEntry->closeEditor();
            return true;
        }
    }
    // A save without one complete line would send nothing and still print and close.
    if (completeLines(*m_entry).isEmpty())
        return nothingToSend();
    return false;
}

bool frmCSREntry::cmdSave_Click()
{
    core::Session &s = core::session();
    if (refusesSave())
        return false;
    core::frmRequestingDoctor doctor(this);
    ui::execModal(doctor);
    if (!core::askTransactionUser(this,
                                  QStringLiteral("You entered invalid user information. Entered request(s) will not be "
                                                 "saved! \r\nDo you want to save the request(s)?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return false;
    const WardRequestSave save{m_context.hospNum(), m_context.idNum(), m_context.InOut, CentralSupply,
                               s.RequestingDoctorCode, s.RequestingDoctorName, s.ValidatedUserID, s.StationCode,
                               s.SupervisorID, s.ValidationRemarks, completeLines(*m_entry), s.CurrentUser.EmployeeCode};
    const SentWardRequests sent = SendWardRequests(core::connection(), save);
    s.ServerDate = sent.RequestDate;
    return ReportCommitOutcome(this, sent.Commit, *cmdMedOption[SaveButton]);
}

} // namespace ward_requests
