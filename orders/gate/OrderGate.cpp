/*
 * Decides whether a pick or a search for exams may go on. A profile holds the department, the
 * messages and the exemptions of one way in; laboratory, X-ray and ultrasound have fixed ones, and
 * an other-departments item gets one built from its text. RunOrderGate() then makes its checks in
 * a set order and stops at the first that refuses: outpatient block, ordering right, closed
 * account, cleared department, final notice, diagnosis, cash basis. It opens the chart record
 * partway, and the closed-account and cash-basis checks work on that.
 */
#include "OrderGate.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "CatalogueItem.h"
#include "ClientCodes.h"
#include "MessageBox.h"
#include "PatientContext.h"
#include "Session.h"
#include "UserRights.h"
#include "clsPatientSearch.h"

namespace orders {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString OrderingRight = QStringLiteral("1");

const QString DiagnosisFirstRequests =
    QStringLiteral("Please provide patient's admitting diagnosis first before sending any requests.");
const QString DiagnosisFirstRequest =
    QStringLiteral("Please provide patient's admitting diagnosis first before sending any request.");

QString cleared(const QString &department, const QString &please = {})
{
    return core::ClearedDepartmentMessage(department, QStringLiteral("requests"), please);
}

// The department word of the cleared refusal of an other-departments item; empty for a code outside
// the table, which takes the item's own name.
QString othersDepartmentWord(const QString &code)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("PT"), QStringLiteral("Physical Therapy")},
        // The blank is the department's own: the message has two blanks before "Department".
        {QStringLiteral("CT"), QStringLiteral("CT-Scan ")},
        {QStringLiteral("NU"), QStringLiteral("Nuclear Medicine")},
        {QStringLiteral("NE"), QStringLiteral("Neurology")},
        {QStringLiteral("HS"), QStringLiteral("Heart Station")},
        {QStringLiteral("AU"), QStringLiteral("Audiometry")},
        {QStringLiteral("PA"), QStringLiteral("Pulmonary")},
        {QStringLiteral("MI"), QStringLiteral("MAGNETIC RESONANCE IMAGING")},
        {QStringLiteral("MR"), QStringLiteral("MAGNETIC RESONANCE IMAGING")},
        {QStringLiteral("WC"), QStringLiteral("CENTRE FOR WOMEN")},
    };
    return words.value(code);
}

// The list and the button of a department differ in some wording and, for X-ray and ultrasound, in
// the exemption: an outpatient without an admitting diagnosis is refused from the list but not
// from the search button. Laboratory exempts outpatients both ways.
GateProfile profileOf(GateHandler handler)
{
    GateProfile p;
    switch (handler) {
    case GateHandler::LaboratoryList:
    case GateHandler::LaboratoryButton: {
        const bool list = handler == GateHandler::LaboratoryList;
        p.department = QStringLiteral("LB");
        p.outpatientLabBlock = true;
        p.diagnosisOutpatientsExempt = true;
        // A pointer to the field, not its value: the gate reads it later from the admission record
        // it has opened.
        p.chargeFlag = &components::AdmissionData::OkeyLab;
        p.rightMessage = list ? QStringLiteral("Sorry, you don't have access right to Request Laboratory Exams.")
                              : QStringLiteral("Sorry, you don't have access right to request laboratory exams.");
        p.clearedMessage = cleared(QStringLiteral("Laboratory"), QStringLiteral("please "));
        p.diagnosisMessage = DiagnosisFirstRequests;
        p.cashBasisMessage = core::CashBasisMessage(QStringLiteral("Laboratory Charges"),
                                                    list ? core::AdviseBillingStaff : core::AdviceBillingStaff);
        break;
    }
    case GateHandler::XrayList:
    case GateHandler::XrayButton: {
        const bool list = handler == GateHandler::XrayList;
        p.department = QStringLiteral("XR");
        p.diagnosisOutpatientsExempt = !list;
        p.chargeFlag = &components::AdmissionData::OkeyXray;
        p.rightMessage = QStringLiteral("Sorry, you don't have access right to Request Xray Exams.");
        p.clearedMessage = cleared(QStringLiteral("Xray"));
        p.diagnosisMessage = list ? DiagnosisFirstRequest : DiagnosisFirstRequests;
        p.cashBasisMessage = core::CashBasisMessage(QStringLiteral("Xray Charges"), core::AdviseBillingStaff);
        break;
    }
    case GateHandler::UltraList:
    case GateHandler::UltraButton: {
        const bool list = handler == GateHandler::UltraList;
        p.department = QStringLiteral("US");
        p.diagnosisOutpatientsExempt = !list;
        p.chargeFlag = &components::AdmissionData::OkeyUltra;
        p.rightMessage = list ? QStringLiteral("Sorry, you don't have access right to Request Ultrasound Exams.")
                              : QStringLiteral("Sorry you don't have access right to Request Ultrasound Exams.");
        p.clearedMessage = cleared(QStringLiteral("Ultrasound"));
        p.diagnosisMessage = list ? DiagnosisFirstRequest : DiagnosisFirstRequests;
        p.cashBasisMessage = core::CashBasisMessage(QStringLiteral("Ultrasound Charges"),
                                                    list ? core::AdviseBillingStaff : core::AdviceBillingStaff);
        break;
    }
    }
    return p;
}

void tell(QWidget *parent, const QString &text, ui::Icon icon)
{
    ui::showMessage(parent, text, Notification, icon);
}

} // namespace

const GateProfile &gateProfile(GateHandler handler)
{
    // Made once on the first call. The handler's number is the index, so the entries must stand in
    // the order of the GateHandler values; a new handler needs its entry at the matching place.
    static const GateProfile profiles[] = {
        profileOf(GateHandler::LaboratoryList),   profileOf(GateHandler::XrayList),    profileOf(GateHandler::UltraList),
        profileOf(GateHandler::LaboratoryButton), profileOf(GateHandler::UltraButton), profileOf(GateHandler::XrayButton),
    };
    return profiles[int(handler)];
}

GateProfile othersGateProfile(const QString &itemText)
{
    GateProfile p;
    p.department = CatalogueItem::departmentOf(itemText);
    p.finalNoticeOnTickOnly = true;
    const QString word = othersDepartmentWord(p.department);
    // Only a code found in the table is passed on as the session's exam department.
    if (!word.isEmpty())
        p.examDept = p.department;
    p.rightMessage = QStringLiteral("Sorry, you don't have access right to Request Exams.");
    // For a code outside the table the last two characters are cut off and the blanks trimmed:
    // "Blood Bank  BB" becomes "Blood Bank". The qMin() keeps a text shorter than two characters
    // from being cut past its start.
    p.clearedMessage = cleared(word.isEmpty() ? itemText.chopped(qMin<qsizetype>(2, itemText.size())).trimmed() : word);
    p.diagnosisMessage = DiagnosisFirstRequest;
    return p;
}

core::ScreenRight orderingRight(const QString &department)
{
    const QString dept = department.trimmed();
    // Reuses the gate's own wording. For other departments the code stands in for an item text,
    // which is enough because that message does not depend on the text.
    const QString refusal = dept == u"LB"   ? gateProfile(GateHandler::LaboratoryList).rightMessage
                            : dept == u"XR" ? gateProfile(GateHandler::XrayList).rightMessage
                            : dept == u"US" ? gateProfile(GateHandler::UltraList).rightMessage
                                            : othersGateProfile(dept).rightMessage;
    return {{OrderingRight}, refusal};
}

GateResult RunOrderGate(const GateProfile &profile, const core::ChartContext &admission,
                        components::clsPatientSearch &search, const GateClick &click, QWidget *parent)
{
    core::Session &s = core::session();
    // An empty message refuses silently, and the undo runs only when it is both asked for and
    // given, so a search button has nothing to take back.
    const auto refuse = [&](const QString &message, ui::Icon icon, bool undo) {
        if (!message.isEmpty())
            tell(parent, message, icon);
        if (undo && click.undo)
            click.undo();
        return GateResult::Refused;
    };

    // The chart's own patient type, as the list stood when it opened the chart, not as it stands now.
    if (profile.outpatientLabBlock && s.SystemSettings.NoOPDLab() && admission.PatientType == 1)
        return refuse(QStringLiteral("Sorry, you are not allowed to send Laboratory requests for outpatients.\r\n\r\n"
                                     "For queries, you may call IT department."),
                      ui::Icon::Information, true);
    if (!core::HasRight(OrderingRight))
        return refuse(profile.rightMessage, ui::Icon::Information, true);

    const bool inpatient = admission.InOut == u"I";
    // Has to come before the account check and the charge flag test, which both work on the same
    // search object.
    core::OpenChartRecord(search, admission.IdNum, admission.HospNum, !inpatient);
    if (core::IsAccountClosed(search, !inpatient))
        return GateResult::Refused;
    // Set only once the right and the account have passed, but before the later checks, so it
    // stays set even if one of those refuses.
    if (!profile.examDept.isEmpty())
        s.ExamDept = profile.examDept;

    if (core::IsDepartmentCleared(admission.IdNum, profile.department))
        return refuse(profile.clearedMessage, ui::Icon::Information, true);

    if (s.NursingSettings.NoRequestingAfterFinalNotice && core::HasDischargeNotice(admission.IdNum)) {
        // With finalNoticeOnTickOnly set, an untick is refused without a message but still undone.
        const bool told = click.ticking || !profile.finalNoticeOnTickOnly;
        return refuse(told ? core::FinalDischargeMessage(admission.PatientName) : QString(), ui::Icon::Critical, true);
    }

    // The exemption needs both the profile's flag and an outpatient's id number. This refusal
    // leaves the tick as the user set it, and unticking gets no message.
    if (!core::HasAdmittingDiagnosis(admission.ADMDiagnosis)
        && !(profile.diagnosisOutpatientsExempt && core::IsOutpatientId(admission.IdNum.trimmed())))
        return refuse(click.ticking ? profile.diagnosisMessage : QString(), ui::Icon::Critical, false);

    // Skipped for outpatients and for a profile without a charge flag. The warning is shown either
    // way: for the client tested below the pick goes on as PassedOnCashBasis, for others it is
    // refused with no second message.
    if (profile.chargeFlag && inpatient && !components::isOn(search.Admission().*profile.chargeFlag)) {
        tell(parent, profile.cashBasisMessage, ui::Icon::Warning);
        if (core::ClientCodes::IsClient(core::ClientCodes::WYR))
            return GateResult::PassedOnCashBasis;
        return refuse({}, ui::Icon::Warning, true);
    }
    return GateResult::Passed;
}

} // namespace orders
