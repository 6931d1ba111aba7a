#pragma once

#include "RecordColumn.h"
#include "ResultSet.h"
#include "SigningRoles.h"

#include <QVariant>

namespace db {
class Connection;
}

// The statements of the operative record (STATION..tbORMasterFile), shared by every record screen.
namespace operative_record {

// The number of values the record's save procedure takes.
inline constexpr int SaveArgumentCount = 47;

// The record with that operating number of the patient, with the names of its team, the procedure's
// description and the unit of its relative-value-scale code; no row for 0 or an unknown number.
db::ResultSet operativeRecord(db::Connection &c, const QString &hospNum, const QString &idNum, qint64 operatingNum);

// Writes the record through its save procedure: operating number 0 (argument 31) creates it. Every text
// is stored with backticks for apostrophes. Gives the record's operating number, the new one for a new
// record. Throws db::DbError, also when the record to rewrite no longer exists.
qint64 saveOperativeRecord(db::Connection &c, const QVariantList &arguments);

// Sets one column of the record: a text in its stored form, a date or a time of day as the column's
// kind keeps it (an invalid or empty value empties the column). Gives the number of rows changed.
int updateRecordColumn(db::Connection &c, qint64 operatingNum, const RecordColumn &column, const QVariant &value);

// Signs the role for the user at the server's time, or withdraws the signature, in one statement.
int signRecord(db::Connection &c, qint64 operatingNum, SigningRole role, const QString &userId);
int clearSignature(db::Connection &c, qint64 operatingNum, SigningRole role);

// The record's people who may sign, its row locked against the other workstations until the caller's
// transaction ends; no row when the record is gone.
db::ResultSet lockedRecordSigners(db::Connection &c, qint64 operatingNum);

// Deletes the whole record; gives the number of rows deleted.
int deleteOperativeRecord(db::Connection &c, qint64 operatingNum);

// True when the code, trimmed, is an employee of the user master.
bool isStaffMember(db::Connection &c, const QString &employeeCode);

// True when the other-revenue item of that section is charged at a fixed rate (FixRate "Y").
bool isFixedRateOtherRevenue(db::Connection &c, const QString &sectionCode, const QString &itemCode);

// The active operating rooms ("Room Name") in their sort order.
db::ResultSet activeOperatingRooms(db::Connection &c);

// The patient's operations for the index: its clinical operations, or the procedures posted to its
// accounts. Columns by position: admission, -, reference number, procedure code and name, -, operating number.
db::ResultSet patientOperations(db::Connection &c, const QString &hospNum, bool clinicalOperations);

} // namespace operative_record
