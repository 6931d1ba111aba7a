#include "frmPHEntry.h"

#include "ChargeEntryGrid.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "KeyFilter.h"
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

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ward_requests {

namespace {

enum Button { Save = 0, Close = 1, Delete = 2 };

const QString Notification = QStringLiteral("Notification");

constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

frmPHEntry::frmPHEntry(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmPHEntry::~frmPHEntry() = default;

void frmPHEntry::createControls()
{
    setObjectName(QStringLiteral("frmPHEntry"));
    setWindowTitle(QStringLiteral("Pharmacy Request Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    mshflexEntry = new controls::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->editor();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    Label1 = new QLabel(
        QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests "
                       "(Nursing Activity) and Pharmacy department will be notified. Once processed, requests will be "
                       "transferred to list of processed requests."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    const char *captions[] = {"&Save", "&Close", "&Delete"};
    for (int i = 0; i < int(cmdMedOption.size()); ++i) {
        cmdMedOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption%1").arg(i));
        cmdMedOption[i]->setAutoDefault(false);
    }

    // The request grid has no departments: its Code column is the screen's own entry.
    auto *departments = new QTreeWidget(this);
    departments->hide();
    m_entry = new charges::ChargeEntryGrid(*mshflexEntry, *lblMessage, *departments,
                                           std::make_unique<PharmacyRequestGridPolicy>(), this);
}

void frmPHEntry::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(lblMessage);
    outer->addWidget(mshflexEntry, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    for (QPushButton *button : cmdMedOption)
        bottom->addWidget(button);
    outer->addLayout(bottom);
    setFixedSize(px(11685), px(6810));
}

void frmPHEntry::connectSignals()
{
    for (int i = 0; i < int(cmdMedOption.size()); ++i)
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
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
    cmdMedOption[Save]->setText(m_printForm ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
    m_firstPackagePatient =
        core::session().SystemSettings.CheckZPDFirstPackage() && core::CheckZFirstPackage(m_context.hospNum());
}

bool frmPHEntry::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = ui::keyPressWithin(*this, watched, event);
    if (!key)
        return QDialog::eventFilter(watched, event);
    if (ui::isApostrophe(*key))
        return true;
    if (key->key() == Qt::Key_F3) {
        cmdMedOption_Click(Delete);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPHEntry::cmdMedOption_Click(int index)
{
    switch (index) {
    case Save: cmdSave_Click(); break;
    case Close: done(QDialog::Rejected); break;
    case Delete: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    default: break;
    }
}

void frmPHEntry::cmdDelete_Click()
{
    const int row = mshflexEntry->Row();
    if (row < 1)
        return;
    if (!m_entry->HasLineEntries(row)) {
        ui::showMessage(this, QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                        ui::Icon::Information);
        return;
    }
    const auto answer = ui::showMessage(this, QStringLiteral("Are you sure to delete the request?"),
                                        QStringLiteral("Confirmation"), ui::Icon::Question,
                                        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        m_entry->DeleteEntryLine(row);
    else
        m_entry->RenumberLines();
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
                completeLines(*m_entry)};
        const SentWardRequests sent = SendWardRequests(core::connection(), save);
        s.ServerDate = sent.RequestDate;
        if (!ReportCommitOutcome(this, sent.Commit, *cmdMedOption[Save]))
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
