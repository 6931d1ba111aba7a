#include "Procedures.h"

namespace hospital_db {

void registerProcedures(db::ProcedureRegistry &registry)
{
    registerCalendarProcedures(registry);
}

} // namespace hospital_db
