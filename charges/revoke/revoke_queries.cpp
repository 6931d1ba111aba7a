/*
 * Carries out the database steps of a charge revocation: locking the line's posted rows, posting
 * the counter-entry of a non-stock line, and recording the billing adjustment of a stock line.
 * Nothing here begins or commits a transaction, so the caller must hold one open around the lock
 * and the writes that follow it. Quantities still left have to be read after the lock, or two
 * workstations could both see the same remainder.
 */
#include "revoke_queries.h"

#include "Connection.h"
#include "ProcedureCommand.h"

namespace charges {

namespace {

// Declared VarChar sizes: 20 for the codes and for the amount and quantity, which travel as text,
// and 255 for the remarks.
constexpr int Code = 20;
constexpr int Long = 255;

} // namespace

// Parameters are bound by name, and the record's ChargeSlip goes in as @RefNum.
void updateCharging(db::Connection &c, const ChargeRevocation &r)
{
    using db::ParamType;
    db::ProcedureCommand(c, QStringLiteral("STATION..Nurse_UpdateCharging"))
        .addParameter(QStringLiteral("@HospNum"), ParamType::VarChar, Code, r.HospNum)
        .addParameter(QStringLiteral("@IDNum"), ParamType::VarChar, Code, r.IDNum)
        .addParameter(QStringLiteral("@ItemID"), ParamType::VarChar, Code, r.ItemID)
        .addParameter(QStringLiteral("@Amount"), ParamType::VarChar, Code, r.Amount)
        .addParameter(QStringLiteral("@Quantity"), ParamType::VarChar, Code, r.Quantity)
        .addParameter(QStringLiteral("@TransDate"), ParamType::VarChar, 30, r.TransDate)
        .addParameter(QStringLiteral("@RevenueID"), ParamType::VarChar, Code, r.RevenueID)
        .addParameter(QStringLiteral("@UserID"), ParamType::VarChar, Code, r.UserID)
        .addParameter(QStringLiteral("@PatientType"), ParamType::VarChar, 1, r.PatientType)
        .addParameter(QStringLiteral("@TransCode"), ParamType::VarChar, 1, r.TransCode)
        .addParameter(QStringLiteral("@RoomID"), ParamType::VarChar, Code, r.RoomID)
        .addParameter(QStringLiteral("@RefNum"), ParamType::VarChar, Code, r.ChargeSlip)
        .addParameter(QStringLiteral("@ARCode"), ParamType::VarChar, Code, r.ARCode)
        .addParameter(QStringLiteral("@SupervisorID"), ParamType::VarChar, Code, r.SupervisorID)
        .addParameter(QStringLiteral("@Remarks"), ParamType::VarChar, Long, r.Remarks)
        .execute();
}

// The selected rows are discarded; the queries run only for the locks they take.
void lockPostedLine(db::Connection &c, const QString &idNum, const QString &itemId, const QString &slip,
                    const QString &departmentCode)
{
    const QString lock = c.dialect().lockRows();
    c.query(QStringLiteral("SELECT LogBookID FROM STATION..tbNurseLogBook WHERE IDNum = ? AND ItemID = ? AND Refnum = ? "
                           "AND RevenueID = ?")
                + lock,
            {idNum.trimmed(), itemId.trimmed(), slip.trimmed(), departmentCode.trimmed()});
    // Stock card rows are matched without the department, unlike the log-book rows above.
    c.query(QStringLiteral("SELECT SequenceNumber FROM INVENTORY..tbInvStockcard WHERE IDNum = ? AND ItemId = ? AND RefNum = ? "
                           "AND MovementType = 1")
                + lock,
            {idNum.trimmed(), itemId.trimmed(), slip.trimmed()});
}

// The values are passed by position, so their order must stay that of the procedure's parameters.
void appendBillAdjustInfo(db::Connection &c, const BillAdjustment &a)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
           {a.IDNum, a.RevenueID, a.ItemID, a.Amount, a.SupervisorID, a.Quantity, a.RefNum, a.Remarks, a.UserID});
}

} // namespace charges
