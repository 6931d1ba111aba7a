#include "frmPHEntry.h"

#include "ChargeEntryGrid.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "InventoryChecks.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "PharmacyRequestGridPolicy.h"
#include "ScreenRegistry.h"
#include "Session.h"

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
    // The item entry of the Code column comes with the saving of requests.
    for (int col : m_entry->policy().editorColumns())
        m_entry->setColumnEntry(col, [this](int, const QString &) {
            core::showNotAvailable(this);
            return charges::EntryResult::Stop;
        });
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
    cmdMedOption[Save]->setText(core::session().NursingSettings.PrintPHCSRequest ? QStringLiteral("Save/&Print")
                                                                                 : QStringLiteral("&Save"));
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
    case Save: core::showNotAvailable(this); break;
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

} // namespace ward_requests
