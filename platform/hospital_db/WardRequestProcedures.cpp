#include "Connection.h"
#include "DbError.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

using db::value::text;

QVariant requestNumber(qint64 number)
{
    return QString::number(number);
}

// One request of a station to a department: its row in the communication file, numbered by the
// database, and its line in the station's log book under that number. Gives the request's number, so
// that a second pending request for the same item never lends the caller its number.
db::ResultSet appendNurseLogBook(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[1]).trimmed();
    const QString item = text(a[3]).trimmed();
    const QString revenue = text(a[9]).trimmed();
    if (idNum.isEmpty() || item.isEmpty() || revenue.isEmpty())
        throw db::DbError(QStringLiteral("A request needs its admission, item and department."), QStringLiteral("23502"));
    const double amount = db::number::argument(a[4], QStringLiteral("amount"), db::number::Money).value_or(0);
    const double quantity = db::number::argument(a[5], QStringLiteral("quantity"), db::number::Quantity).value_or(0);
    const QDateTime when = stationDateTime(a[8]);
    const QString user = text(a[12]).trimmed();
    const QString station = text(a[15]).trimmed();
    const qint64 number = c.insertReturningKey(
        QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (IdNum, HospNum, ItemID, RevenueID, Quantity, Amount, "
                       "RequestDate, StationID, UserID, Remarks, Description, DosageID, PatientType, RequestDocID, "
                       "RequestDocName, Stat, IsGeneric, ToInclude, RecordStatus) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {idNum, text(a[0]).trimmed(), item, revenue, quantity, amount, when, station, user, text(a[13]).trimmed(),
         text(a[14]).trimmed(), text(a[6]).trimmed(), text(a[2]).trimmed(), text(a[10]).trimmed(), text(a[22]).trimmed(),
         text(a[16]).trimmed(), text(a[17]).trimmed(), text(a[30]).trimmed() == u"1"},
        QStringLiteral("RequestNum"));
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                             "TransDate, RevenueID, RequestDocID, RequestDocName, UserID, Remarks, Description, StationID, "
                             "Refnum, RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
              {text(a[0]).trimmed(), idNum, text(a[2]).trimmed(), item, amount, quantity, when, revenue,
               text(a[10]).trimmed(), text(a[22]).trimmed(), user, text(a[13]).trimmed(), text(a[14]).trimmed(), station,
               requestNumber(number)});
    return db::ResultSet::fromRows({QStringLiteral("RequestNum")}, {{requestNumber(number)}});
}

// Brings the admission's list of medicines up to date with what the pharmacy issued and took back; what
// the nurses marked as given stays.
db::ResultSet insertPatientMedicines(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    db::ResultSet moved = c.query(
        QStringLiteral("SELECT s.ItemId, SUM(CASE WHEN s.MovementType = 1 THEN s.Quantity ELSE 0 END) AS Issued, "
                       "SUM(CASE WHEN s.MovementType = 2 THEN s.Quantity ELSE 0 END) AS Returned "
                       "FROM INVENTORY..tbInvStockcard s JOIN INVENTORY..tbInvLocation l ON l.LocationID = s.LocationID "
                       "WHERE s.IDNum = ? AND l.InventoryType = 'P' GROUP BY s.ItemId"),
        {idNum});
    QList<QVariantList> rows;
    while (moved.next())
        rows.append({moved.value(QStringLiteral("ItemId")), moved.number(QStringLiteral("Issued")),
                     moved.number(QStringLiteral("Returned"))});
    for (const QVariantList &row : rows)
        c.execute(QStringLiteral("INSERT INTO STATION..tbNursePatientMedicines (IdNum, ItemID, QtyIssued, QtyReturned) "
                                 "VALUES (?, ?, ?, ?) ON CONFLICT (IdNum, ItemID) DO UPDATE SET "
                                 "QtyIssued = excluded.QtyIssued, QtyReturned = excluded.QtyReturned"),
                  {idNum, row[0], row[1], row[2]});
    return {};
}

// The item's high-alert and refrigerated tags; no row for an unknown item.
db::ResultSet highAlertRefrigerated(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT COALESCE(HighAlert, 0) AS HighAlert, COALESCE(Refrigerated, 0) AS Refrigerated "
                                  "FROM INVENTORY..tbInvMaster WHERE ItemID = ?"),
                   {text(a[0]).trimmed()});
}

// The admission's requests of one department per save (one request time, one nurse), newest first: when
// and by whom, how many items, and the save's key (its first request's number); or, in items mode, the
// items of the save that the key names.
db::ResultSet requestsByRevenue(db::Connection &c, const db::Params &a)
{
    const QString revenue = text(a[0]).trimmed();
    const QString idNum = text(a[1]).trimmed();
    if (db::value::integer(a[2]) != 0) {
        db::ResultSet saves = c.query(
            QStringLiteral("SELECT f.RequestDate, f.UserID, COUNT(*) AS Items, MIN(f.RequestNum) AS FirstRequest, "
                           "MAX(CASE WHEN p.EmployeeID IS NULL THEN f.UserID "
                           "ELSE TRIM(COALESCE(p.LastName, '') || ', ' || COALESCE(p.FirstName, '')) END) AS Nurse "
                           "FROM STATION..tbNurseCommunicationFile f "
                           "LEFT OUTER JOIN PASSWORD..tbpasswordmain p ON p.EmployeeID = f.UserID "
                           "WHERE f.IdNum = ? AND f.RevenueID = ? GROUP BY f.RequestDate, f.UserID "
                           "ORDER BY f.RequestDate DESC, FirstRequest DESC"),
            {idNum, revenue});
        QList<QVariantList> rows;
        while (saves.next())
            rows.append({QLocale::c().toString(saves.dateTime(QStringLiteral("RequestDate")), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
                         saves.text(QStringLiteral("Nurse")), saves.integer(QStringLiteral("Items")),
                         QString::number(saves.integer(QStringLiteral("FirstRequest")))});
        return db::ResultSet::fromRows({QStringLiteral("Date/Time Requested"), QStringLiteral("Requesting Nurse"),
                                        QStringLiteral("No. of Items"), QStringLiteral("Key")},
                                       rows);
    }
    return c.query(QStringLiteral("SELECT f.ItemID AS Code, f.Description, f.DosageID AS Frequency, f.Quantity, f.Remarks "
                                  "FROM STATION..tbNurseCommunicationFile f JOIN STATION..tbNurseCommunicationFile k "
                                  "ON k.IdNum = f.IdNum AND k.RevenueID = f.RevenueID AND k.UserID = f.UserID "
                                  "AND k.RequestDate = f.RequestDate "
                                  "WHERE f.IdNum = ? AND f.RevenueID = ? AND CAST(k.RequestNum AS TEXT) = ? ORDER BY f.RequestNum"),
                   {idNum, revenue, text(a[3]).trimmed()});
}

} // namespace

void registerWardRequestProcedures(db::ProcedureRegistry &registry)
{
    QList<db::ProcedureParam> logBook;
    for (const char *name : {"HospNum", "IDNum", "PatientType", "ItemID", "Amount", "Quantity", "DosageID", "SectionID",
                             "RequestDate", "RevenueID", "RequestDocID", "Reserved", "UserID", "Remarks", "Description",
                             "StationID", "Stat", "IsGeneric", "SpecimenID", "TransplantID", "DialysisID", "AMPickUp",
                             "RequestDocName"})
        logBook.append(db::param(QLatin1StringView(name)));
    // The orders' sending adds these; a ward request leaves them at their defaults.
    logBook.append({db::optionalParam(QStringLiteral("Portable"), 0), db::optionalParam(QStringLiteral("Reason"), QString()),
                    db::optionalParam(QStringLiteral("RequestingDoctor"), QString()),
                    db::optionalParam(QStringLiteral("OnCall"), QString()), db::optionalParam(QStringLiteral("Extra1"), 0),
                    db::optionalParam(QStringLiteral("Extra2"), 0), db::optionalParam(QStringLiteral("Extra3"), QString()),
                    db::optionalParam(QStringLiteral("ToInclude"), QStringLiteral("0"))});
    registry.add(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), logBook, db::ProcAccess::Writes, appendNurseLogBook);
    registry.add(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
                 {db::param(QStringLiteral("IdNum"))}, db::ProcAccess::Writes, insertPatientMedicines);
    registry.add(QStringLiteral("STATION..GetRequestByRevenueID"),
                 {db::param(QStringLiteral("RevenueID")), db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("Mode")),
                  db::optionalParam(QStringLiteral("Key"), QString())},
                 db::ProcAccess::Reads, requestsByRevenue);
    registry.add(QStringLiteral("INVENTORY..CheckHAlertRefrigerated"), {db::param(QStringLiteral("ItemID"))},
                 db::ProcAccess::Reads, highAlertRefrigerated);
}

} // namespace hospital_db
