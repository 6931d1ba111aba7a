#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class ResultSet;
}

namespace components {

// What the wards' supply screens show of an admission or an out-patient visit.
struct PatientInfo
{
    QString AdmissionNumber;
    QString HospitalNumber;
    QString StationID;
    QString Station;
    QString PatientName;
    QString Doctor;
    QString RoomNumber;
    QString Room;
    QString Age;
    QString Sex;
};

// The admission (or, for a number ending in "B", the out-patient visit) with its patient, attending
// doctor, room and station; the age in whole years on `today`.
std::optional<PatientInfo> patientInfo(db::Connection &c, const QString &idNum, const QDate &today);

// One charge slip's issue of an item to the admission, net of the issue's reversals.
struct IssuedItem
{
    QString ChargeSlip;
    QString ItemID;
    QString Description;
    double Quantity = 0;
};
// The items of revenue `revenueId` still issued to the admission, by slip and item; one slip's when
// `chargeSlip` is given.
QList<IssuedItem> issuedItems(db::Connection &c, const QString &idNum, const QString &revenueId,
                              const QString &chargeSlip = {});
// Everything issued to the admission under the item code, on every slip, net of reversals.
double issuedQuantity(db::Connection &c, const QString &idNum, const QString &itemId);

// The admission's issues, adjustments and returns of the pharmacy (false) or central supply (true), in
// the order they were posted; `issuesOnly` leaves the adjustments and returns out.
db::ResultSet postedItems(db::Connection &c, const QString &idNum, bool supplies, bool issuesOnly);

} // namespace components
