#pragma once

#include "PatientRecords.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace components {

std::optional<PatientData> patientRecord(db::Connection &c, const QString &hospNum);
// Patients for the pick list: hospital numbers that begin with `text`, or names that begin with its
// comma-separated parts (last name, first name, middle name). Rows: hospital number, name, sex, birth date.
QList<QStringList> patientsMatching(db::Connection &c, const QString &text);
std::optional<AdmissionData> admissionRecord(db::Connection &c, const QString &idNum);
// The visit `idNum`; of the patient `hospNum` unless that is empty.
std::optional<OutPatientData> outPatientRecord(db::Connection &c, const QString &idNum, const QString &hospNum);
std::optional<RoomInfo> roomRecord(db::Connection &c, const QString &roomId);

QHash<QString, DoctorRef> doctorRefs(db::Connection &c, const QStringList &doctorIds);
QHash<QString, QString> serviceNames(db::Connection &c, const QStringList &serviceIds);
QHash<QString, QString> icdDescriptions(db::Connection &c, const QStringList &codes);

// Discharges an admission that is still open; gives the number of admissions discharged (0 or 1).
int dischargeAdmission(db::Connection &c, const QString &idNum, const QDateTime &dischargeDate, const QString &result,
                       const QString &disposition, const QString &user, const QString &room, const QString &doctor);

} // namespace components
