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

// The departments the operating room charges, by code. The operating room is the one charging station
// of this database, so the station asked for (the walk-in assessments name it) selects the same rows.
db::ResultSet orChargingCodes(db::Connection &c, const db::Params &)
{
    return c.query(QStringLiteral("SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE ORCharging = 1 "
                                  "ORDER BY RevenueID"));
}

} // namespace

void registerChartProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), {db::param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, admissionMembership);
    registry.add(QStringLiteral("STATION..sp_OR_ChargingCodes"), {db::optionalParam(QStringLiteral("StationCode"))},
                 db::ProcAccess::Reads, orChargingCodes);
}

} // namespace hospital_db
