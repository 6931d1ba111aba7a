#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

// The patient's transplant and dialysis status, as the remarks of an exam request leave it. Mode "I"
// keeps it with the admission; no other mode is known.
db::ResultSet updateOtherInfo(db::Connection &c, const db::Params &args)
{
    const QString mode = db::value::text(args.at(3)).trimmed();
    if (mode.compare(QLatin1String("I"), Qt::CaseInsensitive) != 0)
        throw db::DbError(QStringLiteral("Unknown patient status mode: ") + mode, QStringLiteral("50000"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = ?"),
              {db::value::text(args.at(1)).trimmed(), db::value::text(args.at(2)).trimmed(),
               db::value::text(args.at(0)).trimmed()});
    return {};
}

} // namespace

void registerOrderProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("TransplantID")),
                  db::param(QStringLiteral("DialysisID")), db::param(QStringLiteral("Mode"))},
                 db::ProcAccess::Writes, updateOtherInfo);
}

} // namespace hospital_db
