#include "revoke_queries.h"

#include "Connection.h"
#include "ProcedureCommand.h"

namespace charges {

namespace {

constexpr int Code = 20;
constexpr int Long = 255;

} // namespace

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

void appendBillAdjustInfo(db::Connection &c, const BillAdjustment &a)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
           {a.IDNum, a.RevenueID, a.ItemID, a.Amount, a.SupervisorID, a.Quantity, a.RefNum, a.Remarks, a.UserID});
}

} // namespace charges
