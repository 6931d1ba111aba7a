/*
 * Answers the inventory and nursing procedure calls with plain SQL run through the connection.
 * registerInventoryProcedures() ties each procedure name to a function here, with its parameter
 * names and whether it reads or writes. The functions take their arguments by position, so the
 * order of the registered parameters and the indexes used in a function must change together.
 * Reading functions hand back rows, and for several of them the absence of a row is itself the
 * answer; writing ones give back an empty result. No function opens a transaction, so joining
 * several calls into one unit is up to the caller.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "NumberReading.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

// No row means that the location has no record of the item, which is not the same as a row with
// OnHand 0.
db::ResultSet drugInvent(db::Connection &c, const QVariantList &args)
{
    return c.query(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvent WHERE LocationID = ? AND ItemID = ?"),
                   {args.at(0), args.at(1)});
}

// The user's lines of one credit memo of the admission.
db::ResultSet eraseCreditMemo(db::Connection &c, const QVariantList &args)
{
    // All three values must match, so another user's lines for the same memo stay. If there are
    // none, nothing is deleted and that is no error. The admission comes before the memo number
    // here, while appendCreditMemo() takes the memo number second and the admission last.
    c.execute(QStringLiteral("DELETE FROM INVENTORY..tbInvCreditMemoWork WHERE UserID = ? AND IdNum = ? AND RefNum = ?"),
              {args.at(0), args.at(1), args.at(2)});
    return {};
}

db::ResultSet appendCreditMemo(db::Connection &c, const QVariantList &args)
{
    // The arguments go in as they came, so their order has to be that of the columns listed here.
    // The parameter names are no guide: the fifth, registered as monQuantity, fills Amount.
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvCreditMemoWork (UserID, RefNum, Description, Quantity, Amount, "
                             "ChargeSlip, QtyIssued, IdNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              args);
    return {};
}

// What is left of the medicine in the admission's hands: issued and neither given nor returned. Mode 2
// counts every medicine of the item's generic, so that another brand of the same drug counts too.
db::ResultSet notAdministeredMeds(db::Connection &c, const QVariantList &args)
{
    // Both forms hold two placeholders, so one argument list serves either; that is why the plain
    // form tests the same item twice. In the wide form the direct comparison also keeps an item
    // without a GenericID, which the join cannot match.
    const QString items = db::value::text(args.at(2)).trimmed() == u"2"
                              ? QStringLiteral("(m.ItemID = ? OR m.ItemID IN (SELECT g.ItemID FROM INVENTORY..tbInvMaster g "
                                               "JOIN INVENTORY..tbInvMaster i ON i.GenericID = g.GenericID WHERE i.ItemID = ?))")
                              : QStringLiteral("(m.ItemID = ? OR m.ItemID = ?)");
    // Issued 10, administered 6 and returned 1 leave 3 unused. SUM without GROUP BY gives one row
    // even when the admission has no such medicine, and Unused is then NULL, not 0.
    return c.query(QStringLiteral("SELECT SUM(m.QtyIssued - m.QtyAdministered - m.QtyReturned) AS Unused "
                                  "FROM STATION..tbNursePatientMedicines m WHERE m.IdNum = ? AND %1")
                       .arg(items),
                   {args.at(0), args.at(1), args.at(1)});
}

// The answer is whether a row comes back; the ItemID in it is just the one asked for. An unknown
// item and one that is not flagged look alike.
db::ResultSet checkIfPNF(db::Connection &c, const QVariantList &args)
{
    return c.query(QStringLiteral("SELECT ItemID FROM INVENTORY..tbInvMaster WHERE ItemID = ? AND IsPNF = 1"),
                   {args.at(0)});
}

// A row while the patient's latest dialysis transaction is the first Z-package with its case rate.
db::ResultSet zFirstPackage(db::Connection &c, const QVariantList &args)
{
    // Of several transactions on the same date the one with the highest TransNum counts as the
    // latest. The type is tested afterwards, not in the WHERE clause, since a later transaction of
    // another type has to end the answer instead of being passed over.
    db::ResultSet last = c.query(QStringLiteral("SELECT TransDate, TransType, PackageNo FROM capd..tbcapdTransaction "
                                                "WHERE HospNum = ? ORDER BY TransDate DESC, TransNum DESC")
                                     + c.dialect().limit(1),
                                 {args.at(0)});
    // Spaces and letter case in the stored type are ignored. All the ways to fail, including a
    // patient without transactions, give an empty result that still has its column.
    if (!last.next() || last.text(QStringLiteral("TransType")).trimmed().toUpper() != u"ZPACKAGE AND CASERATE"
        || last.integer(QStringLiteral("PackageNo")) != 1)
        return db::ResultSet::fromRows({QStringLiteral("LastPDTransaction")}, {});
    // The C locale keeps the date's form the same on every workstation, whatever its regional
    // settings. The type follows the date in its stored spelling, trimmed.
    const QString when = QLocale::c().toString(last.dateTime(QStringLiteral("TransDate")), QStringLiteral("MM/dd/yyyy"));
    return db::ResultSet::fromRows({QStringLiteral("LastPDTransaction")},
                                   {{when + QStringLiteral(" - ") + last.text(QStringLiteral("TransType")).trimmed()}});
}

// The company price of the item at the location; no row when none is set.
db::ResultSet companyPrice(db::Connection &c, const QVariantList &args)
{
    // The item comes first and the location second, the reverse of drugInvent().
    return c.query(QStringLiteral("SELECT CompanyPrice FROM INVENTORY..tbInvCompanyPrice WHERE ItemID = ? AND LocationID = ?"),
                   {args.at(0), args.at(1)});
}

// What one unit of the item cost the patient on that charge slip: the slip's issues of it, amount over
// quantity; no row when the slip issued none.
db::ResultSet actualAmount(db::Connection &c, const QVariantList &args)
{
    // Total over total weights the issues by quantity: 2 units for 30 and 3 units for 50 give 80 /
    // 5 = 16, not the average of the two unit prices. Without the HAVING clause a slip with no
    // matching issue would still give one row, holding NULL.
    return c.query(QStringLiteral("SELECT SUM(Amount) / SUM(Quantity) AS Amount FROM INVENTORY..tbInvStockcard "
                                  "WHERE RefNum = ? AND ItemId = ? AND MovementType = 1 AND Quantity > 0 "
                                  "HAVING SUM(Quantity) > 0"),
                   {db::value::text(args.at(0)).trimmed(), db::value::text(args.at(1)).trimmed()});
}

// A return as the department receives it: pending, under its credit memo, for the department to process.
db::ResultSet saveCreditMemoCommunication(db::Connection &c, const QVariantList &a)
{
    using db::value::text;
    // An argument that yields no number is stored as 0. The range passed in differs by column: the
    // quantity issued uses the signed one, the quantity returned does not.
    const auto number = [&a](int i, const char *what, const db::number::Range &range) {
        return db::number::argument(a.at(i), QString::fromLatin1(what), range).value_or(0);
    };
    // Twelve arguments fill thirteen columns; the last, RequestDate, comes from the connection and
    // not from the caller. The texts are trimmed except the remarks, which are kept as entered.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (HospNum, IdNum, RevenueID, ItemID, QtyIssued, "
                             "Quantity, Amount, RefNum, CreditMemoNum, Remarks, UserID, StationID, RequestDate) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a.at(0)).trimmed(), text(a.at(1)).trimmed(), text(a.at(2)).trimmed(), text(a.at(3)).trimmed(),
               number(4, "quantity issued", db::number::SignedQuantity), number(5, "quantity returned", db::number::Quantity),
               number(6, "amount", db::number::Money), text(a.at(7)).trimmed(), text(a.at(8)).trimmed(), text(a.at(9)),
               text(a.at(10)).trimmed(), text(a.at(11)).trimmed(), c.serverNow()});
    return {};
}

// The lines of a credit memo as its slip prints them again: the items returned under it, where they
// went back to and who posted them.
db::ResultSet creditMemoPrint(db::Connection &c, const QVariantList &a)
{
    // The outer joins keep a returned item on the slip even when its location or user is no longer
    // on file. Joining NULL with || would make the whole name NULL, hence COALESCE on each part;
    // TRIM takes off the space left by a missing middle name. Movement type 2 selects the returns,
    // where actualAmount() reads type 1, the issues.
    return c.query(QStringLiteral("SELECT s.ItemId AS ItemID, s.Quantity, s.Amount, s.RefNum, "
                                  "COALESCE(l.Location, '') AS DispenserName, "
                                  "TRIM(COALESCE(u.LastName, '') || ', ' || COALESCE(u.FirstName, '') || ' ' "
                                  "|| COALESCE(u.MiddleName, '')) AS Encoder "
                                  "FROM INVENTORY..tbInvStockcard s "
                                  "LEFT OUTER JOIN INVENTORY..tbInvLocation l ON l.LocationID = s.LocationID "
                                  "LEFT OUTER JOIN PASSWORD..tbpasswordmain u ON u.EmployeeID = s.UserID "
                                  "WHERE s.IDNum = ? AND s.CreditMemoNum = ? AND s.MovementType = 2 "
                                  "ORDER BY s.SequenceNumber"),
                   {db::value::text(a.at(0)).trimmed(), db::value::text(a.at(1)).trimmed()});
}

} // namespace

// A procedure that calls execute() is registered as Writes, one that only queries as Reads; keep
// the two in step when a function changes.
void registerInventoryProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..Drug_Invent"),
                 {db::param(QStringLiteral("LocationID")), db::param(QStringLiteral("ItemID"))}, db::ProcAccess::Reads,
                 drugInvent);
    registry.add(QStringLiteral("INVENTORY..Pharma_EraseCM"),
                 {db::param(QStringLiteral("strID")), db::param(QStringLiteral("strIdNum")),
                  db::param(QStringLiteral("strRefNum"))},
                 db::ProcAccess::Writes, eraseCreditMemo);
    // Eight parameters for the eight columns in appendCreditMemo(), which passes the list on
    // unchanged: adding or moving one here means changing its INSERT as well.
    registry.add(QStringLiteral("INVENTORY..Pharma_AppendCM"),
                 {db::param(QStringLiteral("strUserID")), db::param(QStringLiteral("strRefNum")),
                  db::param(QStringLiteral("strDescription")), db::param(QStringLiteral("intQuantity")),
                  db::param(QStringLiteral("monQuantity")), db::param(QStringLiteral("strChargeSlip")),
                  db::param(QStringLiteral("intQtyIssued")), db::param(QStringLiteral("strIdNum"))},
                 db::ProcAccess::Writes, appendCreditMemo);
    registry.add(QStringLiteral("INVENTORY..Pharma_GetActualAmount"),
                 {db::param(QStringLiteral("ChargeSlip")), db::param(QStringLiteral("ItemID"))}, db::ProcAccess::Reads,
                 actualAmount);
    registry.add(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
                 {db::param(QStringLiteral("HospNum")), db::param(QStringLiteral("IdNum")), db::param(QStringLiteral("RevenueID")),
                  db::param(QStringLiteral("ItemID")), db::param(QStringLiteral("QtyIssued")), db::param(QStringLiteral("Quantity")),
                  db::param(QStringLiteral("Amount")), db::param(QStringLiteral("RefNum")), db::param(QStringLiteral("CreditMemoNum")),
                  db::param(QStringLiteral("Remarks")), db::param(QStringLiteral("UserID")), db::param(QStringLiteral("StationID"))},
                 db::ProcAccess::Writes, saveCreditMemoCommunication);
    // The parameter called RefNum is compared with CreditMemoNum; the RefNum column in the rows
    // that come back is a different value.
    registry.add(QStringLiteral("INVENTORY..Pharma_GetCMPrint"),
                 {db::param(QStringLiteral("IdNum")), db::param(QStringLiteral("RefNum"))}, db::ProcAccess::Reads,
                 creditMemoPrint);
    // Mode is compared as text after trimming, so 2 and "2" widen the search to the generic, and
    // any other value means this item alone.
    registry.add(QStringLiteral("STATION..Check_NotAdministeredMeds"),
                 {db::param(QStringLiteral("IdNum")), db::param(QStringLiteral("ItemID")), db::param(QStringLiteral("Mode"))},
                 db::ProcAccess::Reads, notAdministeredMeds);
    registry.add(QStringLiteral("STATION..CheckIfPNF"), {db::param(QStringLiteral("ItemID"))}, db::ProcAccess::Reads,
                 checkIfPNF);
    registry.add(QStringLiteral("INVENTORY..sp_Get_CompanyPrice"),
                 {db::param(QStringLiteral("ItemID")), db::param(QStringLiteral("LocationID"))}, db::ProcAccess::Reads,
                 companyPrice);
    registry.add(QStringLiteral("STATION..CheckZFirstPackagePx"), {db::param(QStringLiteral("HospNum"))},
                 db::ProcAccess::Reads, zFirstPackage);
}

} // namespace hospital_db
