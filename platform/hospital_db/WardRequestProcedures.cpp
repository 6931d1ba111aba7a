/*
 * Serves the ward's medicine list, its review of past requests and an item's handling tags. The
 * medicine procedure recomputes totals from the pharmacy's stock movements and stores them per
 * admission and item. The request procedure works in two steps: one mode lists the saves, each
 * with a key, and the other takes such a key back and returns that save's items. The registration
 * at the end sets the argument positions that the functions read.
 */
#include "Connection.h"
#include "DbError.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

using db::value::text;

// Brings the admission's list of medicines up to date with what the pharmacy issued and took back; what
// the nurses marked as given stays.
db::ResultSet insertPatientMedicines(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    // Type 1 movements add up as issued and type 2 as returned, at locations of inventory type 'P'
    // only. Issues of 10 and 5 and a return of 3 give 15 and 3; the two are kept apart, not
    // netted.
    db::ResultSet moved = c.query(
        QStringLiteral("SELECT s.ItemId, SUM(CASE WHEN s.MovementType = 1 THEN s.Quantity ELSE 0 END) AS Issued, "
                       "SUM(CASE WHEN s.MovementType = 2 THEN s.Quantity ELSE 0 END) AS Returned "
                       "FROM INVENTORY..tbInvStockcard s JOIN INVENTORY..tbInvLocation l ON l.LocationID = s.LocationID "
                       "WHERE s.IDNum = ? AND l.InventoryType = 'P' GROUP BY s.ItemId"),
        {idNum});
    // The rows are copied out first, so no write runs while the query's result is still being
    // read.
    QList<QVariantList> rows;
    while (moved.next())
        rows.append({moved.value(QStringLiteral("ItemId")), moved.number(QStringLiteral("Issued")),
                     moved.number(QStringLiteral("Returned"))});
    // The totals replace the stored ones instead of being added, so running this twice gives the
    // same figures. Only the two quantities are touched on an existing row, and no row is deleted.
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
    // A tag that was never set reads as 0, so the caller gets a number for each known item.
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
    // A nonzero Mode lists the saves; 0 returns the items of one save.
    if (db::value::integer(a[2]) != 0) {
        // Nurse is the same throughout a group, and MAX only lets it stand outside GROUP BY. A
        // user missing from the user master shows as the bare ID; one with a last name only shows
        // as "Cruz,". FirstRequest settles the order of saves made at the same time.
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
        // The time is turned into text here, 14:05:09 becoming "02:05:09 PM". The key is text as
        // well, matching the comparison in items mode.
        while (saves.next())
            rows.append({QLocale::c().toString(saves.dateTime(QStringLiteral("RequestDate")), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")),
                         saves.text(QStringLiteral("Nurse")), saves.integer(QStringLiteral("Items")),
                         QString::number(saves.integer(QStringLiteral("FirstRequest")))});
        return db::ResultSet::fromRows({QStringLiteral("Date/Time Requested"), QStringLiteral("Requesting Nurse"),
                                        QStringLiteral("No. of Items"), QStringLiteral("Key")},
                                       rows);
    }
    // k is the request the key names, and f each request sharing its admission, department, nurse
    // and time. For a save of requests 101, 102 and 103 the key "101" returns all three. Admission
    // and department are tested too, so a key from another admission finds nothing.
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
    // STATION..Nurse_AppendNurseLogBook, which the ward requests send too, stands with the orders' sending.
    registry.add(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
                 {db::param(QStringLiteral("IdNum"))}, db::ProcAccess::Writes, insertPatientMedicines);
    // Key is optional because listing the saves never reads it.
    registry.add(QStringLiteral("STATION..GetRequestByRevenueID"),
                 {db::param(QStringLiteral("RevenueID")), db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("Mode")),
                  db::optionalParam(QStringLiteral("Key"), QString())},
                 db::ProcAccess::Reads, requestsByRevenue);
    registry.add(QStringLiteral("INVENTORY..CheckHAlertRefrigerated"), {db::param(QStringLiteral("ItemID"))},
                 db::ProcAccess::Reads, highAlertRefrigerated);
}

} // namespace hospital_db
