#include "frmCSREntry.h"

#include "CentralSupplyItemEntry.h"
#include "CentralSupplyRequestGridPolicy.h"
#include "ChargeEntryGrid.h"
#include "ErrorDescription.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "WardRequestForm.h"
#include "WardRequestGate.h"
#include "WardRequestSave.h"
#include "clsPatientSearch.h"
#include "frmRequestingDoctor.h"

#include <QApplication>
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
const QString CentralSupply = QStringLiteral("CS");

constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

frmCSREntry::frmCSREntry(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
}

frmCSREntry::~frmCSREntry() = default;

void frmCSREntry::createControls()
{
    setObjectName(QStringLiteral("frmCSREntry"));
    setWindowTitle(QStringLiteral("Central Supply Request Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    mshflexEntry = new controls::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->editor();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    Label1 = new QLabel(
        QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests "
                       "(Nursing Activity) and Central Supplies department will be notified. Once processed, requests "
                       "will be transferred to list of processed requests."),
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
                                           std::make_unique<CentralSupplyRequestGridPolicy>(), this);
}

void frmCSREntry::buildLayout()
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

void frmCSREntry::connectSignals()
{
    for (int i = 0; i < int(cmdMedOption.size()); ++i)
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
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
    cmdMedOption[Save]->setText(m_printForm ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));
    LastCompanyPrice = 0;
    const CentralSupplyRequestGridPolicy policy;
    InitRequestGrid(*m_entry, policy, *lblMessage);
}

bool frmCSREntry::eventFilter(QObject *watched, QEvent *event)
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

void frmCSREntry::cmdMedOption_Click(int index)
{
    core::Session &s = core::session();
    s.RequestingDoctorCode.clear();
    s.RequestingDoctorName.clear();
    bool saved = false;
    try {
        switch (index) {
        case Save: saved = cmdSave_Click(); break;
        case Close: done(QDialog::Rejected); return;
        case Delete: cmdDelete_Click(); return;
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
                               s.SupervisorID, s.ValidationRemarks, completeLines(*m_entry)};
    const SentWardRequests sent = SendWardRequests(core::connection(), save);
    s.ServerDate = sent.RequestDate;
    return ReportCommitOutcome(this, sent.Commit, *cmdMedOption[Save]);
}

} // namespace ward_requests
