/*
 * Turns the chart's side buttons and request keys into opened screens, once the user's right and
 * the patient's account allow it. A click goes through run(), which picks the case, makes its
 * tests and opens a screen with properties copied from the header boxes and the chart's context.
 * The tests share the patient-search component, so loadChartRecord has to run before its admission
 * or visit is read. The pharmacy and supply entries are also handed to the request menu as
 * actions, and so make their own tests when they run.
 */
#include "ward_buttons.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "ChartContents.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "PatientLookups.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "ScreenRights.h"
#include "UserRights.h"
#include "chart_queries.h"
#include "frmFinal.h"
#include "frmHtWt.h"
#include "frmPostDiet.h"
#include "patient_queries.h"
#include "frmTransaction_UserValidation.h"
#include "ward_queries.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <stdexcept>

namespace chart {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Message = QStringLiteral("Message");

// The header boxes that the charge and assessment screens take over, text for text.
const char *const headerCopy[] = {"txtPatient", "txtDoctor1",        "txtDoctor2", "txtDoctor3", "txtId",  "txtPno",
                                  "txtDateAdmitted", "txtDateDischarged", "txtDob", "txtRoom", "txtAge", "txtSex",
                                  "txtBloodType", "txtStatus", "txtAdiet", "txtDiagnosis"};

// The header boxes that the ward request screens take over, text for text.
const char *const wardRequestHeader[] = {"txtId",      "txtPno",     "txtPatient", "txtAge",          "txtSex",   "txtRoom",
                                         "txtPxAccount", "txtDoctor1", "txtDoctor2", "txtDateAdmitted", "txtStatus"};

QString cleared(const QString &department, const QString &what, const QString &please)
{
    return core::ClearedDepartmentMessage(department, what, please);
}

QString cashBasis(const QString &charges, const QString &advice)
{
    return core::CashBasisMessage(charges, advice);
}

// Each department becomes a pair of texts, RevenueID first and ItemName second; the receiving list
// gets them by position.
QVariantList departmentItems(const QList<Department> &departments)
{
    QVariantList items;
    for (const Department &d : departments)
        items.append(QVariant(QStringList{d.RevenueID, d.ItemName}));
    return items;
}

} // namespace

// The answer comes from the session's ValidatedUserID after the dialog closes, not from the
// dialog's result code. A blank ID counts as not signed.
bool askTransactionUser(QWidget *parent)
{
    core::frmTransaction_UserValidation dialog(parent);
    ui::execModal(dialog);
    return !core::session().ValidatedUserID.trimmed().isEmpty();
}

WardButtons::WardButtons(frmFinal &chart) : m_chart(chart) {}

// The whole click runs inside ui::attempt, so run() and the methods it calls can let a database
// error pass up instead of handling it.
void WardButtons::cmdNextPatient_Click(int index)
{
    ui::attempt(&m_chart, [&] { run(index); });
}

// Finds the box by its object name, so renaming a box in the form breaks the lookup without a
// compile error: the text then simply reads as empty.
QString WardButtons::header(const char *box) const
{
    auto *edit = m_chart.findChild<QLineEdit *>(QString::fromLatin1(box));
    return edit ? edit->text() : QString();
}

void WardButtons::setHeader(const char *box, const QString &text)
{
    if (auto *edit = m_chart.findChild<QLineEdit *>(QString::fromLatin1(box)))
        edit->setText(text);
}

// Only "I" means in-patient; any other value, an empty one included, is treated as an out-patient
// visit.
bool WardButtons::outpatient() const
{
    return m_chart.chartContext().InOut != u"I";
}

void WardButtons::loadChartRecord()
{
    // The chart's own admission, whatever patient the list or another screen left in the component.
    core::OpenChartRecord(m_chart.patientSearch(), header("txtId"), header("txtPno"), outpatient());
}

// Besides answering, this leaves the patient-search component on the chart's own record. CSR and
// Open_PharmacyEntry rely on that when they read the cash-basis flags afterwards.
bool WardButtons::accountClosed()
{
    loadChartRecord();
    return core::IsAccountClosed(m_chart.patientSearch(), outpatient());
}

// With the setting off, the notice is not even looked up. True means the user has already seen the
// message and the caller should just return.
bool WardButtons::refusedByFinalNotice()
{
    if (!core::session().NursingSettings.NoRequestingAfterFinalNotice || !core::HasDischargeNotice(header("txtId")))
        return false;
    ui::showMessage(&m_chart, core::FinalDischargeMessage(header("txtPatient")), Notification, ui::Icon::Critical);
    return true;
}

// The closed-account test stays first because it also loads the record that Open_PharmacyEntry
// reads next. The first test that refuses ends the chain, so one click does not pile up messages.
bool WardButtons::pharmacyRefused()
{
    if (accountClosed())
        return true;
    if (core::IsDepartmentCleared(header("txtId"), QStringLiteral("PH"))) {
        inform(cleared(QStringLiteral("Pharmacy"), QStringLiteral("requests"), {}));
        return true;
    }
    return refusedByFinalNotice();
}

bool WardButtons::refused(const QString &right, const QString &refusal)
{
    return refused(core::ScreenRight{{right}, refusal});
}

// True means refused, with the refusal text already shown, so callers return without a message of
// their own.
bool WardButtons::refused(const core::ScreenRight &right)
{
    if (core::HasRight(right))
        return false;
    inform(right.Refusal);
    return true;
}

void WardButtons::inform(const QString &text, const QString &title)
{
    ui::showMessage(&m_chart, text, title, ui::Icon::Information);
}

void WardButtons::warn(const QString &text, const QString &title)
{
    ui::showMessage(&m_chart, text, title, ui::Icon::Warning);
}

// These values come from the chart's context and are trimmed, unlike the header texts, which are
// passed on exactly as displayed.
core::ScreenProperties WardButtons::admission() const
{
    const core::ChartContext c = m_chart.chartContext();
    return {{QStringLiteral("IdNum"), c.IdNum.trimmed()},
            {QStringLiteral("HospNum"), c.HospNum.trimmed()},
            {QStringLiteral("PName"), c.PatientName.trimmed()},
            {QStringLiteral("InOut"), c.InOut}};
}

// Each box's object name doubles as the property name, so the target screen must know the same
// names. A box absent from the chart is still sent, as an empty text.
core::ScreenProperties WardButtons::wardRequest() const
{
    const core::ChartContext c = m_chart.chartContext();
    core::ScreenProperties p{{QStringLiteral("txtADMDiagnosis"), c.ADMDiagnosis},
                             {QStringLiteral("InOut"), c.InOut},
                             {QStringLiteral("PatientType"), c.PatientType}};
    for (const char *box : wardRequestHeader)
        p.insert(QString::fromLatin1(box), header(box));
    return p;
}

core::ScreenProperties WardButtons::requestMenu(const QString &revenue) const
{
    core::ScreenProperties p = wardRequest();
    p.insert(QStringLiteral("SetRevenue"), revenue);
    // The menu's request entries are this chart's, whatever chart is open when they run.
    const QPointer<frmFinal> chart(&m_chart);
    // The action may run after this WardButtons is gone, so it captures no `this`. It holds a
    // guarded pointer that turns null when the chart is destroyed, and builds a fresh WardButtons
    // around the chart, which is all the state the class has.
    p.insert(QStringLiteral("Open_PharmacyEntry"), core::screenAction([chart] {
                 if (chart)
                     WardButtons(*chart).Open_PharmacyEntry();
             }));
    p.insert(QStringLiteral("CSR"), core::screenAction([chart] {
                 if (chart)
                     WardButtons(*chart).CSR();
             }));
    return p;
}

// Builds on admission() and adds the department list, the station code and the header copy. An
// empty caption leaves the Caption property out rather than sending a blank one.
core::ScreenProperties WardButtons::chargeScreen(const QVariantList &departments, const QString &caption) const
{
    core::ScreenProperties p = admission();
    p.insert(QStringLiteral("lvwDepartments"), departments);
    p.insert(QStringLiteral("lblDeptCode"), core::session().StationCode);
    if (!caption.isEmpty())
        p.insert(QStringLiteral("Caption"), caption);
    for (const char *box : headerCopy)
        p.insert(QString::fromLatin1(box), header(box));
    // The chart's own copy of what its load set of the patient, for the slips and the package prices:
    // the list may have moved on to another patient since.
    const core::ChartContext c = m_chart.chartContext();
    p.insert(QStringLiteral("Membership"), c.Membership);
    p.insert(QStringLiteral("AccountHolder"), c.AccountHolder);
    p.insert(QStringLiteral("ADMType"), c.ADMType);
    p.insert(QStringLiteral("RoomClassID"), c.RoomClassID);
    return p;
}

void WardButtons::open(const QString &form, const core::ScreenProperties &properties)
{
    core::screens().open(form, &m_chart, properties);
}

// Page 1 is the requests page; when the chart has none, there is nothing to refresh.
void WardButtons::reloadRequests()
{
    if (core::ChartPage *requests = m_chart.chartPage(1))
        requests->reloadRequests();
}

void WardButtons::run(int index)
{
    const core::Session &s = core::session();
    switch (index) {
    case 0: {
        // The dialog starts from the values on display, and the header takes the new ones only if
        // it was accepted. The record is loaded again either way.
        frmHtWt dialog(&m_chart);
        HeightWeight shown;
        shown.IdNum = header("txtId");
        shown.Height = header("txtHt");
        shown.Weight = header("txtWt");
        dialog.setEntry(shown);
        if (ui::execModal(dialog) == QDialog::Accepted) {
            setHeader("txtHt", dialog.entry().Height);
            setHeader("txtWt", dialog.entry().Weight);
        }
        loadChartRecord();
        return;
    }
    case 1:
        // The right is tested first, so a user without it gets that refusal alone and the account
        // tests are not run.
        if (refused(core::rights::RequestMedicines) || pharmacyRefused())
            return;
        // This is a notice, not a refusal: the request menu opens all the same.
        if (core::IsOnPatientsMedicine(header("txtId")))
            inform(QStringLiteral("Records indicate that this Patient is under patients medicine."));
        open(QStringLiteral("frmPharmacyRequest"), requestMenu(QStringLiteral("PH")));
        reloadRequests();
        return;
    case 2:
        // Only the right is tested here. The account, clearance and final-notice tests for
        // supplies sit in CSR, which runs when the menu's entry is chosen.
        if (refused(core::rights::RequestCentralSupplies))
            return;
        open(QStringLiteral("frmPharmacyRequest"), requestMenu(QStringLiteral("CS")));
        reloadRequests();
        return;
    case 3: {
        if (refused(QStringLiteral("6"), QStringLiteral("Sorry, you don't have access right to Post New Diet.")))
            return;
        frmPostDiet dialog(&m_chart);
        // The entry is filled by position: admission number, hospital number, present diet.
        dialog.setEntry({header("txtId"), header("txtPno"), header("txtAdiet")});
        ui::execModal(dialog);
        // Saved or not, the header shows the diet on file.
        setHeader("txtAdiet", core::admissionDiet(core::connection(), header("txtId")));
        return;
    }
    case 4:
        if (refused(core::rights::DischargeAndTransfer))
            return;
        open(QStringLiteral("frmDischargeMenu"), [&] {
            core::ScreenProperties p = admission();
            p.insert(QStringLiteral("Room"), header("txtRoom"));
            p.insert(QStringLiteral("AttendingDoctorCode"), m_chart.chartContext().AttendingDoctorCode);
            return p;
        }());
        return;
    case 5:
        if (!refused(QStringLiteral("3"), QStringLiteral("Sorry, you don't have access right to Post Charges.")))
            Open_PostCharges();
        return;
    case 6:
        if (refused(core::rights::SendDischargeOrder))
            return;
        // The requests are reloaded first so that the pending test below judges the current list
        // and not the one last displayed. If the chart has no requests page, the pending test is
        // passed over and the next branch decides.
        reloadRequests();
        if (core::ChartPage *requests = m_chart.chartPage(1); requests && requests->hasPendingRequests()) {
            inform(QStringLiteral("You can`t send discharge order at this time.There are still pending requests."));
        } else if (core::IsOPDStatusOpen(header("txtId"))) {
            // The order of the branches matters: an open OPD status wins over case-rate mode, and
            // the plain discharge screen is left for charts that are neither.
            open(QStringLiteral("frmUpdateORRecord"), admission());
        } else if (m_chart.CaseRateMode()) {
            // A signature is asked for only when the doctor-access setting is on; without one the
            // case-rate screen does not open.
            if (s.SystemSettings.HBPSDoctorAccess() && !askTransactionUser(&m_chart))
                return;
            open(QStringLiteral("frmHBPSCaseRate"), [&] {
                core::ScreenProperties p = admission();
                p.insert(QStringLiteral("AttendingDoctorCode"), m_chart.chartContext().AttendingDoctorCode);
                return p;
            }());
        } else {
            open(QStringLiteral("frmHBPS"), admission());
        }
        loadChartRecord();
        return;
    case 7:
        if (!refused(core::rights::CashAssessmentEntry))
            Open_CashAssessment();
        return;
    case 8:
        open(QStringLiteral("frmReprintLabFormZOVA"), [this] {
            // The header the reprinted form carries, as the chart shows it now.
            const core::ChartContext c = m_chart.chartContext();
            core::ScreenProperties p = admission();
            p.insert(QStringLiteral("Age"), c.Age);
            p.insert(QStringLiteral("Sex"), c.Sex);
            p.insert(QStringLiteral("Room"), c.Room);
            p.insert(QStringLiteral("AttendingDoctor"), c.AttendingDoctor);
            return p;
        }());
        return;
    case 9:
        // The hospital's setting is passed into the department query, so it shapes the list on
        // offer and does not block the button. The empty caption keeps the Caption property out.
        open(QStringLiteral("frmAssessmentClinical"),
             chargeScreen(departmentItems(clinicalDepartments(core::connection(), header("txtId"),
                                                              s.HospitalInfo.IsAllowClinicalAssessmentWithoutValidation)),
                          {}));
        return;
    case 10:
        open(QStringLiteral("frmNotificationforHemodialysis"), wardRequest());
        return;
    case 11: {
        // Must come before the billing date and OkeyLab are read below, since both are taken from
        // the shared component and not from the header.
        loadChartRecord();
        if (core::IsDepartmentCleared(header("txtId"), QStringLiteral("LB"))) {
            inform(cleared(QStringLiteral("Laboratory"), QStringLiteral("requests"), {}), Message);
            return;
        }
        components::clsPatientSearch &search = m_chart.patientSearch();
        // Closed means that a valid billing date is on file. Visits and admissions keep theirs in
        // different objects, so the wrong branch would test a record that does not belong to this
        // patient type.
        const bool closed = outpatient() ? search.PatientClass().clsOutPatient().BillingDate.isValid()
                                         : search.Admission().BillingDate.isValid();
        if (closed) {
            warn(QStringLiteral("The patient's account has already been closed . ")
                     + QStringLiteral("If you have charges to make, notify the Billing staff")
                     + QStringLiteral(" immediately for further instructions."),
                 Message);
            return;
        }
        // An out-patient visit carries no laboratory cash-basis flag.
        if (s.SystemSettings.AllowPathologyIfCash() || outpatient() || components::isNotOff(search.Admission().OkeyLab)) {
            // Reached when one of three things holds: the setting allows cash patients, the
            // patient is an out-patient, or the laboratory flag is not off. So an in-patient with
            // the flag off gets here only through the setting.
            core::ScreenProperties p = admission();
            p.insert(QStringLiteral("EmployeeName"), s.CurrentUser.EmployeeName);
            open(QStringLiteral("Sarvoleth.clsBiopsyOrder"), p);
        } else {
            warn(cashBasis(QStringLiteral("Laboratory Charges"),
                           QStringLiteral("Please refer to Billing Department for further instructions.")),
                 Message);
        }
        return;
    }
    default:
        return;
    }
}

void WardButtons::CSR()
{
    // Has its own ui::attempt because the request menu can call it directly, outside
    // cmdNextPatient_Click.
    ui::attempt(&m_chart, [&] {
        if (accountClosed())
            return;
        if (core::IsDepartmentCleared(header("txtId"), QStringLiteral("CS"))) {
            inform(cleared(QStringLiteral("Central Supply"), QStringLiteral("requests"), QStringLiteral("please ")));
            return;
        }
        if (refusedByFinalNotice())
            return;
        // The flag belongs to admissions, so out-patients skip it. Admission() is this chart's
        // here because accountClosed() above has just loaded it.
        if (!outpatient() && !components::isNotOff(m_chart.patientSearch().Admission().OkeyCS)) {
            warn(cashBasis(QStringLiteral("Central Supply Charges"),
                           core::AdviceBillingStaff));
            // For this one client the warning is only advice and the entry still opens; for other
            // clients the request ends here.
            if (!core::ClientCodes::IsClient(core::ClientCodes::WYR))
                return;
        }
        open(QStringLiteral("frmCSREntry"), wardRequest());
        // Refreshes the chart's list after the open call, so that a request entered meanwhile can
        // appear in it.
        reloadRequests();
    });
}

void WardButtons::Open_PharmacyEntry()
{
    ui::attempt(&m_chart, [&] {
        // Repeats the tests made when the menu was opened, because the account may have been
        // closed or cleared in between, and because this entry can also be called without the
        // menu.
        if (pharmacyRefused())
            return;
        // Stricter than CSR: an in-patient whose pharmacy flag is off is refused for each client,
        // with no exception.
        if (!outpatient() && !components::isNotOff(m_chart.patientSearch().Admission().OkeyPH)) {
            warn(cashBasis(QStringLiteral("Pharmacy Charges"), core::AdviseBillingStaff));
            return;
        }
        open(QStringLiteral("frmPHEntry"), wardRequest());
        reloadRequests();
    });
}

void WardButtons::Open_PostCharges()
{
    // The clearance is looked up by admission number, so it can come before the record is loaded.
    // This method has no ui::attempt of its own; from the side button, the one in
    // cmdNextPatient_Click catches its errors.
    if (core::IsDepartmentCleared(header("txtId"), QStringLiteral("OR"))) {
        inform(cleared(QStringLiteral("OR"), QStringLiteral("charges"), QStringLiteral("please ")));
        return;
    }
    if (accountClosed())
        return;
    // The warning needs both a cash-basis patient and a hospital setting that does not allow such
    // charges. After it, only the one client continues to the charge screen.
    if (core::IsORCashBasis(header("txtId")) && !core::session().HospitalInfo.IsAllowORPostChargesIfCashBasis) {
        warn(cashBasis(QStringLiteral("OR Charges"), core::AdviseBillingStaff));
        if (!core::ClientCodes::IsClient(core::ClientCodes::WYR))
            return;
    }
    core::ScreenProperties p =
        chargeScreen(departmentItems(chargingCodes(core::connection())), QStringLiteral("POST CHARGES"));
    const auto *banner = m_chart.findChild<QLabel *>(QStringLiteral("lblPhilhealth1"));
    // The leading space is always sent: a banner reading "Member" goes over as " Member", and a
    // chart without the label sends a single space.
    p.insert(QStringLiteral("lblPhilhealth1"), QStringLiteral(" ") + (banner ? banner->text().trimmed() : QString()));
    open(QStringLiteral("frmCharge"), p);
}

// Lets through only patients who pay in cash, unless the setting opens the entry to everyone.
// In-patients qualify by OR cash basis and out-patients by rate type "A"; the others are pointed
// to Post Charges.
void WardButtons::Open_CashAssessment()
{
    const bool forAll = core::session().SystemSettings.EnableCashAssessmentForAll();
    const QString idNum = header("txtId").trimmed();
    // The kind of patient is decided from the number itself here, not from the chart's InOut as in
    // outpatient().
    if (!core::IsOutpatientId(idNum)) {
        if (!forAll && !core::IsORCashBasis(idNum)) {
            warn(QStringLiteral("The patient's account has not been placed under cash basis ")
                 + QStringLiteral("\r\n for ( OR Charges ). Please use Post Charges to enter charges."));
            return;
        }
    } else if (!forAll && core::GetOPDRateType(idNum) != u"A") {
        warn(QStringLiteral("The patient's OPD registration was tagged as OPD Charge. ")
             + QStringLiteral("\r\n Please use Post Charges to enter charges."));
        return;
    }
    // Offers the same department list as Open_PostCharges; only the screen, the caption and the
    // banner text differ.
    open(QStringLiteral("frmCashAssessment"),
         chargeScreen(departmentItems(chargingCodes(core::connection())), QStringLiteral("Cash Assessment Entry")));
}

} // namespace chart
