#include "Procedures.h"

namespace hospital_db {

void registerProcedures(db::ProcedureRegistry &registry)
{
    registerScheduleAlertProcedures(registry);
    registerCalendarProcedures(registry);
    registerUserProcedures(registry);
    registerPatientProcedures(registry);
    registerNurseUserProcedures(registry);
    registerAccountProcedures(registry);
    registerChargeProcedures(registry);
    registerAlertProcedures(registry);
}

} // namespace hospital_db
