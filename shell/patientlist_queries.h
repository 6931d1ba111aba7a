#pragma once

#include "PatientList.h"
#include "ResultSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace shell {

// The patients of the list: type code "A" in-patients, "O" out-patients, "E" emergency patients, with
// the search boxes as typed. Columns: hospital number, admission number, name, admission, discharge
// and billing date, cash-basis flag and its text.
db::ResultSet patientList(db::Connection &c, const QString &typeCode, const QString &lastName, const QString &hospNum,
                          const QString &idNum);
// The same list read a page at a time: the statement for the boxes as typed, the number of its rows,
// and `count` rows from row `first` (0-based), with the columns of patientList().
hospital_db::PatientListStatement patientListStatement(db::Connection &c, const QString &typeCode,
                                                       const QString &lastName, const QString &hospNum,
                                                       const QString &idNum);
int patientListCount(db::Connection &c, const hospital_db::PatientListStatement &statement);
QList<QStringList> patientListPage(db::Connection &c, const hospital_db::PatientListStatement &statement, int first,
                                   int count);
// The precaution code of each in-patient admission among `idNums` ("1" where none is recorded);
// admissions that are not in-patient admissions are left out.
QHash<QString, QString> precautionCodes(db::Connection &c, const QStringList &idNums);
// The colour number of the build file's precaution; nullopt when the code is not in the build file.
std::optional<qint64> buildPrecautionColour(db::Connection &c, const QString &precautionId);
// True when the admission or visit is tagged CVOR/RR.
bool isCVORPatient(db::Connection &c, const QString &idNum);

} // namespace shell
