#include "frmCashAssessment.h"

#include "CashAssessmentGridPolicy.h"
#include "CashAssessmentList.h"
#include "CashAssessmentPosting.h"
#include "CashItemEntry.h"
#include "ChargeEntryGrid.h"
#include "ChargeScreenFrame.h"
#include "ErrorBox.h"
#include "frmCashCM.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "post_charges_queries.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace assessments {

using charges::ChargeEntryGrid;
using charges::ChargingDepartment;
using charges::PostChargesContext;

namespace {

enum Command { Save = 0, Ignore, Exit, Refresh, Delete };
const char *const commandCaptions[] = {"&Save", "&Ignore", "E&xit", "&Refresh", "&Delete"};
const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

bool yes(QWidget *parent, const QString &question)
{
    return ui::showMessage(parent, question, Confirmation, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace

frmCashAssessment::frmCashAssessment(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Assessment Entry"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmCashAssessment::~frmCashAssessment()
{
    qApp->removeEventFilter(this);
}

void frmCashAssessment::createControls()
{
    fraHeader = new QGroupBox(this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));

    fraDepartments = new QGroupBox(QStringLiteral("Department Codes"), this);
    fraDepartments->setObjectName(QStringLiteral("fraDepartments"));
    lvwDepartments = charges::createDepartmentList(*fraDepartments);

    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();

    fraEntry = new QGroupBox(this);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    mshflexEntry = new controls::FlexGrid(fraEntry);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->editor();
    txtEntry->setObjectName(QStringLiteral("txtEntry"));

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);

    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexList = new controls::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setAlignment(Qt::AlignCenter);
    const char *const optionCaptions[] = {"Reprint", "Revoke"};
    for (int i = 0; i < int(cmdOption.size()); ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(optionCaptions[i]), fraList);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        cmdOption[i]->setEnabled(false);
    }
    cmdCashCM = new QPushButton(QStringLiteral("Cash Credit Memo"), fraList);
    cmdCashCM->setObjectName(QStringLiteral("cmdCashCM"));
    cmdCashCM->setEnabled(false);
    cmdCashCM->hide();

    for (int i = 0; i < int(Command1.size()); ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(commandCaptions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1%1").arg(i));
    }
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setEnabled(false);
    cmdCDF->hide();

    m_entry = new ChargeEntryGrid(*mshflexEntry, *lblMessage, *lvwDepartments, std::make_unique<CashAssessmentGridPolicy>(), this);
}

void frmCashAssessment::buildLayout()
{
    charges::buildChargeHeader(*fraHeader);
    (new QVBoxLayout(fraDepartments))->addWidget(lvwDepartments);
    (new QVBoxLayout(fraEntry))->addWidget(mshflexEntry);
    (new QVBoxLayout(fraMessage))->addWidget(lblMessage);
    auto *list = new QVBoxLayout(fraList);
    list->addWidget(txtMessage);
    list->addWidget(mshflexList);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(Command1[Refresh]);
    listButtons->addWidget(cmdOption[0]);
    listButtons->addWidget(cmdOption[1]);
    listButtons->addWidget(cmdCashCM);
    listButtons->addStretch();
    listButtons->addWidget(Command1[Exit]);
    list->addLayout(listButtons);

    auto *side = new QVBoxLayout;
    for (int index : {Save, Ignore, Delete})
        side->addWidget(Command1[index]);
    side->addWidget(fraMessage);
    side->addWidget(cmdCDF);
    side->addStretch();

    auto *main = new QGridLayout(this);
    main->addWidget(fraHeader, 0, 0, 1, 2);
    main->addWidget(fraEntry, 1, 0);
    main->addLayout(side, 1, 1);
    main->addWidget(fraList, 2, 0, 1, 2);
    main->addWidget(fraDepartments, 0, 2, 3, 1);
    main->addWidget(lblDeptCode, 3, 0);
    main->setRowStretch(1, 3);
    main->setRowStretch(2, 2);
    main->setColumnStretch(0, 1);
}

void frmCashAssessment::connectSignals()
{
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < int(cmdOption.size()); ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    connect(cmdCashCM, &QPushButton::clicked, this, &frmCashAssessment::cmdCashCM_Click);
    connect(mshflexList, &controls::FlexGrid::clicked, this, &frmCashAssessment::mshflexList_Click);
    connect(mshflexList, &controls::FlexGrid::doubleClicked, this, &frmCashAssessment::mshflexList_DblClick);
    installCashItemEntry(*this);
    // Key preview: the screen sees every key of its controls first.
    qApp->installEventFilter(this);
}

void frmCashAssessment::loadLookups()
{
    Form_Load();
}

void frmCashAssessment::Form_Load()
{
    core::Session &s = core::session();
    s.SlipNumberDrawn = false;
    txtEntry->clear();
    s.RequestingDoctorCode.clear();
    s.RequestingDoctorName.clear();
    // Read before the grid is laid out, so that its money columns follow this opening's settings.
    core::LoadHospitalSettings();
    m_entry->InitEntryGrid();
    mshflexList->setEnabled(false);
}

void frmCashAssessment::setSaveEnabled(bool enabled)
{
    Command1[Save]->setEnabled(enabled);
}

bool frmCashAssessment::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = ui::keyPressWithin(*this, watched, event);
    if (!key)
        return QWidget::eventFilter(watched, event);
    if (ui::isApostrophe(*key))
        return true;
    if (key->key() == Qt::Key_F3) {
        ui::attempt(this, [this] { m_entry->RemoveEntryLine(mshflexEntry->Row()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmCashAssessment::openFor(const PostChargesContext &context, const QList<ChargingDepartment> &departments)
{
    const bool otherAdmission = context.IdNum != m_context.IdNum || context.HospNum != m_context.HospNum;
    if (m_opened && otherAdmission && hasEntries()) {
        // The lines typed belong to the admission they were typed for.
        if (!yes(this, QStringLiteral("Entered data will be cleared. Do you want to continue?")))
            return false;
        Form_Load();
    }
    const bool reopened = m_opened;
    m_opened = true;
    m_context = context;
    showContext(context, departments);
    // A screen already active gets no activation from being opened again.
    if (reopened)
        Form_Activate();
    return true;
}

void frmCashAssessment::showContext(const PostChargesContext &context, const QList<ChargingDepartment> &departments)
{
    charges::showChargeContext(*this, *lvwDepartments, context, departments);
    lblDeptCode->setText(context.deptCode.isEmpty() ? core::session().StationCode : context.deptCode);
    setWindowTitle(context.caption.isEmpty() ? QStringLiteral("Cash Assessment Entry") : context.caption);
}

bool frmCashAssessment::hasEntries() const
{
    for (int row = 1; row < mshflexEntry->Rows(); ++row)
        if (m_entry->HasLineEntries(row))
            return true;
    return false;
}

void frmCashAssessment::Command1_Click(int index)
{
    switch (index) {
    case Save:
        // A failure before the save's own handling (a component missing, the server clock unread) ends
        // the save with the error box and leaves Save usable.
        if (!ui::attempt(this, [this] { SaveCashAssessment(*this); }))
            setSaveEnabled(true);
        break;
    case Ignore: cmdIgnore_Click(); break;
    case Exit: cmdExit_Click(); break;
    case Delete: ui::attempt(this, [this] { cmdDelete_Click(); }); break;
    case Refresh: Form_Activate(); break;
    default: core::showNotAvailable(this); break;
    }
}

void frmCashAssessment::Form_Activate()
{
    ui::attempt(this, [this] { LoadAssessmentList(*this); });
}

bool frmCashAssessment::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    // As a child of the main window the screen is activated by its sub-window, which sends no window
    // activation while the main window stays active.
    if (event->type() == QEvent::ParentChange)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmCashAssessment::Form_Activate,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    return QWidget::event(event);
}

void frmCashAssessment::mshflexList_Click()
{
    if (const std::optional<AssessmentListRow> row = assessmentListRow(*mshflexList, mshflexList->Row()))
        SetAssessmentListButtons(*this, *row);
}

void frmCashAssessment::mshflexList_DblClick()
{
    if (const std::optional<AssessmentListRow> row = assessmentListRow(*mshflexList, mshflexList->Row()))
        RevokeCashAssessmentLine(*this, *row);
}

void frmCashAssessment::cmdOption_Click(int index)
{
    const std::optional<AssessmentListRow> row = assessmentListRow(*mshflexList, mshflexList->Row());
    if (!row)
        return;
    if (index == 0)
        ui::attempt(this, [this, &row] { ReprintCashAssessment(*this, *row); });
    else
        RevokeCashAssessmentLine(*this, *row);
}

void frmCashAssessment::cmdCashCM_Click()
{
    const std::optional<AssessmentListRow> row = assessmentListRow(*mshflexList, mshflexList->Row());
    if (!row)
        return;
    frmCashCM memo(this);
    memo.setIdNum(m_context.headerText("txtId"));
    memo.setPatient(m_context.headerText("txtPatient"));
    memo.setORNumber(row->Status);
    if (!ui::attempt(this, [&memo] { memo.LoadCreditMemoItems(); }))
        return;
    ui::execModal(memo);
    Form_Activate();
}

void frmCashAssessment::cmdIgnore_Click()
{
    // From the last line up: a removal moves the lines below it.
    for (int row = mshflexEntry->Rows() - 1; row >= 2; --row)
        m_entry->RemoveEntryLine(row);
    m_entry->RemoveEntryLine(1);
    txtEntry->setFocus();
}

void frmCashAssessment::cmdExit_Click()
{
    if (yes(this, QStringLiteral("Are you sure to leave Cash Assessment?")))
        charges::closeChargeScreen(*this);
}

void frmCashAssessment::cmdDelete_Click()
{
    const int row = mshflexEntry->Row();
    if (row < 1)
        return;
    if (!m_entry->HasLineEntries(row)) {
        ui::showMessage(this, QStringLiteral("Row cannot be deleted because there are no entries yet."), Notification,
                        ui::Icon::Information);
        return;
    }
    if (!yes(this, QStringLiteral("Are you sure to delete this entry?")))
        return;
    m_entry->DeleteEntryLine(row);
}

} // namespace assessments
