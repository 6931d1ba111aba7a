#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

// The statements of the order save and of the laboratory request form, one function each.
namespace orders {

struct RoomTransfer
{
    QString RoomID;
    QString StationID;
};
// The room the admission lies in when it is not the room the chart shows.
std::optional<RoomTransfer> roomTransfer(db::Connection &c, const QString &idNum, const QString &hospNum,
                                         const QString &room);

// Empties the user's scratch rows of the order save at this connection's workstation.
void deleteSaveScratchRows(db::Connection &c, const QString &userId);
// Takes the department's charge reference for the save's lines to come, which are written with it; with
// `withToInclude` false a request to be included takes none.
void takeChargeReference(db::Connection &c, const QString &department, const QString &idNum, const QString &userId,
                         bool withToInclude);
// Writes one basket line as a request with its log-book line; gives the request's number.
QString appendNurseLogBook(db::Connection &c, const QVariantList &arguments);
void saveStatRequest(db::Connection &c, const QVariantList &arguments);
void appendBillAdjustInfo(db::Connection &c, const QVariantList &arguments);

struct RequestReference
{
    QString RequestNum;
    QString ReferenceNum;
};
std::optional<RequestReference> requestNumReferenceNum(db::Connection &c, const QString &idNum, const QString &userId,
                                                       const QString &requestNum, const QString &flag);
void labNurseCharging(db::Connection &c, const QString &idNum);
// The direct charging of one of the departments "XR", "US", "CT", "HS".
void departmentCharging(db::Connection &c, const QString &department, const QString &idNum, const QString &userId);
// True when the request stands in the communication file.
bool requestStands(db::Connection &c, const QString &requestNum);

// A laboratory line of a form, as the database hands it, untrimmed.
struct LabFormLine
{
    QString Stat;
    QString SectionID;
    QString ExamID;
    QString SpecimenID;
    QString RequestNum;
    // A reprint's line carries its own request's date and processing user; the first print's takes the
    // save's.
    std::optional<QString> ProcessBy;
    QDateTime RequestDate;
};
QList<LabFormLine> labStatRequests(db::Connection &c, const QString &idNum, const QString &userId,
                                   const QString &referenceNum);
void cleanUpLabRequestForm(db::Connection &c, const QString &userId);
void saveLabRequestForm(db::Connection &c, const QVariantList &values);
void setLabPrintGroup(db::Connection &c, const QString &requestNum, const QString &printGroup);

} // namespace orders
