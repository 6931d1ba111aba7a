#include "Procedures.h"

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
    registerWardProcedures(registry);
    registerNursingProcedures(registry);
    registerStationReportProcedures(registry);
    registerReportProcedures(registry);
    registerChargeSettingsProcedures(registry);
}

} // namespace hospital_db
