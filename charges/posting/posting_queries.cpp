/*
 * Sends the single statements and procedure calls that posting and revoking charges are built
 * from. The functions keep no state and open no transaction: they work on the connection they are
 * given, so a caller that needs several of them to stand or fall together must hold the
 * transaction itself. Values travel as parameters; only table names are put into the SQL text.
 */
#include "posting_queries.h"

#include "Connection.h"
#include "PatientContext.h"
#include "ProcedureCommand.h"

namespace charges {

namespace {

// Declared lengths of the text parameters below. A value longer than its length does not fit the
// parameter, so a field that grows needs its constant changed along with the procedure.
constexpr int Code = 20;
constexpr int Name = 100;
constexpr int Long = 255;

} // namespace

void appendCharging(db::Connection &c, const ChargePosting &p)
{
    using db::ParamType;
    // Amount, quantity and mark-up go as text, like the other arguments. The 30 characters of
    // @TransDate leave room for the 22 that the date and time format takes. @Reserved gets a null
    // QVariant, which keeps its place in the list.
    db::ProcedureCommand(c, QStringLiteral("STATION..Nurse_AppendCharging"))
        .addParameter(QStringLiteral("@HospNum"), ParamType::VarChar, Code, p.HospNum)
        .addParameter(QStringLiteral("@IDNum"), ParamType::VarChar, Code, p.IDNum)
        .addParameter(QStringLiteral("@ItemID"), ParamType::VarChar, Code, p.ItemID)
        .addParameter(QStringLiteral("@Amount"), ParamType::VarChar, Code, p.Amount)
        .addParameter(QStringLiteral("@Quantity"), ParamType::VarChar, Code, p.Quantity)
        .addParameter(QStringLiteral("@TransDate"), ParamType::VarChar, 30, p.TransDate)
        .addParameter(QStringLiteral("@RevenueID"), ParamType::VarChar, Code, p.RevenueID)
        .addParameter(QStringLiteral("@TransCode"), ParamType::VarChar, 1, p.TransCode)
        .addParameter(QStringLiteral("@UserID"), ParamType::VarChar, Code, p.UserID)
        .addParameter(QStringLiteral("@Description"), ParamType::VarChar, Long, p.Description)
        .addParameter(QStringLiteral("@PatientType"), ParamType::VarChar, 1, p.PatientType)
        .addParameter(QStringLiteral("@ChargeType"), ParamType::VarChar, 1, p.ChargeType)
        .addParameter(QStringLiteral("@RoomID"), ParamType::VarChar, Code, p.RoomID)
        .addParameter(QStringLiteral("@StationID"), ParamType::VarChar, Code, p.StationID)
        .addParameter(QStringLiteral("@RequestDocID"), ParamType::VarChar, Code, p.RequestDocID)
        .addParameter(QStringLiteral("@RefNum"), ParamType::VarChar, Code, p.RefNum)
        .addParameter(QStringLiteral("@ARCode"), ParamType::VarChar, Code, p.ARCode)
        .addParameter(QStringLiteral("@RequestDocName"), ParamType::VarChar, Name, p.RequestDocName)
        .addParameter(QStringLiteral("@PackageID"), ParamType::VarChar, Code, p.PackageID)
        .addParameter(QStringLiteral("@Reserved"), ParamType::VarChar, Code, QVariant())
        .addParameter(QStringLiteral("@MarkUp"), ParamType::VarChar, Code, p.MarkUp)
        .execute();
}

void tagStockCardPackage(db::Connection &c, qint64 sequenceNumber, const QString &packageId)
{
    // The row is picked by its sequence number alone, so the caller must pass the number of the
    // movement it means.
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockcard SET PackageID = ? WHERE SequenceNumber = ?"),
              {packageId, sequenceNumber});
}

void setSecondOperationTag(db::Connection &c, const QString &slip, const QString &itemId, const QString &idNum,
                           const QString &tag)
{
    // Each log-book row that matches slip, item and admission gets the tag, so an item listed
    // twice on one slip is tagged on both rows.
    c.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET isSecORProc = ? WHERE Refnum = ? AND ItemID = ? AND IDNum = ?"),
              {tag, slip, itemId, idNum});
}

void saveOxygenMonitoring(db::Connection &c, const OxygenReading &r)
{
    // The arguments here and in the two saves below carry no names; their order in the list has to
    // stay that of the procedure.
    c.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
           {r.IDNum, r.RefNum, r.ItemID, r.InitialReading, r.LastReading, r.Quantity, r.Amount, r.Tank, r.UserID,
            QStringLiteral("OR")});
}

void saveSupervisorTransaction(db::Connection &c, const SupervisorApproval &a)
{
    c.call(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
           {a.IDNum, a.RevenueID, a.ItemID, a.SupervisorID, a.RefNum, QStringLiteral("Editing of Unit Price"), a.ORSection,
            a.NewPrice, a.UserID});
}

void savePackageItemUnused(db::Connection &c, const UnusedPackageItem &i)
{
    c.call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
           {i.IDNum, i.PackageID, i.RevenueID, i.SummaryCode, i.Quantity, i.Amount, i.LocationID, i.UserID, i.RefNum});
}

void saveChargePrint(db::Connection &c, const QString &itemId, const QString &amount, const QString &quantity,
                     const QString &revenueId, const QString &description, const QString &slip)
{
    // The procedure is asked how many parameters it declares, so that databases with different
    // forms of it can be served. Five get just the line, six also get "OR", and seven or more get
    // "OR" and then the slip. The station must be appended before the slip, as position decides
    // the meaning.
    db::Params args{itemId, amount, quantity, revenueId, description};
    const int declared = c.procParamCount(QStringLiteral("STATION"), QStringLiteral("sp_OR_SaveChargePrint"));
    if (declared > 5)
        args.append(QStringLiteral("OR"));
    if (declared > 6)
        args.append(slip);
    c.call(QStringLiteral("STATION..sp_OR_SaveChargePrint"), args);
}

void clearChargePrint(db::Connection &c, const QString &slip)
{
    c.execute(QStringLiteral("DELETE FROM STATION..tbORChargePrint WHERE ChargeSlip = ?"), {slip});
}

void clearLateCharges(db::Connection &c, const QString &idNum)
{
    // Trimmed once, so that the choice of table and the WHERE clause work on the same value. A
    // table name cannot be a bound parameter, hence the choice between two fixed names.
    const QString id = idNum.trimmed();
    c.execute(QStringLiteral("UPDATE %1 SET LateCharges = 0 WHERE IDNum = ?")
                  .arg(core::IsOutpatientId(id) ? QStringLiteral("PATIENT_DATA..tbOutPatient") : QStringLiteral("PATIENT_DATA..tbPatient")),
              {id});
}

void reprintChargeSlip(db::Connection &c, const QString &slip)
{
    c.call(QStringLiteral("STATION..sp_OR_ReprintChargeSlip"), {slip});
}

bool slipLinesStand(db::Connection &c, const QString &idNum, const QString &slip, const QString &userId)
{
    // One row from either table is enough, so only the first fetch is looked at. The two halves
    // name slip and admission in opposite order, and the parameter list follows that: slip, idNum,
    // userId, then idNum, slip, userId.
    return c.query(QStringLiteral("SELECT 1 FROM STATION..tbNurseLogBook WHERE Refnum = ? AND IDNum = ? AND UserID = ? "
                                  "UNION ALL SELECT 1 FROM INVENTORY..tbInvStockcard WHERE IDNum = ? AND RefNum = ? AND UserID = ?"),
                   {slip, idNum, userId, idNum, slip, userId})
        .next();
}

} // namespace charges
