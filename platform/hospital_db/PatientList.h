#pragma once

#include "Connection.h"

namespace hospital_db {

// The statement behind STATION..sp_Get_OR_PatientList, for the list that reads it a page at a time and
// for those who measure it against the procedure.
struct PatientListStatement
{
    QString sql;      // every row, in the list's order
    QString countSql; // the number of those rows; takes the same parameters
    db::Params params;
    bool inPatients = true;
};

PatientListStatement patientListStatement(const db::Dialect &dialect, const QString &typeCode, const QString &lastName,
                                          const QString &hospNum, const QString &idNum);
// The rows of the procedure from a read of the statement's `sql`: as the texts the list shows, one
// list per row in the procedure's column order, or as the procedure's result.
QList<QStringList> patientListTexts(db::ResultSet &rs, bool inPatients);
db::ResultSet patientListRows(db::ResultSet &rs, bool inPatients);
// The criteria of a patient search as typed (each trimmed, an empty one left out) on an admission or
// visit `a` and its patient `m`: the last name from its beginning, the numbers whole.
void addPatientCriteria(const db::Dialect &dialect, const QString &lastName, const QString &hospNum, const QString &idNum,
                        QString &where, db::Params &params);
// A date and time of a patient list, "mm/dd/yyyy hh:mm:ss AM/PM"; empty for a Null.
QString listDate(const QVariant &value);
// The same as a cell of a result set: Null for a Null or for what is no date.
QVariant listDateValue(const QVariant &value);

} // namespace hospital_db
