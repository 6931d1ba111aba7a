#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

// The insurer membership and admission type of the admission or visit; at most one row.
db::ResultSet admissionMembership(db::Connection &c, const db::Params &args)
{
    return c.query(QStringLiteral("SELECT Membership, ADMType FROM PATIENT_DATA..tbPatientMembership WHERE IDNum = ?"),
                   {db::value::text(args.at(0))});
}

} // namespace

void registerChartProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), {db::param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, admissionMembership);
}

} // namespace hospital_db
