#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// What the professional-fee grids of the case-rate order read: the admission's saved fees, the doctors
// named on its admission record and its additional doctors, and the insurer's doctor roles. A database
// failure reaches the caller as db::DbError.
namespace case_rate {

// One doctor's fee as saved or proposed. `amount` is the saved fee as a plain number ("1500", "0"), or
// empty where none was given.
struct FeeDoctor
{
    QString doctorId;
    QString doctorName;
    QString amount;
    QString role;
};

// Which saved rows a read gives: by case type ("" or Null, "1", "2"), or all of them.
enum class SavedFees { OtherDoctors, FirstCaseRate, SecondCaseRate, All };

bool hasSavedFees(db::Connection &c, const QString &idNum);
// In ORDERNUMBER order; `withRoles` gives each row its role's name (empty when its RoleID names none).
QList<FeeDoctor> savedFees(db::Connection &c, const QString &idNum, SavedFees which, bool withRoles);

// Which doctor columns of the admission record are read, as the station's settings and client say.
struct AdmissionDoctorColumns
{
    bool has3rd4thDxFields = false;
    bool moreThan5Doctors = false;
    bool bextor = false;
};
// The admission-record columns read, in the order their doctors are proposed.
QStringList admissionDoctorColumns(const AdmissionDoctorColumns &columns);

struct ProposedDoctor
{
    QString column; // the admission-record column that names him
    QString code;
    QString name;
};
// The doctors named on the in-patient admission, in the columns' order, each once per column that names
// him; none for an unknown admission. Empty columns are left out.
QList<ProposedDoctor> admissionDoctors(db::Connection &c, const QString &idNum, const AdmissionDoctorColumns &columns);
// STATION..sp_Get_Patient_AdditionalDoctors: code and name of each, in the order returned.
QList<ProposedDoctor> additionalDoctors(db::Connection &c, const QString &idNum);

// Deletes every saved fee of the admission, whatever its case type.
void deleteSavedFees(db::Connection &c, const QString &idNum);

// The doctor roles of the insurer's claim. Empty text when no row matches.
QString GetDoctorRoleID(db::Connection &c, const QString &doctorCode);
QString GetRoleName(db::Connection &c, const QString &roleId);
QString GetRoleID(db::Connection &c, const QString &role);
// The role's colour as a Windows colour number (0x00BBGGRR); 0 when no row has the role or its colour
// is not a number. A Null colour throws db::DbError.
qint64 GetRoleColor(db::Connection &c, const QString &role);
// The names of the active roles, in name order.
QStringList activeRoleNames(db::Connection &c);

} // namespace case_rate
