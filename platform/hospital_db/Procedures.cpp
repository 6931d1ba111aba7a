#include "Procedures.h"

namespace hospital_db {

void registerProcedures(db::ProcedureRegistry &registry)
{
    registerCalendarProcedures(registry);
    registerUserProcedures(registry);
    registerPatientProcedures(registry);
    registerNurseUserProcedures(registry);
    registerExamProcedures(registry);
    registerInventoryProcedures(registry);
    registerSchedulingProcedures(registry);
}

} // namespace hospital_db
