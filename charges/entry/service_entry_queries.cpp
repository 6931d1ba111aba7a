/*
 * Runs the lookups behind service, procedure and doctors' fee entry. Each function sends one
 * statement over the caller's connection and copies the rows into plain structs, or hands back a
 * first value or a yes or no. No state is kept between calls, so they can be made in any order.
 * Column names and aliases in the SQL must match the names read from the rows below it.
 */
#include "service_entry_queries.h"

#include "Connection.h"
#include "FirstValue.h"
#include "NumberText.h"

namespace charges {

namespace {

// Holds one placeholder, the doctor's ID, and starts at FROM: doctorFees() puts the column list
// before it, ending in a space, and the ordering after it.
const QString ActiveFees = QStringLiteral(
    "FROM BUILD_FILE..tbCoDoctorBill WHERE DoctorID = ? AND Status = 1 AND Amount > 0");

} // namespace

QList<PackageItemLine> packageItems(db::Connection &c, const QString &packageId)
{
    // Rows with a Null or blank location are left out, and a Null amount becomes 0. Quantity and
    // amount are turned into text by PlainNumber, as the line keeps them.
    db::ResultSet rows = c.query(QStringLiteral(
        "SELECT RevenueID, SummaryCode, ItemID, Quantity, COALESCE(Amount, 0) AS Amount, LocationID, PackageID "
        "FROM BUILD_FILE..tbCoPackageItems WHERE PackageID = ? AND LocationID IS NOT NULL AND LocationID <> '' "
        "ORDER BY PackageItemID"),
        {packageId});
    QList<PackageItemLine> items;
    while (rows.next())
        items.append({rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("SummaryCode")),
                      rows.text(QStringLiteral("ItemID")), core::PlainNumber(rows.number(QStringLiteral("Quantity"))),
                      core::PlainNumber(rows.number(QStringLiteral("Amount"))), rows.text(QStringLiteral("LocationID")),
                      rows.text(QStringLiteral("PackageID"))});
    return items;
}

std::optional<QVariant> revenueStockLocation(db::Connection &c, const QString &revenueId)
{
    // The two tables share no ID here, only the name: Location must equal the revenue's ItemName.
    // Should several locations carry that name, the ordering puts the lowest LocationID first.
    return core::firstValue(c.query(QStringLiteral("SELECT l.LocationID FROM INVENTORY..tbInvLocation l "
                                        "JOIN BUILD_FILE..tbCoRevenueCode r ON l.Location = r.ItemName "
                                        "WHERE r.RevenueID = ? ORDER BY l.LocationID"),
                         {revenueId}),
                 QStringLiteral("LocationID"));
}

std::optional<QVariant> stockItemUnrestricted(db::Connection &c, const QString &itemId)
{
    return core::firstValue(c.query(QStringLiteral("SELECT Unrestricted FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {itemId}),
                 QStringLiteral("Unrestricted"));
}

std::optional<QVariant> serviceUnrestricted(db::Connection &c, const QString &otherRevenueId)
{
    return core::firstValue(c.query(QStringLiteral("SELECT Unrestricted FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = ?"),
                         {otherRevenueId}),
                 QStringLiteral("Unrestricted"));
}

bool hasPostedSecondOperation(db::Connection &c, const QString &idNum)
{
    // A Null RecordStatus has to count as not revoked. Without COALESCE, Null <> 'R' would be
    // unknown in SQL and the row would drop out. One matching row is enough for true.
    db::ResultSet rows = c.query(QStringLiteral("SELECT IDNum FROM STATION..tbNurseLogBook WHERE IDNum = ? "
                                                "AND isSecORProc IS NOT NULL AND isSecORProc <> '' "
                                                "AND COALESCE(RecordStatus, '') <> 'R'"),
                                 {idNum});
    return rows.next();
}

QList<ORProcedure> orProcedures(db::Connection &c)
{
    db::ResultSet rows = c.query(QStringLiteral("SELECT ItemID, ItemName FROM BUILD_FILE..tbCoORProcedures ORDER BY ItemID"));
    QList<ORProcedure> procedures;
    while (rows.next())
        procedures.append({rows.text(QStringLiteral("ItemID")), rows.text(QStringLiteral("ItemName"))});
    return procedures;
}

QList<MarkUpRow> markUpRows(db::Connection &c, MarkUpList list)
{
    // Both statements alias their columns to Name, MarkUp and Operation so that one loop can read
    // either list. Factors have no operation of their own and select an empty one; Settings takes
    // just the rows with status A.
    db::ResultSet rows = list == MarkUpList::Settings
                             ? c.query(QStringLiteral("SELECT Description AS Name, Markup AS MarkUp, Operation "
                                                      "FROM STATION..tbORMarkUp WHERE Status = ? ORDER BY MarkupID"),
                                       {QStringLiteral("A")})
                             : c.query(QStringLiteral("SELECT MarkupName AS Name, MarkUp, '' AS Operation "
                                                      "FROM STATION..tbMarkUp ORDER BY MarkUpID"));
    QList<MarkUpRow> markUps;
    // The value is taken as a QVariant rather than a number, which keeps a stored Null apart from
    // 0.
    while (rows.next())
        markUps.append({rows.text(QStringLiteral("Name")), rows.value(QStringLiteral("MarkUp")),
                        rows.text(QStringLiteral("Operation"))});
    return markUps;
}

QList<DoctorFee> doctorFees(db::Connection &c, const QString &doctorId)
{
    // DoctorBillID settles the order of fees that share a description, so the list comes out the
    // same on each call.
    db::ResultSet rows = c.query(QStringLiteral("SELECT Description, Amount ") + ActiveFees
                                     + QStringLiteral(" ORDER BY Description, DoctorBillID"),
                                 {doctorId});
    QList<DoctorFee> fees;
    while (rows.next())
        fees.append({rows.text(QStringLiteral("Description")), rows.number(QStringLiteral("Amount"))});
    return fees;
}

} // namespace charges
