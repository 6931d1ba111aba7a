#pragma once

#include "Connection.h"

namespace hospital_db {

// The statement behind STATION..sp_Get_OR_PatientList, for those who measure it against the procedure.
struct PatientListStatement
{
    QString sql;
    db::Params params;
    bool inPatients = true;
};

PatientListStatement patientListStatement(const QString &typeCode, const QString &lastName, const QString &hospNum,
                                          const QString &idNum);

} // namespace hospital_db
