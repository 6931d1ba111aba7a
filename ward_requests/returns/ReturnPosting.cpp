#include "ReturnPosting.h"

#include "Connection.h"
#include "DbError.h"
#include "InventoryChecks.h"
#include "NumberReading.h"
#include "Transaction.h"
#include "clsDrugItem.h"
#include "drug_queries.h"
#include "returns_queries.h"
#include "revoke_queries.h"

#include <QLocale>

namespace ward_requests {

namespace {

double number(const QString &text)
{
    return db::number::leading(text);
}

QString revenueOf(const ReturnRun &run)
{
    return run.supplies ? QStringLiteral("CC") : QStringLiteral("PC");
}

// The first number the stock card does not hold yet, drawn from the shared counter: the draw holds the
// counter's row until the run ends, so a second workstation waits for it and then draws the next one.
QString drawFreeCreditMemo(db::Connection &c)
{
    QString number = QString::number(components::drawCounterValue(c, QStringLiteral("CreditMemo")));
    while (core::IsCreditMemoUsed(c, number))
        number = QString::number(components::drawCounterValue(c, QStringLiteral("CreditMemo")));
    return number;
}

components::StockCardPosting stockCardReturn(const ReturnRun &run, const ReturnLine &line, const QString &creditMemo,
                                             const QDateTime &now)
{
    components::StockCardPosting p;
    p.HospNum = run.HospNum;
    p.IDNum = run.IdNum;
    p.ItemID = line.Code;
    p.TransDate = QLocale::c().toString(now, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    p.RefNum = line.ChargeSlip.trimmed();
    p.Quantity = number(line.QtyReturned);
    p.QuantityIssued = number(line.QtyIssued);
    p.Amount = number(line.Amount);
    p.UserID = run.ValidatedUserID;
    p.DoctorID = run.Doctor;
    p.LocationID = run.supplies ? QStringLiteral("21") : QStringLiteral("20");
    p.RoomID = run.RoomID;
    p.RevenueID = revenueOf(run);
    p.SummaryCode = revenueOf(run);
    p.TransType = QStringLiteral("C");
    p.MovementType = 2;
    p.CreditMemoNum = creditMemo;
    p.ReturnedBy = run.ValidatedUserID;
    return p;
}

} // namespace

QString PostReturnedItems(db::Connection &c, const ReturnRun &run)
{
    const QString revenue = revenueOf(run);
    const QString idNum = run.IdNum.trimmed();
    // One reading of the clock and of the user's rights serves every line of the run.
    db::OneAction action(c);
    db::Transaction tx(c);
    core::RequireRight(c, run.SignedIn);
    core::RequireStationUser(c, run.ValidatedUserID);
    core::RequireSupervisor(c, run.SupervisorID);
    if (run.ErasesSlipLines)
        core::EraseCreditMemo(c, run.ValidatedUserID, idNum, run.CreditMemoNum.trimmed());
    const QString creditMemo = drawFreeCreditMemo(c);
    const QString remarks = run.ValidationRemarks.trimmed();
    for (const ReturnLine &line : run.lines) {
        const double returned = number(line.QtyReturned);
        // Checked here, after the counter's row is held: two workstations returning the last unit of a
        // slip take their turns, and the second sees the first one's return.
        if (returned > returnableQuantity(c, idNum, line.ChargeSlip.trimmed(), line.Code.trimmed()) + 1e-9)
            throw ReturnRefused("Quantity returned is greater than quantity issued.");
        if (!run.NoDirectReturnSupplies) {
            components::appendStockCard(c, stockCardReturn(run, line, creditMemo, c.serverNow()));
            if (run.WritesBilling)
                markLogBook(c, run.StationCode.trimmed(), idNum, revenue, line.Code.trimmed(), line.ChargeSlip.trimmed());
        }
        saveCreditMemoCommunication(c, {run.HospNum, idNum, revenue, line.Code, number(line.QtyIssued), returned,
                                        number(line.Amount), line.ChargeSlip, creditMemo, QString(), run.ValidatedUserID,
                                        run.StationCode});
        if (!run.NoDirectReturnSupplies && run.WritesBilling)
            charges::appendBillAdjustInfo(c, {idNum, revenue, line.Code, number(line.Amount), run.SupervisorID.trimmed(),
                                              returned, creditMemo, remarks, run.ValidatedUserID});
        if (run.StagesSlipLines)
            core::AppendCreditMemo(c, run.ValidatedUserID, creditMemo, line.Description, returned, number(line.Amount),
                                   line.ChargeSlip.trimmed(), qint16(number(line.QtyIssued)), idNum);
    }
    // Every stock-card row of the credit memo takes the remarks, written once the last of them is.
    if (!run.NoDirectReturnSupplies && run.WritesBilling && !remarks.isEmpty() && !run.lines.isEmpty())
        setCreditMemoRemarks(c, creditMemo, remarks);
    tx.commit();
    return creditMemo;
}

} // namespace ward_requests
