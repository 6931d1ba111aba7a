#include "ProcessState.h"
#include "frmFinal.h"

#include "AccountClosed.h"

#include "ChartDesign.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "ComponentFactory.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "ICDCodeSearch.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "PatientLookups.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "UserRights.h"
#include "PatientProfileTab.h"
#include "StationReportsList.h"
#include "frmSearch.h"
#include "modGlobals.h"
#include "modMouseWheel.h"
#include "ward_buttons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <optional>
#include <utility>

namespace chart {

using namespace design;

namespace {

// The tab-load flags that opening the chart for a patient sets: every list is read again for the new
// patient at its first view, so none of the last admission's stays in sight.
const char *const openingFlags[] = {"ReloadResultsTab",     "ReloadUltrasoundResults", "ReloadCTResults",
                                    "ReloadLabResults",     "ReloadHeartResults",      "ReloadPTResults",
                                    "ReloadNuclearResults", "ReloadPulmoResults",      "ReloadNeuroResults",
                                    "ReloadWCResults",      "ReloadMRIResults",        "ReloadClinicalSummary"};

// The Precautions button's blink, pale yellow to dark and back (Windows colours are blue-green-red).
const QColor blinkColours[12] = {
    QColor(0xFF, 0xFF, 0xC0), QColor(0xFF, 0xFF, 0x80), QColor(0xFF, 0xFF, 0x00), QColor(0xC0, 0xC0, 0x00),
    QColor(0x80, 0x80, 0x00), QColor(0x40, 0x40, 0x00), QColor(0x40, 0x40, 0x00), QColor(0x80, 0x80, 0x00),
    QColor(0xC0, 0xC0, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x80), QColor(0xFF, 0xFF, 0xC0),
};

} // namespace

frmFinal::frmFinal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmFinal::~frmFinal()
{
    qApp->removeEventFilter(this);
}

QString frmFinal::notAvailableText()
{
    return core::ScreenRegistry::notAvailableText();
}

void frmFinal::setPatientSearch(components::clsPatientSearch *search)
{
    m_patientSearch = search;
}

components::clsPatientSearch &frmFinal::patientSearch()
{
    if (!m_patientSearch)
        m_patientSearch = &core::stationPatientSearch(m_ownPatientSearch);
    return *m_patientSearch;
}

void frmFinal::connectSignals()
{
    connect(Timer1, &QTimer::timeout, this, &frmFinal::Timer1_Timer);
    connect(tmrPrecautions, &QTimer::timeout, this, &frmFinal::tmrPrecautions_Timer);
    connect(tmrBlinkPrecautions, &QTimer::timeout, this, &frmFinal::tmrBlinkPrecautions_Timer);
    connect(tabSSTab1, &QTabWidget::currentChanged, this, &frmFinal::tabSSTab1_Click);
    connect(cmdPrecautions, &QPushButton::clicked, this, &frmFinal::cmdPrecautions_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmFinal::cmdExit_Click);
    for (int i = 0; i < 12; ++i)
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
}

void frmFinal::loadLookups()
{
    // The chart sees every key before its controls do, so the function keys work from any field.
    qApp->installEventFilter(this);
    resetToDesign();
}

void frmFinal::resetToDesign()
{
    Timer1->stop();
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
    m_blinkStep = 0;
    m_pendingPage = -1;
    cmdPrecautions->setPalette(QPalette());
    cmdPrecautions->hide();
    for (int i = 0; i < 12; ++i) {
        cmdNextPatient[i]->setText(QString::fromLatin1(sideButtonCaptions[i]));
        cmdNextPatient[i]->setVisible(i != 4 && i != 8 && i != 10 && i != 11);
        cmdNextPatient[i]->setEnabled(i != 3 && i != 4);
    }
    showHeader(ChartHeader());
    m_loaded = ChartPatient();
    m_gate = DepartmentGate();
    m_reloadFlags.clear();
    pctMeter->hide();
    tabSSTab1->setEnabled(false);
    const QSignalBlocker quiet(tabSSTab1);
    tabSSTab1->setCurrentIndex(0);
}

void frmFinal::openFor(const core::ScreenProperties &properties)
{
    const QString hospNum = properties.value(QStringLiteral("txtPno")).toString();
    const QString idNum = properties.value(QStringLiteral("txtId")).toString();
    const bool anotherPatient = !m_opened || idNum != txtId->text() || hospNum != txtPno->text();
    if (anotherPatient) {
        // Nothing of the patient shown before may stay under the new numbers.
        resetToDesign();
        txtPno->setText(hospNum);
        txtId->setText(idNum);
        m_patientType = properties.value(QStringLiteral("PatientType")).toInt();
    }
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        if (it.key().startsWith(u"Reload"))
            m_reloadFlags.insert(it.key(), it.value().toBool());
    if (anotherPatient) {
        // What an opening before this one read stays with it.
        m_openingReads.reset();
        if (db::Connection *c = core::session().connection)
            m_openingReads = std::make_unique<db::RepeatedReads>(*c);
        Form_Load();
        m_opened = true;
    }
    const int tab = properties.value(QStringLiteral("tabSSTab1")).toInt();
    if (tab != tabSSTab1->currentIndex())
        tabSSTab1->setCurrentIndex(tab);
    ensurePage(tabSSTab1->currentIndex());
}

void frmFinal::Form_Load()
{
    for (core::ChartPage *p : m_pages)
        if (p)
            p->chartOpened();
    if (m_reportsList)
        m_reportsList->loadList();
    Timer1->start();
    for (const char *flag : openingFlags)
        m_reloadFlags.insert(QString::fromLatin1(flag), true);
    const core::clsSettings &settings = core::session().SystemSettings;
    m_caseRateMode = settings.CaseRateMode();
    try {
        const QString id = txtId->text();
        const QString package =
            core::GetPatientPackage(id, core::IsOutpatientId(id.trimmed()) ? QStringLiteral("O") : QStringLiteral("I"))
                .trimmed();
        m_captionBase = package.isEmpty() ? QStringLiteral("Clinical Procedure") : QStringLiteral("Package Type : ") + package;
        setWindowTitle(m_captionBase);
        MouseWheelSetup();
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
    cmdNextPatient[6]->setEnabled(!settings.DisableDcrOrder());
    if (m_caseRateMode)
        cmdNextPatient[6]->setText(QStringLiteral("ICD/RVS"));
    if (core::ClientCodes::IsClient(core::ClientCodes::KELV)) {
        cmdNextPatient[4]->show();
        cmdNextPatient[4]->setEnabled(true);
    }
}

void frmFinal::Form_Activate()
{
    for (core::ChartPage *p : m_pages)
        if (p)
            p->chartActivated();
    if (m_loaded.found && !m_loaded.outpatient)
        cmdNextPatient[3]->setEnabled(core::session().SystemSettings.EnableChangeDiet());
}

void frmFinal::RoomTransferred(const QString &room)
{
    txtRoom->setText(room);
    Timer1->start();
}

void frmFinal::Timer1_Timer()
{
    Timer1->stop();
    const std::unique_ptr<db::RepeatedReads> openingReads = std::move(m_openingReads);
    if (!Load_ChartPatient())
        return;
    const int pending = std::exchange(m_pendingPage, -1);
    if (pending >= 0 && pending == tabSSTab1->currentIndex())
        if (core::ChartPage *p = page(pending))
            p->pageChosen(m_reloadFlags);
    afterLoad();
}

void frmFinal::afterLoad()
{
    if (core::ClientCodes::IsClient(core::ClientCodes::JOLRE))
        tabSSTab1->setCurrentIndex(1);
    if (core::session().NursingSettings.ShowPrecautions) {
        cmdPrecautions->show();
        tmrPrecautions->start();
        tmrPrecautions_Timer();
    }
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
        for (int i : {8, 10, 11})
            cmdNextPatient[i]->show();
}

bool frmFinal::Load_ChartPatient()
{
    std::optional<db::RepeatedReads> reads;
    if (db::Connection *c = core::session().connection)
        reads.emplace(*c);
    const core::PatientContext before = core::session().CurrentPatient;
    tabSSTab1->setEnabled(false);
    try {
        // The current patient is refined only when it is the chart's; another one (the list moved on,
        // or the chart was reopened) gives way to a record of the chart's own patient.
        core::PatientContext base = before;
        if (before.IdNum.trimmed().compare(txtId->text().trimmed(), Qt::CaseInsensitive) != 0) {
            base = core::PatientContext();
            base.HospNum = txtPno->text();
            base.IdNum = txtId->text();
            base.InOut = core::IsOutpatientId(base.IdNum.trimmed()) ? QStringLiteral("O") : QStringLiteral("I");
        }
        ChartPatient loaded = readChartPatient(patientSearch(), txtId->text(), txtPno->text(), base);
        if (!loaded.found) {
            showHeader(ChartHeader());
            m_loaded = ChartPatient();
            ui::showMessage(this, QStringLiteral("No records found."), notification, ui::Icon::Information);
            return false;
        }
        core::session().CurrentPatient = loaded.patient;
        core::ChartCaption caption{m_captionBase, m_captionBase};
        core::LoadPatientSpecialStatus(txtId->text(), caption);
        m_loaded = std::move(loaded);
        // The visit's status comes with its record; the case-rate caption stands over it.
        if (m_loaded.openVisit && !m_caseRateMode)
            cmdNextPatient[6]->setText(QStringLiteral("Result Entry (Discharge Entry)"));
        showHeader(m_loaded.header);
        setWindowTitle(caption.text);
    } catch (const std::exception &e) {
        // A patient is shown whole or not at all.
        core::session().CurrentPatient = before;
        showHeader(ChartHeader());
        m_loaded = ChartPatient();
        core::ShowErrorMessage(e, this);
        return false;
    }

    pctMeter->show();
    lblMeter->setEnabled(true);
    lblMeter->show();
    ProgressBarMeter->setValue(0);
    const core::ChartContext context = chartContext();
    for (core::ChartPage *p : m_pages)
        if (p)
            p->patientLoaded(context, *ProgressBarMeter);
    pctMeter->hide();
    Apply_CashBasisFlags(m_loaded.gate);
    tabSSTab1->setEnabled(true);
    return true;
}

void frmFinal::showHeader(const ChartHeader &h)
{
    const std::pair<QLineEdit *, const QString *> boxes[] = {
        {txtPatient, &h.txtPatient},       {txtSex, &h.txtSex},
        {txtStatus, &h.txtStatus},         {txtDob, &h.txtDob},
        {txtAge, &h.txtAge},               {txtRoom, &h.txtRoom},
        {txtDateAdmitted, &h.txtDateAdmitted}, {txtDateDischarged, &h.txtDateDischarged},
        {txtDiagnosis, &h.txtDiagnosis},   {txtDoctor1, &h.txtDoctor1},
        {txtDoctor2, &h.txtDoctor2},       {txtDoctor3, &h.txtDoctor3},
        {txtAdiet, &h.txtAdiet},           {txtBloodType, &h.txtBloodType},
        {txtHt, &h.txtHt},                 {txtWt, &h.txtWt},
        {txtAdmType, &h.txtAdmType},       {txtPxAccount, &h.txtPxAccount},
    };
    for (const auto &[box, text] : boxes)
        if (box)
            box->setText(*text);
    if (m_profileTab)
        m_profileTab->showAdmission(h.txtChiefComplaints, h.txtADMDiagnosis, h.txtMannerOfAdmission, h.txtImpression);
    lblPhilhealth[1]->setText(h.phicBanner);
}

void frmFinal::Apply_CashBasisFlags(const DepartmentGate &gate)
{
    m_gate = gate;
    cmdNextPatient[1]->setEnabled(gate.pharmacy);
    cmdNextPatient[2]->setEnabled(gate.centralSupply);
    cmdNextPatient[9]->setEnabled(gate.clinicalAssessment);
    if (core::ChartPage *orders = m_pages[0])
        orders->applyOrderGate(gate.orders);
}

core::ChartContext frmFinal::chartContext() const
{
    core::ChartContext c;
    c.IdNum = txtId->text();
    c.HospNum = txtPno->text();
    c.InOut = core::IsOutpatientId(c.IdNum.trimmed()) ? QStringLiteral("O") : QStringLiteral("I");
    c.PatientType = m_patientType;
    c.PatientName = txtPatient->text();
    c.Sex = txtSex->text();
    c.Age = txtAge->text();
    c.Room = txtRoom->text();
    c.DateAdmitted = txtDateAdmitted->text();
    c.AdmittingDoctor = txtDoctor1->text();
    c.AttendingDoctor = txtDoctor2->text();
    c.AttendingDoctorCode = m_loaded.patient.AttendingDoctorCode;
    c.Membership = m_loaded.patient.Membership;
    c.AccountHolder = m_loaded.patient.AccountHolder;
    c.ADMType = m_loaded.patient.ADMType;
    c.RoomClassID = m_loaded.patient.RoomClassID;
    c.CivilStatus = txtStatus->text();
    c.BloodType = txtBloodType->text();
    c.Address = m_loaded.patient.ChartAddress;
    c.ADMDiagnosis = m_loaded.header.txtADMDiagnosis;
    return c;
}

bool frmFinal::isReady() const
{
    return m_loaded.found && tabSSTab1->isEnabled();
}

core::ChartPage *frmFinal::chartPage(int tab)
{
    ensurePage(tab);
    return page(tab);
}

core::ChartPage *frmFinal::page(int tab) const
{
    return tab >= 0 && tab < 8 ? m_pages[tab] : nullptr;
}

bool frmFinal::refusedWithoutRight(const QString &right, const QString &refusal)
{
    if (core::HasRight(right))
        return false;
    ui::showMessage(this, refusal, notification, ui::Icon::Information);
    return true;
}

void frmFinal::tabSSTab1_Click(int tab)
{
    // A tab chosen reads each record once, whichever of its pieces asks for it.
    std::optional<db::RepeatedReads> reads;
    if (db::Connection *c = core::session().connection)
        reads.emplace(*c);
    try {
        if (tab == 2 && refusedWithoutRight(QStringLiteral("10"),
                                            QStringLiteral("Sorry, you don't have access right to View Results."))) {
            tabSSTab1->setCurrentIndex(0);
            return;
        }
        if (tab == 5
            && refusedWithoutRight(QStringLiteral("11"),
                                   QStringLiteral("Sorry, you don't have access right to Update Patient Profile."))) {
            tabSSTab1->setCurrentIndex(0);
            return;
        }
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        tabSSTab1->setCurrentIndex(0);
        return;
    }
    ensurePage(tab);
    // The opener chooses the tab before the patient is loaded: the page waits for the patient, so it
    // never shows the one the chart held before.
    if (Timer1->isActive()) {
        m_pendingPage = tab;
        return;
    }
    if (core::ChartPage *p = page(tab))
        p->pageChosen(m_reloadFlags);
}

bool frmFinal::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

bool frmFinal::eventFilter(QObject *watched, QEvent *event)
{
    QKeyEvent *key = ui::keyPressWithin(*this, watched, event);
    if (!key)
        return QWidget::eventFilter(watched, event);
    if (ui::isApostrophe(*key))
        return true;
    return Form_KeyDown(key->key());
}

bool frmFinal::Form_KeyDown(int key)
{
    try {
        switch (key) {
        case Qt::Key_F5:
            Timer1->start();
            return true;
        case Qt::Key_F6:
            if (patientInPlace() && !refusedWithoutRight(QStringLiteral("1"),
                                     QStringLiteral("Sorry, you don't have access right to request medicines.")))
                WardButtons(*this).Open_PharmacyEntry();
            return true;
        case Qt::Key_F7:
            if (patientInPlace() && !refusedWithoutRight(QStringLiteral("1"),
                                     QStringLiteral("Sorry, you don't have access right to request from Central Supplies.")))
                WardButtons(*this).CSR();
            return true;
        case Qt::Key_F10: {
            components::ICDCodeSearch *icd = core::sharedComponents().IcdSearch.get();
            std::unique_ptr<components::ICDCodeSearch> own;
            if (!icd) {
                own = components::CreateComponentAs<components::ICDCodeSearch>(QStringLiteral("Mornavel.ICDCodeSearch"));
                if (!own) {
                    components::ShowCannotCreate(QStringLiteral("Mornavel.ICDCodeSearch"), this);
                    return true;
                }
                own->setActiveConnection(&core::connection());
                icd = own.get();
            }
            icd->ValidateICDCode();
            return true;
        }
        case Qt::Key_F11:
            if (!patientInPlace() || refusedWithoutRight(QStringLiteral("19"),
                                    QStringLiteral("Sorry, you don't have access right to View Statement Of Account.")))
                return true;
            if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
                StatementOfAccountComponent();
            else
                StatementOfAccount();
            return true;
        default:
            return false;
        }
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return true;
    }
}

void frmFinal::tmrPrecautions_Timer()
{
    if (!core::GetPrecautions(txtId->text()).trimmed().isEmpty()) {
        tmrBlinkPrecautions->start();
        return;
    }
    tmrBlinkPrecautions->stop();
    cmdPrecautions->setPalette(QPalette());
}

void frmFinal::tmrBlinkPrecautions_Timer()
{
    QPalette p = cmdPrecautions->palette();
    p.setColor(QPalette::Button, blinkColours[m_blinkStep]);
    cmdPrecautions->setPalette(p);
    m_blinkStep = (m_blinkStep + 1) % 12;
}

void frmFinal::cmdPrecautions_Click()
{
    core::screens().open(QStringLiteral("frmPrecautions"), this, {{QStringLiteral("IdNum"), txtId->text()}});
    tmrPrecautions_Timer();
}

void frmFinal::cmdNextPatient_Click(int index)
{
    if (patientInPlace())
        WardButtons(*this).cmdNextPatient_Click(index);
}

bool frmFinal::patientInPlace()
{
    if (Timer1->isActive() || !m_loaded.found)
        Timer1_Timer();
    return m_loaded.found;
}

void frmFinal::cmdExit_Click()
{
    if (core::ChartPage *orders = m_pages[0]; orders && orders->hasUnsentOrders()) {
        core::session().MessageConfirmed = false;
        core::screens().open(QStringLiteral("frmMessage"), this);
        if (core::session().MessageConfirmed) {
            tabSSTab1->setCurrentIndex(0);
            orders->sendOrders();
        }
    }
    if (ui::showMessage(this, QStringLiteral("Go back to patient list?"), QStringLiteral("Confirmation"),
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QWidget *mainWindow = window();
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
    if (auto *list = mainWindow ? mainWindow->findChild<shell::frmSearch *>() : nullptr) {
        for (int i = 0; i < 3; ++i)
            if (auto *link = list->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(i)))
                link->setEnabled(false);
        list->grid().setFocus();
    }
}

void frmFinal::closeEvent(QCloseEvent *event)
{
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
    MousewheelUnload();
    QWidget::closeEvent(event);
}

void frmFinal::MouseWheel(int mouseKeys, int rotation, int xpos, int ypos)
{
    controls::MouseWheel(this, mouseKeys, rotation, xpos, ypos);
}

void frmFinal::MouseWheelSetup()
{
    controls::HookMouseWheel(this);
}

void frmFinal::MousewheelUnload()
{
    controls::UnhookMouseWheel(this);
}

} // namespace chart
