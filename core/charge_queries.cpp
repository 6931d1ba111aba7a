/*
 * Looks up codes, rates, counters and switches for charging, each with one read and nothing
 * written. Single values go through firstValue, which separates a missing row from a Null column;
 * existence tests just ask for a first row. Where a column name varies, it is chosen from fixed
 * names and put into the statement, while the caller's values are bound as parameters.
 */
#include "charge_queries.h"

#include "Connection.h"
#include "FirstValue.h"

namespace core {

// The three values are bound by position, so their order here has to match the procedure's
// parameters.
std::optional<QVariant> arCode(db::Connection &c, const QString &revenueCode, const QString &departmentCode,
                               const QString &kind)
{
    return firstValue(c.call(QStringLiteral("STATION..sp_Get_ARCodes"), {revenueCode, departmentCode, kind}),
                 QStringLiteral("ARCode"));
}

std::optional<QVariant> roomClass(db::Connection &c, const QString &roomId)
{
    return firstValue(c.call(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {roomId}),
                 QStringLiteral("RoomClassID"));
}

std::optional<QVariant> operatingRoomService(db::Connection &c, const QString &otherRevenueId, ServiceColumn column)
{
    // The same name goes into the SELECT and is used to read the result, so the two cannot drift
    // apart. Only rows of section 'OR' are considered, even if the ID also occurs in another
    // section.
    const QString name = column == ServiceColumn::ORSection ? QStringLiteral("ORSection") : QStringLiteral("SectionID");
    return firstValue(c.query(QStringLiteral("SELECT %1 FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherSectionId = 'OR' "
                                        "AND OtherRevenueID = ?")
                             .arg(name),
                         {otherRevenueId}),
                 name);
}

std::optional<QVariant> packageRate(db::Connection &c, const QString &packageId, QChar letter)
{
    // The column comes from a fixed set of five, never from the caller's text.
    static const QString columns = QStringLiteral("ABCDE");
    // The position of the letter in the list picks the column: 'C' is at index 2 and gives RateC.
    // The letter must be a capital A to E, since at() needs a valid index.
    const QString column = QStringLiteral("Rate") + columns.at(columns.indexOf(letter));
    return firstValue(c.query(QStringLiteral("SELECT %1 FROM INVENTORY..tbInvPackage WHERE packageid = ?").arg(column), {packageId}),
                 column);
}

// Takes the row with the lowest CounterID and leaves the counter as it was; calling this reserves
// no number.
std::optional<QVariant> chargeSlipCounter(db::Connection &c)
{
    return firstValue(c.query(QStringLiteral("SELECT Chargeslip FROM STATION..tbORChargeSlip ORDER BY CounterID")),
                 QStringLiteral("Chargeslip"));
}

bool referenceNumberStands(db::Connection &c, const QString &refNum, bool cashAssessments)
{
    // UNION ALL is enough because duplicates do not matter: one row from any of the tables makes
    // the answer true.
    QString sql = QStringLiteral("SELECT Refnum FROM BILLING..tbBillDailyBill WHERE Refnum = ? "
                                 "UNION ALL SELECT Refnum FROM BILLING..tbBillOPDailyOut WHERE Refnum = ? "
                                 "UNION ALL SELECT RefNum FROM INVENTORY..tbInvStockcard WHERE RefNum = ?");
    // One parameter for each question mark, in order: three here, and a fourth when the cash
    // assessments are added. A table added to the statement needs its own entry, or the counts no
    // longer match.
    db::Params params{refNum, refNum, refNum};
    if (cashAssessments) {
        sql += QStringLiteral(" UNION ALL SELECT Refnum FROM BILLING..tbCashAssessment WHERE Refnum = ?");
        params.append(refNum);
    }
    return c.query(sql, params).next();
}

std::optional<QVariant> doctorRate(db::Connection &c, const QString &doctorCode, const QString &rateClass)
{
    return firstValue(c.call(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), {doctorCode, rateClass}),
                 QStringLiteral("Amount"));
}

// Rate and factor come from the same row of one call, so they belong together. No row gives an
// empty optional, while a Null in either column stays in the struct for the caller to handle.
std::optional<ProcedureUnits> procedureUnits(db::Connection &c, const QString &idNum, const QString &procedureCode)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Get_Procedure_RUV"), {idNum, procedureCode});
    if (!rs.next())
        return std::nullopt;
    return ProcedureUnits{rs.value(QStringLiteral("Rate")), rs.value(QStringLiteral("Factor"))};
}

// A row whose Amount is Null or zero does not count, since neither passes the comparison in SQL.
bool hasBillingDoctorRow(db::Connection &c, const QString &doctorId)
{
    return c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctorBill WHERE DoctorID = ? AND Status = 1 "
                                  "AND Amount > 0"),
                   {doctorId})
        .next();
}

std::optional<QVariant> revenueLocation(db::Connection &c, const QString &revenueId)
{
    return firstValue(c.query(QStringLiteral("SELECT LocationID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ?"), {revenueId}),
                 QStringLiteral("LocationID"));
}

// False covers both an unknown revenue code and a known one whose StockCardRevenueID is Null or
// something else.
bool isPharmacyStockRevenue(db::Connection &c, const QString &revenueId)
{
    return c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ? "
                                  "AND StockCardRevenueID = 'PH'"),
                   {revenueId})
        .next();
}

// A switch with no row gives an empty optional, which the caller can treat differently from a
// stored Null or empty value.
std::optional<QVariant> inventorySwitch(db::Connection &c, const QString &key)
{
    return firstValue(c.query(QStringLiteral("SELECT KeyValue FROM INVENTORY..tbInvSwitch WHERE IDKey = ?"), {key}),
                 QStringLiteral("KeyValue"));
}

} // namespace core
