/*
 * Fills the procedure registry by handing it to one registration function per area, and turns the
 * date text that screens send into a QDateTime. The conversion remembers its last successful
 * result per thread, so a run of calls with the same text parses it once.
 */
#include "Procedures.h"

#include "DbError.h"
#include "ResultSet.h"

#include <QLocale>

namespace hospital_db {

void registerProcedures(db::ProcedureRegistry &registry)
{
    registerCalendarProcedures(registry);
    registerUserProcedures(registry);
    registerPatientProcedures(registry);
    registerNurseUserProcedures(registry);
    registerAccountProcedures(registry);
    registerChargeProcedures(registry);
    registerChargePostingProcedures(registry);
    registerExamProcedures(registry);
    registerInventoryProcedures(registry);
    registerSchedulingProcedures(registry);
    registerChartProcedures(registry);
    registerProfileProcedures(registry);
    registerOperativeRecordProcedures(registry);
    registerCVORProcedures(registry);
    registerAlertProcedures(registry);
    registerAutoPrintProcedures(registry);
    registerWardProcedures(registry);
    registerNursingProcedures(registry);
    registerStationReportProcedures(registry);
    registerReportProcedures(registry);
    registerChargeSettingsProcedures(registry);
    registerOrderProcedures(registry);
    registerOrderSendProcedures(registry);
    registerLabFormReprintProcedures(registry);
    registerRequestStatusProcedures(registry);
    registerDischargeProcedures(registry);
    registerReceivableProcedures(registry);
    registerAssessmentProcedures(registry);
    registerNursingDocumentProcedures(registry);
    registerResultProcedures(registry);
    registerDepartmentResultProcedures(registry);
    registerOutPatientDischargeProcedures(registry);
    registerCaseRateProcedures(registry);
    registerWardRequestProcedures(registry);
    registerHemodialysisProcedures(registry);
    registerTranscriptionProcedures(registry);
}

QDateTime stationDateTime(const QVariant &typed)
{
    // Trimming comes before both the comparison and the parse, so surrounding spaces neither miss
    // the remembered value nor fail the format.
    const QString t = db::value::text(typed).trimmed();
    // Every line of a save carries the same date: it is read once, not once a line.
    thread_local QString lastText;
    thread_local QDateTime lastWhen;
    // Without the empty check, a blank text on a thread's first call would equal the still empty
    // lastText and return an invalid date instead of raising the error.
    if (!t.isEmpty() && t == lastText)
        return lastWhen;
    // The C locale fixes the AM/PM markers whatever the workstation's settings: "03/05/2024
    // 02:30:00 PM" gives 5 March, 14:30.
    const QDateTime when = QLocale::c().toDateTime(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!when.isValid())
        throw db::DbError(QStringLiteral("The date \"%1\" is not a date and time.").arg(t), QStringLiteral("22007"));
    // Reached after a successful parse, so a failed text leaves the previous pair intact.
    lastText = t;
    lastWhen = when;
    return when;
}

} // namespace hospital_db
