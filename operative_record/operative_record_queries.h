#pragma once

#include "RecordColumn.h"
#include "ResultSet.h"
#include "SigningRoles.h"

#include <QVariant>

#include <utility>
#include <vector>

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

// Writes the record through its save procedure: operating number 0 (argument 31) creates it, for the
// transaction user (argument 4), who must hold right "36". Every text is stored with backticks for
// apostrophes. Gives the record's operating number, the new one for a new record, and fills `withdrawn`
// with the roles whose signature the save took off because it names another person for them. Throws
// db::DbError, also when the record to rewrite no longer exists or the user lacks the right.
qint64 saveOperativeRecord(db::Connection &c, const QVariantList &arguments,
                           std::vector<SigningRole> *withdrawn = nullptr);

// Sets one column of the record: a text in its stored form, a date or a time of day as the column's
// kind keeps it (an invalid or empty value empties the column). Gives the number of rows changed.
int updateRecordColumn(db::Connection &c, qint64 operatingNum, const RecordColumn &column, const QVariant &value);
// Sets several columns of the record so, in one statement; each column is named once. Nothing is sent
// for none.
int updateRecordColumns(db::Connection &c, qint64 operatingNum, const std::vector<std::pair<RecordColumn, QVariant>> &columns);

// What the sign-off procedure answers: signed, or why not.
enum class SignOffResult { Signed, NoRecord, ChangedElsewhere, NotTheSigner, NoSignatureOnFile };

// Signs the role at the server's time for the user whose enciphered access code is given, on the
// record's row locked: only when the stored record still names `shownSigner` for the role, that person is
// the user, and the user has a signature on file. Throws db::DbError, of kind Permission when the code
// is not the user's.
SignOffResult signRecord(db::Connection &c, qint64 operatingNum, SigningRole role, const QString &userId,
                         const QString &encipheredCode, const QString &shownSigner);
// Withdraws the role's signature in one statement.
int clearSignature(db::Connection &c, qint64 operatingNum, SigningRole role);

// Deletes the whole record for the user, who must hold right "37"; gives the number of rows deleted.
int resetRecord(db::Connection &c, qint64 operatingNum, const QString &userId);
// Deletes the whole record with its count rows, whoever asks; gives the number of records deleted.
int deleteRecord(db::Connection &c, const QString &idNum, qint64 operatingNum);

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
