/*
 * Records the charges a station posts to an admission, along with oxygen readings, supervisor
 * transactions, unused package items and print lines, and lists, totals and reverses those
 * charges. Posted lines sit in two tables: appendCharging writes the log book,
 * STATION..tbNurseLogBook, while stock issues are only read here, from INVENTORY..tbInvStockcard.
 * The listing and the verification join both tables. A log-book line is reversed by adding a
 * negated counter-entry under the same slip, so the sums over that slip show what is left.
 * Handlers take their arguments by position, in the order registered at the end.
 */
#include "Connection.h"
#include "DbError.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"
#include "UserChecks.h"

#include <QLocale>

namespace hospital_db {

namespace {

using db::number::Money;
using db::number::Quantity;
using db::number::SignedQuantity;
using db::value::text;

// Month first on a 12-hour clock: five past two in the afternoon is written as "02:05:00 PM".
const QString StationDateFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

// A number the station sends, as text or number: empty is 0; anything that is not a number in the
// column's range the database refuses.
double numberOf(const QVariant &typed, const char *what, const db::number::Range &range)
{
    // An argument without a value becomes 0, so a blank amount or mark-up is stored as zero and
    // not as null.
    return db::number::argument(typed, QLatin1String(what), range).value_or(0);
}

QString plain(double value)
{
    // Fifteen significant digits hide binary rounding and drop trailing zeros: 1250.50 becomes
    // "1250.5", and a sum of 0.1 and 0.2 becomes "0.3".
    return QString::number(value, 'g', 15);
}

// Builds a list of plain parameters. A procedure with optional ones adds them with
// db::optionalParam, after these or in a list of its own.
QList<db::ProcedureParam> params(std::initializer_list<const char *> names)
{
    QList<db::ProcedureParam> list;
    for (const char *name : names)
        list.append(db::param(QLatin1StringView(name)));
    return list;
}

db::ResultSet appendCharging(db::Connection &c, const db::Params &a)
{
    // Argument 19, registered as Reserved, is passed over, so the mark-up is read from 20. The
    // admission, item, slip and revenue are stored trimmed because verifyORCharges and
    // updateCharging look lines up by equality with trimmed values. The status starts as an empty
    // text and becomes 'R' when the line is revoked.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, "
                             "RevenueID, TransCode, UserID, Description, PatientType, ChargeType, RoomID, StationID, "
                             "RequestDocID, Refnum, ARCode, RequestDocName, PackageID, MarkUp, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), numberOf(a[3], "amount", Money),
               numberOf(a[4], "quantity", Quantity), stationDateTime(a[5]), text(a[6]).trimmed(), text(a[7]),
               text(a[8]).trimmed(), text(a[9]), text(a[10]).trimmed(), text(a[11]), text(a[12]).trimmed(), text(a[13]).trimmed(),
               text(a[14]).trimmed(), text(a[15]).trimmed(), text(a[16]).trimmed(), text(a[17]), text(a[18]).trimmed(),
               numberOf(a[20], "mark-up", Money)});
    return {};
}

// The reading goes to the station's record of the charge and to the tank's history, which the next
// reading of that tank starts from.
db::ResultSet saveOxygenMonitoring(db::Connection &c, const db::Params &a)
{
    // One reading of the clock serves both inserts, so the charge's record and the tank's history
    // carry the same time.
    const QDateTime now = c.serverNow();
    // Both readings are converted before the first insert, so a refused number leaves neither
    // table with a row.
    const double initial = numberOf(a[3], "initial reading", Quantity);
    const double last = numberOf(a[4], "last reading", Quantity);
    // Quantity and Amount are stored as the caller sends them; they are not worked out from the
    // two readings.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseOxygenMonitoring (IDNum, RefNum, ItemID, InitialR, LastR, "
                             "Quantity, Amount, TankNum, UserID, StationID, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), initial, last, text(a[5]).trimmed(),
               text(a[6]).trimmed(), text(a[7]).trimmed(), text(a[8]).trimmed(), text(a[9]).trimmed(), now});
    // The history row repeats the readings under the item and tank number and carries no quantity
    // or amount.
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, IDNum, "
                             "RefNum, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[2]).trimmed(), text(a[7]).trimmed(), now, initial, last, text(a[0]).trimmed(),
               text(a[1]).trimmed(), text(a[8]).trimmed()});
    return {};
}

db::ResultSet saveSupervisorTransaction(db::Connection &c, const db::Params &a)
{
    // The nine arguments are bound in their registered order, with the server's time as the tenth
    // value. The transaction name alone keeps its outer blanks.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSupervisorTransaction (IDNum, RevenueID, ItemID, SupervisorID, "
                             "RefNum, TransactionName, ORSection, NewPrice, UserID, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), text(a[3]).trimmed(),
               text(a[4]).trimmed(), text(a[5]), text(a[6]).trimmed(), text(a[7]).trimmed(), text(a[8]).trimmed(),
               c.serverNow()});
    return {};
}

db::ResultSet savePackageItemsUnused(db::Connection &c, const db::Params &a)
{
    // The admission and slip are kept with each unused item, so the row can be traced to the
    // charge it belongs to. The time is the server's, not the station's.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNursePackageItemsUnused (IDNum, PackageID, RevenueID, SummaryCode, "
                             "Quantity, Amount, LocationID, UserID, RefNum, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), text(a[3]).trimmed(),
               text(a[4]).trimmed(), text(a[5]).trimmed(), text(a[6]).trimmed(), text(a[7]).trimmed(),
               text(a[8]).trimmed(), c.serverNow()});
    return {};
}

// One line of a slip's print buffer: item, amount, quantity, revenue, description, station, slip.
void insertPrintLine(db::Connection &c, const db::Params &line)
{
    // The caller has to supply exactly seven values in this column order. saveChargePrint and
    // reprintChargeSlip both write through here, so a new column has to be added in both.
    c.execute(QStringLiteral("INSERT INTO STATION..tbORChargePrint (ItemID, Amount, Quantity, RevenueID, Description, "
                             "StationID, ChargeSlip) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              line);
}

db::ResultSet saveChargePrint(db::Connection &c, const db::Params &a)
{
    // The last two parameters are optional, so they are read with value(), which gives an empty
    // QVariant when the list is shorter; indexing past the end would be invalid.
    insertPrintLine(c, {text(a[0]).trimmed(), numberOf(a[1], "amount", Money), numberOf(a[2], "quantity", Quantity),
                        text(a[3]).trimmed(), text(a[4]), text(a.value(5)).trimmed(), text(a.value(6)).trimmed()});
    return {};
}

// The department a stock line is charged under: the station's revenue whose stock location it came from.
const QString stockDepartment =
    QStringLiteral("(SELECT MIN(r.RevenueID) FROM BUILD_FILE..tbCoRevenueCode r "
                   "INNER JOIN STATION..tbNurseChargingCodes cc ON cc.RevenueID = r.RevenueID AND cc.StationID = ? "
                   "WHERE r.LocationID = s.LocationID)");

// The slip's stock issues again as print lines, its package items left out while the package slip is
// printed on its own.
db::ResultSet reprintChargeSlip(db::Connection &c, const db::Params &a)
{
    const QString slip = text(a[0]).trimmed();
    // The station is fixed: it selects the charging codes that decide the department and is also
    // written on the print lines.
    const QString station = QStringLiteral("OR");
    // Only the setting "1", with outer blanks ignored, leaves package items out; with other values
    // they are printed among the rest.
    const bool packagesApart =
        text(c.scalar(QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = ? ORDER BY SetupID"),
                      {QStringLiteral("OnlyShowPackageCSlip")}))
            .trimmed()
        == u"1";
    // The slip's earlier print lines go first, so printing it twice replaces them instead of
    // doubling them.
    c.execute(QStringLiteral("DELETE FROM STATION..tbORChargePrint WHERE ChargeSlip = ?"), {slip});
    // The station is bound before the slip because the department subquery stands in the select
    // list, ahead of the WHERE. A stock card whose location gives no department for the station
    // keeps its own revenue, and an item missing from the inventory master shows its code as
    // description. The text "1%2" is the movement type 1 followed by the optional package
    // condition, which therefore begins with a blank.
    db::ResultSet rows = c.query(
        QStringLiteral("SELECT s.ItemId, s.Amount, s.Quantity, COALESCE(%1, s.RevenueID) AS RevenueID, "
                       "COALESCE(m.ItemName, s.ItemId) AS Description FROM INVENTORY..tbInvStockcard s "
                       "LEFT OUTER JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemId "
                       "WHERE s.RefNum = ? AND s.Quantity > 0 AND s.MovementType = 1%2 ORDER BY s.SequenceNumber")
            .arg(stockDepartment,
                 packagesApart ? QStringLiteral(" AND COALESCE(s.PackageID, '') = ''") : QString()),
        {station, slip});
    // Each line is stored with the slip number, by which the next reprint finds and deletes it.
    while (rows.next())
        insertPrintLine(c, {rows.text(QStringLiteral("ItemId")), rows.number(QStringLiteral("Amount")),
                            rows.number(QStringLiteral("Quantity")), rows.text(QStringLiteral("RevenueID")),
                            rows.text(QStringLiteral("Description")), station, slip});
    return {};
}

// Every line posted to the admission from the station, revocations included, oldest first: the log
// book's lines and the stock issued from the station's locations.
db::ResultSet listAllORCharges(db::Connection &c, const db::Params &a)
{
    const QString hospNum = text(a[0]).trimmed();
    const QString idNum = text(a[1]).trimmed();
    const QString station = text(a[2]).trimmed();
    // The piece is filled in twice, once with l.UserID and once with s.UserID. The code itself is
    // shown when no employee matches, or when the last name is null, since joining a null text
    // gives null.
    const QString userName = QStringLiteral("COALESCE((SELECT TRIM(COALESCE(p.FirstName, '') || ' ' || p.LastName) "
                                            "FROM PASSWORD..tbpasswordmain p WHERE p.EmployeeID = %1), %1)");
    // The station is bound twice in a row: it ends the first half's condition, then opens the
    // second half inside the department subquery. The union is sorted by position: 7 is the date,
    // 12 the source and 13 the row number within that source. At the same moment, log-book lines
    // (source 0) therefore come before stock issues (source 1).
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT l.RevenueID, l.ItemID, l.Description, l.Quantity, l.Amount, l.Refnum AS RefNum, l.TransDate, "
                       "%1 AS UserName, '' AS LocationID, COALESCE(l.PackageID, '') AS PackageID, '' AS DosageID, "
                       "0 AS Source, l.LogBookID AS RowID FROM STATION..tbNurseLogBook l "
                       "WHERE l.HospNum = ? AND l.IDNum = ? AND l.StationID = ? "
                       "UNION ALL "
                       "SELECT COALESCE(%2, s.RevenueID), s.ItemId, COALESCE(m.ItemName, s.ItemId), s.Quantity, s.Amount, "
                       "s.RefNum, s.TransDate, %3, s.LocationID, COALESCE(s.PackageID, ''), COALESCE(s.DosageID, ''), "
                       "1, s.SequenceNumber FROM INVENTORY..tbInvStockcard s "
                       "LEFT OUTER JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemId "
                       "WHERE s.HospNum = ? AND s.IDNum = ? AND s.MovementType = 1 AND s.LocationID IN "
                       "(SELECT r.LocationID FROM BUILD_FILE..tbCoRevenueCode r INNER JOIN STATION..tbNurseChargingCodes cc "
                       "ON cc.RevenueID = r.RevenueID WHERE cc.StationID = ?) "
                       "ORDER BY 7, 12, 13")
            .arg(userName.arg(QStringLiteral("l.UserID")), stockDepartment, userName.arg(QStringLiteral("s.UserID"))),
        {hospNum, idNum, station, station, hospNum, idNum, station});
    // Eleven names for thirteen selected columns: Source and RowID serve the sorting and are not
    // returned.
    const QStringList columns{QStringLiteral("RevenueID"), QStringLiteral("ItemID"),   QStringLiteral("Description"),
                              QStringLiteral("Quantity"),  QStringLiteral("Amount"),   QStringLiteral("RefNum"),
                              QStringLiteral("TransDate"), QStringLiteral("UserName"), QStringLiteral("LocationID"),
                              QStringLiteral("PackageID"), QStringLiteral("DosageID")};
    QList<QVariantList> rows;
    // Amounts, quantities and dates leave as text. The C locale keeps the AM and PM marks the same
    // whatever language the workstation uses.
    while (rs.next())
        rows.append(QVariantList{rs.text(0), rs.text(1), rs.text(2), plain(db::value::number(rs.value(3))),
                                 plain(db::value::number(rs.value(4))), rs.text(5),
                                 QLocale::c().toString(rs.dateTime(QStringLiteral("TransDate")), StationDateFormat),
                                 rs.text(7), rs.text(8), rs.text(9), rs.text(10)});
    return db::ResultSet::fromRows(columns, rows);
}

// What is left of one posted line (its postings and counter-entries together); no row when the slip
// holds no such line.
db::ResultSet verifyORCharges(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a[0]).trimmed();
    const QString item = text(a[1]).trimmed();
    const QString slip = text(a[2]).trimmed();
    const QString revenue = text(a[3]).trimmed();
    // Without a GROUP BY the sums give one row even when nothing matches, so the count tells a
    // missing line from one reversed to zero. The revenue is compared in the log-book half only: a
    // stock card's own revenue can differ from the department that listAllORCharges shows for it.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT COUNT(*) AS Lines, COALESCE(SUM(Amount), 0) AS Amount, COALESCE(SUM(Quantity), 0) AS Qty "
                       "FROM (SELECT Amount, Quantity FROM STATION..tbNurseLogBook WHERE IDNum = ? AND ItemID = ? "
                       "AND Refnum = ? AND RevenueID = ? "
                       "UNION ALL SELECT Amount, Quantity FROM INVENTORY..tbInvStockcard WHERE IDNum = ? AND ItemId = ? "
                       "AND RefNum = ? AND MovementType = 1) x"),
        {idNum, item, slip, revenue, idNum, item, slip});
    QList<QVariantList> rows;
    // A posting of 2 for 500 with its counter-entry of -2 for -500 counts two lines and returns a
    // row of zeros; a slip without the item counts none and returns no row.
    if (rs.next() && rs.integer(QStringLiteral("Lines")) > 0)
        rows.append(QVariantList{rs.number(QStringLiteral("Amount")), rs.number(QStringLiteral("Qty"))});
    return db::ResultSet::fromRows({QStringLiteral("Amount"), QStringLiteral("Qty")}, rows);
}

const QString RevocationRight = QStringLiteral("22");
const QString RevocationRefusal = QStringLiteral("Sorry, you don't have access right to revoke charges.");

// The counter-entry of a posted line under its own slip, for a transaction user with right "22": the
// listed amount and quantity negated, the line's description and station kept; the line and its
// counter-entry both marked revoked.
db::ResultSet updateCharging(db::Connection &c, const db::Params &a)
{
    // The right is checked ahead of the lookup and both writes, so a refusal comes before anything
    // is changed.
    requireRight(c, text(a[7]), RevocationRight, RevocationRefusal);
    const QString idNum = text(a[1]).trimmed();
    const QString item = text(a[2]).trimmed();
    const QString revenue = text(a[6]).trimmed();
    const QString slip = text(a[11]).trimmed();
    // Both numbers are converted before the line is marked, so a refused value cannot leave a line
    // marked as revoked without its counter-entry.
    const double amount = numberOf(a[3], "amount", Money);
    const double quantity = numberOf(a[4], "quantity", Quantity);
    // Several rows can share this key. The one with the lowest LogBookID supplies the description,
    // station and package of the counter-entry.
    db::ResultSet line = c.query(QStringLiteral("SELECT Description, StationID, PackageID FROM STATION..tbNurseLogBook "
                                                "WHERE IDNum = ? AND ItemID = ? AND Refnum = ? AND RevenueID = ? "
                                                "ORDER BY LogBookID"),
                                 {idNum, item, slip, revenue});
    // Only the log book is searched, so a slip that holds the item just as a stock issue is
    // refused here too, before a row is touched.
    if (!line.next())
        throw db::DbError(QStringLiteral("Slip %1 holds no posted line of item %2.").arg(slip, item), QStringLiteral("50000"));
    // The mark goes on each row with this key, not only on the one read above. The procedures
    // listed by postedProcedures leave rows with status 'R' out.
    c.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'R' WHERE IDNum = ? AND ItemID = ? "
                             "AND Refnum = ? AND RevenueID = ?"),
              {idNum, item, slip, revenue});
    // An amount of 1500 and a quantity of 2 are written as -1500 and -2, so verifyORCharges then
    // sums the pair to zero. The station comes from the posted line because listAllORCharges
    // filters by it; otherwise the counter-entry could be absent from the list that shows the
    // posting. PackageID is passed on as a raw value and not converted to text.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, "
                             "RevenueID, UserID, PatientType, TransCode, RoomID, Refnum, ARCode, SupervisorID, Remarks, "
                             "Description, StationID, PackageID, RecordStatus) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'R')"),
              {text(a[0]).trimmed(), idNum, item, -amount, -quantity,
               stationDateTime(a[5]), revenue, text(a[7]).trimmed(), text(a[8]).trimmed(), text(a[9]).trimmed(),
               text(a[10]).trimmed(), slip, text(a[12]).trimmed(), text(a[13]).trimmed(), text(a[14]).trimmed(),
               line.text(QStringLiteral("Description")), line.text(QStringLiteral("StationID")),
               line.value(QStringLiteral("PackageID"))});
    return {};
}

// The billing adjustment of a revoked stock line, for a transaction user (the last value) with right "22";
// without a user, only a ward request's or an order's note of a supervisor's cash-basis by-pass.
db::ResultSet appendBillAdjustInfo(db::Connection &c, const db::Params &a)
{
    static const QString byPassNote = QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.");
    if (!text(a[8]).trimmed().isEmpty() || !text(a[7]).endsWith(byPassNote) || text(a[4]).trimmed().isEmpty())
        requireRight(c, text(a[8]), RevocationRight, RevocationRefusal);
    // The quantity is checked against the SignedQuantity range, where the other handlers use
    // Quantity. The remarks are stored as sent, outer blanks included.
    c.execute(QStringLiteral("INSERT INTO BILLING..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, "
                             "Quantity, RefNum, Remarks, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), numberOf(a[3], "amount", Money),
               text(a[4]).trimmed(), numberOf(a[5], "quantity", SignedQuantity), text(a[6]).trimmed(), text(a[7]),
               c.serverNow()});
    return {};
}

// The packages of a group (7: the operating room's), by code.
db::ResultSet getAdmPackages(db::Connection &c, const db::Params &a)
{
    // The group is compared as a number, so the argument is converted before it is bound.
    return c.query(QStringLiteral("SELECT PackageID AS Code, Package AS Description, TotalGross FROM BUILD_FILE..tbCoADmPackage "
                                  "WHERE PackageGroup = ? ORDER BY PackageID"),
                   {db::value::number(a[0])});
}

// A package's items in the columns of the package list's item grid: the picture column empty, every
// item taken, no specimen chosen yet.
db::ResultSet getAdmPackageItems(db::Connection &c, const db::Params &a)
{
    // The group is bound before the package because its question mark stands in the join, ahead of
    // the WHERE, so the arguments go in as 1, then 0. A package of another group gives no rows.
    // The name comes from the inventory master, then from the package line, and last from the item
    // code.
    return c.query(QStringLiteral("SELECT '' AS Picture, i.ItemID, i.RevenueID, COALESCE(m.ItemName, i.Description, i.ItemID) "
                                  "AS Description, i.Quantity, COALESCE(i.Amount, 0) AS Amount, COALESCE(i.LocationID, '') "
                                  "AS LocationID, '1' AS Included, '' AS Specimen, '' AS DosageID "
                                  "FROM BUILD_FILE..tbCoPackageItems i INNER JOIN BUILD_FILE..tbCoADmPackage p "
                                  "ON p.PackageID = i.PackageID AND p.PackageGroup = ? "
                                  "LEFT OUTER JOIN INVENTORY..tbInvMaster m ON m.ItemID = i.ItemID "
                                  "WHERE i.PackageID = ? ORDER BY i.PackageItemID"),
                   {db::value::number(a[1]), text(a[0]).trimmed()});
}

} // namespace

void registerChargePostingProcedures(db::ProcedureRegistry &registry)
{
    // Reserved holds position 19 and has to stay in the list; without it MarkUp would move from
    // index 20, where appendCharging reads it.
    registry.add(QStringLiteral("STATION..Nurse_AppendCharging"),
                 params({"HospNum", "IDNum", "ItemID", "Amount", "Quantity", "TransDate", "RevenueID", "TransCode",
                         "UserID", "Description", "PatientType", "ChargeType", "RoomID", "StationID", "RequestDocID",
                         "RefNum", "ARCode", "RequestDocName", "PackageID", "Reserved", "MarkUp"}),
                 db::ProcAccess::Writes, appendCharging);
    registry.add(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                 params({"IDNum", "RefNum", "ItemID", "InitialReading", "LastReading", "Quantity", "Amount", "TankNum",
                         "UserID", "StationID"}),
                 db::ProcAccess::Writes, saveOxygenMonitoring);
    registry.add(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
                 params({"IDNum", "RevenueID", "ItemID", "SupervisorID", "RefNum", "TransactionName", "ORSection",
                         "NewPrice", "UserID"}),
                 db::ProcAccess::Writes, saveSupervisorTransaction);
    registry.add(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
                 params({"IDNum", "PackageID", "RevenueID", "SummaryCode", "Quantity", "Amount", "LocationID", "UserID",
                         "RefNum"}),
                 db::ProcAccess::Writes, savePackageItemsUnused);
    // Written out by hand because params() makes no optional parameters; the two optional ones
    // come last, where saveChargePrint allows for their absence.
    registry.add(QStringLiteral("STATION..sp_OR_SaveChargePrint"),
                 {db::param(QStringLiteral("ItemID")), db::param(QStringLiteral("Amount")),
                  db::param(QStringLiteral("Quantity")), db::param(QStringLiteral("RevenueID")),
                  db::param(QStringLiteral("Description")), db::optionalParam(QStringLiteral("StationID")),
                  db::optionalParam(QStringLiteral("ChargeSlip"))},
                 db::ProcAccess::Writes, saveChargePrint);
    // Registered as writing although it returns no rows, since a reprint rebuilds the slip's print
    // lines.
    registry.add(QStringLiteral("STATION..sp_OR_ReprintChargeSlip"), params({"ChargeSlip"}), db::ProcAccess::Writes,
                 reprintChargeSlip);
    registry.add(QStringLiteral("STATION..List_All_ORCharges"), params({"HospNum", "IDNum", "StationID"}),
                 db::ProcAccess::Reads, listAllORCharges);
    // The order differs from Nurse_AppendCharging: here the user is at 7 and the slip at 11,
    // against 8 and 15 there.
    registry.add(QStringLiteral("STATION..Nurse_UpdateCharging"),
                 params({"HospNum", "IDNum", "ItemID", "Amount", "Quantity", "TransDate", "RevenueID", "UserID",
                         "PatientType", "TransCode", "RoomID", "RefNum", "ARCode", "SupervisorID", "Remarks"}),
                 db::ProcAccess::Writes, updateCharging);
    // The optional user is added at the end and so arrives as argument 8, after the remarks.
    registry.add(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
                 params({"IDNum", "RevenueID", "ItemID", "Amount", "SupervisorID", "Quantity", "RefNum", "Remarks"})
                     << db::optionalParam(QStringLiteral("UserID")),
                 db::ProcAccess::Writes, appendBillAdjustInfo);
    registry.add(QStringLiteral("STATION..sp_Get_AdmPackages"), params({"PackageGroup"}), db::ProcAccess::Reads,
                 getAdmPackages);
    registry.add(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), params({"PackageID", "PackageGroup"}),
                 db::ProcAccess::Reads, getAdmPackageItems);
    // ChargeSlip is compared with the reference number of both tables, the value the listing
    // returns as RefNum.
    registry.add(QStringLiteral("STATION..sp_VerifyOR_Charges"), params({"IDNum", "ItemID", "ChargeSlip", "RevenueID"}),
                 db::ProcAccess::Reads, verifyORCharges);
}

} // namespace hospital_db
