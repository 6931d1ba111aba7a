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

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ward_requests {

namespace {

const QString Notification = QStringLiteral("Notification");

} // namespace

frmPHEntry::frmPHEntry(QWidget *parent) : QDialog(parent)
{
    createControls();
    connectSignals();
    loadLookups();
}

frmPHEntry::~frmPHEntry() = default;

void frmPHEntry::createControls()
{
    setObjectName(QStringLiteral("frmPHEntry"));
    setWindowTitle(QStringLiteral("Pharmacy Request Entry"));
    const RequestEntryControls c = BuildRequestEntryScreen(
        *this,
        QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests "
                       "(Nursing Activity) and Pharmacy department will be notified. Once processed, requests will be "
                       "transferred to list of processed requests."),
        std::make_unique<PharmacyRequestGridPolicy>(), [this](int index) { cmdMedOption_Click(index); });
    mshflexEntry = c.mshflexEntry;
    txtEntry = c.txtEntry;
    lblMessage = c.lblMessage;
    Label1 = c.Label1;
    cmdMedOption = c.cmdMedOption;
    m_entry = c.entry;
}

void frmPHEntry::connectSignals()
{
    m_itemEntry = new PharmacyItemEntry(*this);
    // Key preview: the screen sees every key of its controls first.
    qApp->installEventFilter(this);
}

void frmPHEntry::loadLookups()
{
}

void frmPHEntry::openFor(const WardRequestContext &context)
{
    m_context = context;
    Form_Load();
}

void frmPHEntry::Form_Load()
{
    const PharmacyRequestGridPolicy policy;
    InitRequestGrid(*m_entry, policy, *lblMessage);
    // Read after the configuration, so the caption says what the save will do.
    m_printForm = core::session().NursingSettings.PrintPHCSRequest;
    cmdMedOption[SaveButton]->setText(m_printForm ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
    m_firstPackagePatient =
        core::session().SystemSettings.CheckZPDFirstPackage() && core::CheckZFirstPackage(m_context.hospNum());
}

bool frmPHEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (RequestEntryKey(*this, watched, event, [this] { cmdMedOption_Click(DeleteButton); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmPHEntry::cmdMedOption_Click(int index)
{
    switch (index) {
    case SaveButton: cmdSave_Click(); break;
    case CloseButton: done(QDialog::Rejected); break;
    case DeleteButton: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    default: break;
    }
}

void frmPHEntry::cmdDelete_Click()
{
    DeleteRequestLine(this, *m_entry);
}

bool frmPHEntry::refusesSave()
{
    if (IsWardRequestRefused(this, m_context, QStringLiteral("PH"), m_ownSearch))
        return true;
    const controls::FlexGrid &grid = *mshflexEntry;
    if (grid.TextMatrix(1, ItemDescriptionColumn).isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter medicines to request."), Notification, ui::Icon::Information);
        return true;
    }
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString item = grid.TextMatrix(row, ItemDescriptionColumn);
        if (grid.TextMatrix(row, DosageColumn).trimmed().isEmpty() && !item.trimmed().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please provide dosage for ") + item + u'.', Notification,
                            ui::Icon::Information);
            return true;
        }
        if (!item.isEmpty() && grid.TextMatrix(row, RequestQuantityColumn).isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please enter quantity to request for ") + item + u'.', Notification,
                            ui::Icon::Information);
            txtEntry->clear();
            mshflexEntry->closeEditor();
            return true;
        }
    }
    return false;
}

void frmPHEntry::cmdSave_Click()
{
    core::Session &s = core::session();
    WardRequestSave save;
    try {
        if (refusesSave())
            return;
        core::frmRequestingDoctor doctor(this);
        ui::execModal(doctor);
        if (!core::askTransactionUser(this,
                                      QStringLiteral("Entered request(s) will not be saved! \r\n"
                                                     "Do you want to save and send the request(s)?"),
                                      QStringLiteral("Confirmation"), ui::Icon::Information))
            return;
        save = {m_context.hospNum(), m_context.idNum(), m_context.InOut, QStringLiteral("PH"), s.RequestingDoctorCode,
                s.RequestingDoctorName, s.ValidatedUserID, s.StationCode, s.SupervisorID, s.ValidationRemarks,
                completeLines(*m_entry), s.CurrentUser.EmployeeCode};
        const SentWardRequests sent = SendWardRequests(core::connection(), save);
        s.ServerDate = sent.RequestDate;
        if (!ReportCommitOutcome(this, sent.Commit, *cmdMedOption[SaveButton]))
            return;
    } catch (const std::exception &e) {
        // Shown once the save's transaction is rolled back, so the box never holds it open; the lines stay.
        ui::showMessage(this, QStringLiteral("Error While Saving Pharmacy Requests  ") + errorDescription(e), Notification,
                        ui::Icon::Information);
        return;
    }
    if (m_printForm)
        PrintRequestForm();
    done(QDialog::Accepted);
}

void frmPHEntry::PrintRequestForm()
{
    ward_requests::PrintRequestForm(this, m_context, QStringLiteral("PH"), QStringLiteral("PHARMACY REQUEST FORM"));
}

} // namespace ward_requests
