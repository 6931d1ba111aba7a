#include "frmHBPSCaseRate.h"

#include "AdmissionRecord.h"
#include "CaseRateForm.h"
#include "CaseRateLookups.h"
#include "CaseRateOrderActions.h"
#include "FinalDiagnosisGrid.h"
#include "ProfessionalFeeGrids.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "DischargeNotice.h"
#include "FlexGrid.h"
#include "KeyFilter.h"
#include "OrderFields.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "StationLog.h"
#include "TransactionUserValidation.h"
#include "modGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace case_rate {

using namespace order_form;

namespace {

const QColor RequiredCaption(Qt::red);

void setCaptionColour(QGroupBox *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, colour);
    box->setPalette(p);
}

} // namespace

frmHBPSCaseRate::frmHBPSCaseRate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHBPSCaseRate"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    setModal(true);
    createControls();
    buildLayout();
    connectSignals();
    m_actions = std::make_unique<CaseRateOrderActions>(*this);
}

frmHBPSCaseRate::~frmHBPSCaseRate()
{
    qApp->removeEventFilter(this);
}

void frmHBPSCaseRate::connectSignals()
{
    for (int i = 0; i < 2; ++i)
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdRevoke_Click);
    connect(cmdCommon, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdCommon_Click);
    m_fees = new ProfessionalFeeGrids({this, [this] { return Command1[1]->isEnabled(); }, [this] { return m_firstCaseRatePF; },
                                       [this] { return m_secondCaseRatePF; }},
                                      *mshflxPF, *flxCaseRate1Dr, *flxCaseRate2Dr);
    FinalDiagnosisGrid::Screen diagnosis;
    diagnosis.form = this;
    diagnosis.sendEnabled = [this] { return Command1[1]->isEnabled(); };
    diagnosis.idNum = [this] { return m_idNum; };
    diagnosis.lblCase1 = lblCase1;
    diagnosis.lblHF = lblHF;
    diagnosis.lblPF = lblPF;
    diagnosis.flxCaseRate1Dr = flxCaseRate1Dr;
    diagnosis.flxCaseRate2Dr = flxCaseRate2Dr;
    diagnosis.flxRVS = flxRVS;
    diagnosis.txtOREntry = txtOREntry;
    diagnosis.setFloors = [this](qint32 first, qint32 second) {
        m_firstCaseRatePF = first;
        m_secondCaseRatePF = second;
    };
    diagnosis.hideFeeEntries = [this] {
        for (controls::FlexGrid *g : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr})
            g->closeEditor();
    };
    m_diagnoses = new FinalDiagnosisGrid(diagnosis, *mshflxICD, *cmdICDSearch);
    connect(cmdResetDoctors, &QPushButton::clicked, this, [this] { m_fees->Reset(); });
    connect(tmrServerDateTime, &QTimer::timeout, this, &frmHBPSCaseRate::tmrServerDateTime_Timer);
    connect(Timer1, &QTimer::timeout, this, &frmHBPSCaseRate::Timer1_Timer);
    connect(mshFlexCheckList, &QTableWidget::cellClicked, this, [this](int row, int) { mshFlexCheckList_Click(row); });
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation}) {
        auto bound = [this, d] {
            if (!m_loading)
                guarded([&] { setDateBounds(d); });
        };
        connect(d, &QDateEdit::dateChanged, this, bound);
        connect(d, &QDateEdit::editingFinished, this, bound);
    }
    qApp->installEventFilter(this);
}

template<class Action>
bool frmHBPSCaseRate::guarded(Action &&action)
{
    if (ui::attempt(this, std::forward<Action>(action)))
        return true;
    tmrServerDateTime->stop();
    return false;
}

void frmHBPSCaseRate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    tmrServerDateTime->start();
    Form_Load();
}

void frmHBPSCaseRate::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && tmrServerDateTime->isActive())
        showServerClock(false);
}

void frmHBPSCaseRate::keyPressEvent(QKeyEvent *event)
{
    // Esc would drop the typed order: the form is left by Close, which asks first.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmHBPSCaseRate::Form_Load()
{
    // The opening reads each record once, whichever of its pieces asks for it.
    std::optional<db::RepeatedReads> reads;
    if (db::Connection *c = core::session().connection)
        reads.emplace(*c);
    m_loading = true;
    const core::clsSettings &settings = core::session().SystemSettings;
    StatusBar1[3]->clear();
    StatusBar1[5]->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{dtpOperation, dtpOperTime, txtOperation})
        w->setEnabled(false);
    Command1[0]->setVisible(settings.ShowSaveButton());
    applyModuleSwitches();

    bool found = false;
    const bool read = guarded([&] {
        discharge::loadAdmissionRecord(m_idNum, m_hospNum, m_inOut);
        found = Check_Notice();
        if (found) {
            discharge::refreshAdmissionRecord(m_inOut);
            StatusBar1[3]->setText(discharge::panelDate(discharge::billingDate(m_inOut)));
        } else {
            startNewOrder();
        }
    });
    if (!read) {
        // What the saved order allows is unknown: only closing is offered.
        Command1[0]->setEnabled(false);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
        m_loading = false;
        return;
    }
    dtpOrder->setEnabled(!settings.AutoOrderTime());
    dtpOrderTime->setEnabled(!settings.AutoOrderTime());
    lblAuto->setVisible(!found);
    lblAuto->setEnabled(!found);
    dtpOrderTime->setVisible(found);
    StatusBar1[1]->setText(core::session().CurrentUser.EmployeeCode);
    Timer1->start(1000);

    if (!settings.HideBillingCheckList())
        LoadBillingCheckList();
    else
        fraCheckList->hide();

    if (settings.HideCaseRateOptions()) {
        fraOperationZOVA->show();
        lblWOperation->show();
        for (QWidget *w : std::initializer_list<QWidget *>{lblCase1, flxCaseRate1Dr, txtCase1Dr, lblcase2, flxCaseRate2Dr, txtCase2Dr,
                                                            lblNote, lblLegend[0], lblLegend[1], lblLegend[2], shpLegend,
                                                            lblTotalPHICLegend, Label12[0], Label12[1], lblHF, lblPF, Label5})
            w->hide();
        Label13->setText(QStringLiteral("Doctors"));
        fraICDDiagnosis->setMaximumHeight(3330 / Twips);
        if (settings.ShowDoctorRoles())
            m_fees->LoadDoctorRoles(lblRoles);
    }
    applyDoctorMode();
    m_loading = false;
    // The frames shown and hidden above take their places now, not at the next pass of the event loop.
    layout()->activate();
}

void frmHBPSCaseRate::applyModuleSwitches()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    if (settings.RequireFinalDiagnosis()) {
        setCaptionColour(fraOldDiagnosis, RequiredCaption);
        setCaptionColour(fraICDDiagnosis, RequiredCaption);
    }
    if (settings.RequireProfessionalFees()) {
        setCaptionColour(fraOldPF, RequiredCaption);
        setCaptionColour(fraGridPF, RequiredCaption);
    }
    const bool several = settings.SeveralCaseRateDoctors();
    lblCase1->setText(several ? QStringLiteral("Case Rate 1 Doctors:") : QStringLiteral("Case Rate 1 Doctor:"));
    lblcase2->setText(several ? QStringLiteral("Case Rate 2 Doctors:") : QStringLiteral("Case Rate 2 Doctor:"));
    if (settings.UseFeeGrids()) {
        fraGridPF->show();
        fraNewOR->show();
        fraOldPF->hide();
        lblWOperation->hide();
        m_fees->setAdmission(m_idNum, m_attendingDoctorCode);
        m_fees->layOut();
        for (QLineEdit *box : {txtEntry, txtOREntry, txtCase1Dr, txtCase2Dr})
            box->hide();
        guarded([&] { LoadProfessionalFees(); });
        m_diagnoses->layOutProcedures();
        if (!core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
            m_diagnoses->LoadPostedProcedures();
    }
    if (settings.UseICDGrid()) {
        fraICDDiagnosis->show();
        fraOldDiagnosis->hide();
        // The search buttons are placed by the rows where the layout has put them.
        layout()->activate();
        cmdICDSearch->move(mshflxICD->x() - cmdICDSearch->width() - 1, cmdICDSearch->y());
        m_diagnoses->open();
    }
}

void frmHBPSCaseRate::startNewOrder()
{
    optWithOperation[1]->setChecked(true);
    discharge::refreshAdmissionRecord(m_inOut);
    core::GetServerDate();
    m_clockRead.start();
    const QDateTime now = core::session().ServerDate;
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        d->setMinimumDate(now.date());
    dtpOperation->setMaximumDate(now.date());
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        d->setDate(now.date());
    dtpOrderTime->setTime(now.time());
    dtpOperTime->setTime(now.time());
}

void frmHBPSCaseRate::applyDoctorMode()
{
    const core::clsSettings &settings = core::session().SystemSettings;
    if (!settings.HBPSDoctorAccess())
        return;
    db::Connection &c = *core::session().connection;
    if (IsEmployeeDoctor(c, core::session().ValidatedUserID, this)) {
        m_doctorMode = true;
        // Save takes Send's place at the right of the row.
        Command1[1]->hide();
        cmdRevoke->hide();
        mshflxPF->setEnabled(false);
        txtRemarks->setReadOnly(true);
        fraDcrInfo->setEnabled(false);
        cmdResetDoctors->hide();
        fraICDDiagnosis->setEnabled(true);
    } else {
        fraICDDiagnosis->setEnabled(false);
        m_doctorMode = false;
        if (settings.DisableSendNotice()) {
            Command1[1]->hide();
            cmdRevoke->hide();
        }
    }
}

void frmHBPSCaseRate::setButtons(const QString &status)
{
    const bool tqb = core::ClientCodes::IsClient(core::ClientCodes::TQB);
    if (status == u"P") {
        Command1[0]->setEnabled(tqb);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
    } else if (status == u"F") {
        Command1[0]->setEnabled(tqb);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(true);
    } else if (status == u"R") {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(false);
        cmdRevoke->setEnabled(false);
    } else {
        Command1[0]->setEnabled(true);
        Command1[1]->setEnabled(true);
    }
}

bool frmHBPSCaseRate::Check_Notice()
{
    m_doctorEditWindow = false;
    db::Connection &c = *core::session().connection;
    const std::optional<discharge::DischargeNotice> notice = discharge::loadDischargeNotice(c, m_idNum);
    if (!notice) {
        m_noticeFound = false;
        return false;
    }
    const QString status = notice->RecordStatus.trimmed();
    setButtons(status);
    if (core::session().SystemSettings.HBPSDoctorAccess() && !Command1[1]->isEnabled()) {
        if (IsEmployeeDoctor(c, core::session().ValidatedUserID, this)) {
            m_doctorMode = true;
            core::GetServerDate();
            if (!IsTimeDifferenceOver30(c, discharge::panelDate(notice->OrderedDate), discharge::panelDate(core::session().ServerDate), this)) {
                Command1[0]->setEnabled(true);
                Command1[1]->setEnabled(true);
                m_doctorEditWindow = true;
            }
        } else {
            m_doctorMode = false;
        }
    }
    fill(*notice);
    const bool sent = status == u"P" || status == u"F";
    StatusBar1[5]->setText(sent ? discharge::panelDate(notice->Noticedate) : QString());
    m_noticeStatus = notice->RecordStatus;
    m_noticeFound = true;
    return true;
}

void frmHBPSCaseRate::setOperationFields(bool withOperation)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtOperation, dtpOperation, dtpOperTime})
        w->setEnabled(withOperation);
}

void frmHBPSCaseRate::fill(const discharge::DischargeNotice &n)
{
    const bool loading = m_loading;
    m_loading = true;
    dtpBill->setDate(n.BillUpTo);
    if (!n.hasOperation()) {
        optWithOperation[0]->setChecked(false);
        optWithOperation[1]->setChecked(true);
        setOperationFields(false);
    } else {
        const QString procedures = n.Procedures;
        const bool operated = !procedures.isEmpty() && procedures.toUpper() != u"NONE";
        optWithOperation[operated ? 0 : 1]->setChecked(true);
        setOperationFields(operated);
        setBackground(txtOperation, operated ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        chkNoOperation->setChecked(!operated);
        dtpOperation->setDate(n.OperationDate.date());
        dtpOperTime->setTime(n.OperationDate.time());
        txtOperation->setPlainText(procedures);
    }
    dtpOrder->setDate(n.OrderedDate.date());
    dtpOrderTime->setTime(n.OrderedDate.time());
    txtMedicalFees->setPlainText(n.MedicalFees);
    txtRemarks->setPlainText(n.Remarks);
    txtMedDiagnosis->setPlainText(n.FinalDiagnosis);
    m_loading = loading;
}

void frmHBPSCaseRate::setDateBounds(QDateEdit *picker)
{
    const QDate admitted = discharge::admissionDate(m_inOut).date();
    if (admitted.isValid())
        picker->setMinimumDate(admitted);
    const QDate today = core::session().ServerDate.date();
    if (picker != dtpBill && today.isValid())
        picker->setMaximumDate(today);
}

void frmHBPSCaseRate::optWithOperation_Click(int index)
{
    guarded([&] { setDateBounds(dtpOperation); });
    setOperationFields(index == 0);
    setBackground(txtOperation, index == 0 ? QColor(Qt::white) : LightGrey);
}

void frmHBPSCaseRate::tmrServerDateTime_Timer()
{
    showServerClock(true);
}

void frmHBPSCaseRate::showServerClock(bool fresh)
{
    guarded([&] {
        if (fresh || !m_clockRead.isValid() || m_clockRead.elapsed() >= 1000) {
            core::GetServerDate();
            m_clockRead.start();
        }
        lblServerDateTime->setText(QStringLiteral(" SERVER DATE/TIME: ") + discharge::panelDate(core::session().ServerDate));
    });
}

void frmHBPSCaseRate::Timer1_Timer()
{
    if (m_noticeStatus != u"Y")
        return;
    Timer1->stop();
    ui::showMessage(this, QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), Notification,
                    ui::Icon::Information);
    reject();
}

bool frmHBPSCaseRate::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = ui::keyPressWithin(*this, watched, event);
    if (!key || !isVisible())
        return QDialog::eventFilter(watched, event);
    m_oneDayStayOverride = false;
    if (ui::isApostrophe(*key))
        return true;
    const bool inRemarks = watched == txtRemarks || txtRemarks->isAncestorOf(static_cast<QWidget *>(watched));
    if (inRemarks && !Command1[1]->isEnabled())
        return true;
    if (key->key() == Qt::Key_F2) {
        // Taken here, so that it reaches no control and is handled once.
        if (core::session().SystemSettings.EnforceOneDayStay())
            Form_KeyDown_F2();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHBPSCaseRate::Form_KeyDown_F2()
{
    core::Session &s = core::session();
    const QString userId = core::validateTransactionUser(this);
    const bool allowed = !userId.isEmpty();
    const QString remark = QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ")
        + (allowed ? QStringLiteral("ALLOWED") : QStringLiteral("DENIED"));
    core::WriteStationLog(m_idNum, remark, s.ValidatedUserID, s.StationCode);
    if (!allowed)
        return;
    m_oneDayStayOverride = true;
    const QString warning =
        QStringLiteral("Using this feature will allow you to discharge PhilHealth or non-PhilHealth patients. ") + u'\n'
        + QStringLiteral("PhilHealth requires that patients be confined for at least 24 hours in order to avail PhilHealth benefits.")
        + QStringLiteral("\n\n") + QStringLiteral("Please verify first from the patient if he/she has PhilHealth benefits before discharging.")
        + QStringLiteral("\n\n")
        + QStringLiteral("To proceed, click Yes. You will have to provide again your login information for verification.");
    if (ui::showMessage(this, warning, QStringLiteral("Important Message"), ui::Icon::Warning, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No)
        != QMessageBox::Yes) {
        m_oneDayStayOverride = false;
        return;
    }
    Command1_Click(1);
}

void frmHBPSCaseRate::LoadProfessionalFees()
{
    m_fees->LoadProfessionalFees();
}

qint32 frmHBPSCaseRate::ComputeTotalPF(const controls::FlexGrid &grid)
{
    return ProfessionalFeeGrids::ComputeTotalPF(grid);
}

void frmHBPSCaseRate::flxDx_Click(controls::FlexGrid &grid, QLineEdit &box)
{
    m_fees->flxDx_Click(grid, box);
}

void frmHBPSCaseRate::Command1_Click(int index)
{
    for (controls::FlexGrid *g : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr})
        g->closeEditor();
    if (index == 2) {
        if (ui::showMessage(this, QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"),
                            ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            reject();
        return;
    }
    if (index == 0)
        m_actions->saveOrder();
    else
        m_actions->sendOrder();
}

void frmHBPSCaseRate::cmdRevoke_Click()
{
    m_actions->revokeOrder();
}

void frmHBPSCaseRate::cmdCommon_Click()
{
    ui::attempt(this, [] {
        reports::LoadReport(QStringLiteral("\\Reports\\TopICD10.rpt"), {});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Most Common ICD10's per Sub-specialty"), reports::Output::Viewer,
                            reports::PrintExport::Allowed);
    });
}

} // namespace case_rate
