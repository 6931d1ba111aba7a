#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The reads and writes of the chart's ward buttons and small dialogs. Each throws db::DbError when the
// database fails; a save runs in one transaction and leaves nothing of itself behind when it throws.
namespace chart {

struct Department
{
    QString RevenueID;
    QString ItemName;
};

// The departments the operating room may charge, in the database's order.
QList<Department> chargingCodes(db::Connection &c);
// The clinical departments the admission may be assessed for.
QList<Department> clinicalDepartments(db::Connection &c, const QString &idNum, bool withoutValidation);

struct CurrentDiet
{
    QString DietID;
    QString DietRemarks;
};
// The admission's diet code and remarks; both empty without a row.
CurrentDiet currentDiet(db::Connection &c, const QString &idNum);

struct DietOrder
{
    QString IdNum;
    QString HospNum;
    QString DietID;
    QString Remarks;
    QString ExtraMeal;
    QString UserID;
    QString UserName;
    QString StationCode;
    // The server's clock as the dialog last read it.
    QDateTime OrderDate;
    // For the log: the diet and remarks the dialog found.
    QString OldDiet;
    QString OldRemarks;
};
// Posts the diet order and its log row; gives the catalogue name of the diet saved.
QString saveDiet(db::Connection &c, const DietOrder &order);

struct HeightWeight
{
    QString IdNum;
    QString Height;
    QString Weight;
    QString OldHeight;
    QString OldWeight;
    QString UserID;
    QString StationCode;
};
void saveHeightWeight(db::Connection &c, const HeightWeight &entry);

// Stores the whole text (as typed) in the admission's or visit's history row.
// The precautions and the station-log row that records them, in one transaction.
void savePrecautions(db::Connection &c, const QString &idNum, const QString &text, const QString &userId);

struct MissingInformation
{
    QString IdNum;
    QString DietID;
    QString AdmittingDiagnosis;
    QString ChiefComplaints;
};
void saveMissingInformation(db::Connection &c, const MissingInformation &entry);

} // namespace chart
