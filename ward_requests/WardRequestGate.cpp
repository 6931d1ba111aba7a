/*
 * Checks at save time whether an admission may still send requests, stopping at the first reason
 * against it. The patient search is pointed at the admission before the account test reads it; the
 * later tests go by the admission number.
 */
#include "WardRequestGate.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "MessageBox.h"
#include "Session.h"
#include "WardRequestContext.h"
#include "clsPatientSearch.h"

namespace ward_requests {

bool IsWardRequestRefused(QWidget *parent, const WardRequestContext &context, const QString &revenue,
                          std::unique_ptr<components::clsPatientSearch> &ownSearch)
{
    const QString notification = QStringLiteral("Notification");
    // Any value other than exactly "I", an empty one included, is treated as out-patient.
    const bool outpatient = context.InOut != u"I";
    components::clsPatientSearch &search = core::stationPatientSearch(ownSearch);
    // The screen's own admission, whatever patient the list or another screen left in the component.
    core::OpenChartRecord(search, context.idNum(), context.hospNum(), outpatient);
    if (core::IsAccountClosed(search, outpatient))
        return true;
    if (core::IsDepartmentCleared(context.idNum(), revenue)) {
        // Any revenue other than "PH" is named Central Supply in the message.
        const bool pharmacy = revenue == u"PH";
        ui::showMessage(parent,
                        core::ClearedDepartmentMessage(pharmacy ? QStringLiteral("Pharmacy") : QStringLiteral("Central Supply"),
                                                       QStringLiteral("requests"), QString()),
                        notification, ui::Icon::Information);
        return true;
    }
    // The discharge notice is looked up only while the setting is on.
    if (core::session().NursingSettings.NoRequestingAfterFinalNotice && core::HasDischargeNotice(context.idNum())) {
        ui::showMessage(parent, core::FinalDischargeMessage(context.patientName()), notification, ui::Icon::Critical);
        return true;
    }
    return false;
}

} // namespace ward_requests
