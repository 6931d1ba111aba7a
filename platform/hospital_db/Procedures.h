#pragma once

#include <QDateTime>
#include <QVariant>

namespace db {
class ProcedureRegistry;
} // namespace db

namespace hospital_db {

// Registers every stored procedure and function of the hospital database; each area of the hospital
// keeps its procedures in a file of its own.
void registerProcedures(db::ProcedureRegistry &registry);

void registerCalendarProcedures(db::ProcedureRegistry &registry);
void registerUserProcedures(db::ProcedureRegistry &registry);
void registerPatientProcedures(db::ProcedureRegistry &registry);
void registerNurseUserProcedures(db::ProcedureRegistry &registry);
void registerAccountProcedures(db::ProcedureRegistry &registry);
void registerChargeProcedures(db::ProcedureRegistry &registry);
void registerChargePostingProcedures(db::ProcedureRegistry &registry);
void registerExamProcedures(db::ProcedureRegistry &registry);
void registerInventoryProcedures(db::ProcedureRegistry &registry);
void registerSchedulingProcedures(db::ProcedureRegistry &registry);
void registerChartProcedures(db::ProcedureRegistry &registry);
void registerProfileProcedures(db::ProcedureRegistry &registry);
void registerOperativeRecordProcedures(db::ProcedureRegistry &registry);
void registerCVORProcedures(db::ProcedureRegistry &registry);
void registerAlertProcedures(db::ProcedureRegistry &registry);
void registerAutoPrintProcedures(db::ProcedureRegistry &registry);
void registerWardProcedures(db::ProcedureRegistry &registry);
void registerNursingProcedures(db::ProcedureRegistry &registry);
void registerStationReportProcedures(db::ProcedureRegistry &registry);
void registerReportProcedures(db::ProcedureRegistry &registry);
void registerChargeSettingsProcedures(db::ProcedureRegistry &registry);
void registerOrderProcedures(db::ProcedureRegistry &registry);
void registerOrderSendProcedures(db::ProcedureRegistry &registry);
void registerLabFormReprintProcedures(db::ProcedureRegistry &registry);
void registerRequestStatusProcedures(db::ProcedureRegistry &registry);
void registerDischargeProcedures(db::ProcedureRegistry &registry);
void registerReceivableProcedures(db::ProcedureRegistry &registry);
void registerAssessmentProcedures(db::ProcedureRegistry &registry);
void registerNursingDocumentProcedures(db::ProcedureRegistry &registry);
void registerResultProcedures(db::ProcedureRegistry &registry);
void registerDepartmentResultProcedures(db::ProcedureRegistry &registry);
void registerOutPatientDischargeProcedures(db::ProcedureRegistry &registry);
void registerCaseRateProcedures(db::ProcedureRegistry &registry);
void registerWardRequestProcedures(db::ProcedureRegistry &registry);
void registerHemodialysisProcedures(db::ProcedureRegistry &registry);
void registerTranscriptionProcedures(db::ProcedureRegistry &registry);
// The two schedule reads that the main window's polls make; the scheduling procedures registered
// after them take their place.

// A date and time as the station's screens send it to a procedure ("MM/dd/yyyy hh:mm:ss AP"); an
// unreadable one fails the call as the server would (22007).
QDateTime stationDateTime(const QVariant &typed);

} // namespace hospital_db
