#include "WardRequestSave.h"

#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "Connection.h"
#include "EntryGridPolicy.h"
#include "FlexGrid.h"
#include "RequestEntryGridPolicy.h"
#include "Transaction.h"
#include "ward_request_queries.h"

#include <QLocale>

namespace ward_requests {

namespace {

const QString BypassNote = QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.");

// The log book's 23 values of one line; the cells go as they stand.
QVariantList logBookValues(const WardRequestSave &save, const WardRequestLine &line, const QString &when)
{
    return {save.HospNum,
            save.IdNum,
            save.InOut,
            line.Code,
            line.Amount,
            line.Quantity,
            line.Dosage,
            QStringLiteral(" "),
            when,
            save.RevenueID,
            save.RequestingDoctorCode,
            QStringLiteral(" "),
            save.ValidatedUserID,
            line.Remarks,
            line.Description,
            save.StationCode,
            line.Stat,
            line.Generic.trimmed(),
            QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0"),
            0,
            save.RequestingDoctorName};
}

QVariantList bypassValues(const WardRequestSave &save, const WardRequestLine &line, const QString &requestNum)
{
    return {save.IdNum.trimmed(),
            save.RevenueID,
            line.Code.trimmed(),
            charges::cellNumber(line.Amount.trimmed()),
            save.SupervisorID.trimmed(),
            charges::cellNumber(line.Quantity.trimmed()),
            requestNum.trimmed(),
            save.ValidationRemarks.trimmed() + BypassNote};
}

} // namespace

QList<WardRequestLine> completeLines(const charges::ChargeEntryGrid &entry)
{
    const controls::FlexGrid &grid = entry.grid();
    QList<WardRequestLine> lines;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!entry.policy().isRowComplete(entry, row))
            continue;
        lines.append({grid.TextMatrix(row, CodeColumn), grid.TextMatrix(row, ItemDescriptionColumn),
                      grid.TextMatrix(row, DosageColumn), grid.TextMatrix(row, RequestQuantityColumn),
                      grid.TextMatrix(row, RequestAmountColumn), grid.TextMatrix(row, RemarksColumn),
                      grid.TextMatrix(row, GenericColumn), grid.TextMatrix(row, StatColumn)});
    }
    return lines;
}

SentWardRequests SendWardRequests(db::Connection &connection, const WardRequestSave &save)
{
    return db::retryOnConflict(connection, [&] {
        db::Transaction tx(connection, db::Isolation::Default, db::Steps::AllOrNothing);
        SentWardRequests sent;
        sent.RequestDate = connection.serverNow();
        const QString when = QLocale::c().toString(sent.RequestDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        const bool approved = !save.SupervisorID.trimmed().isEmpty();
        for (const WardRequestLine &line : save.Lines) {
            const QString number = appendNurseLogBook(connection, logBookValues(save, line, when));
            sent.RequestNums.append(number);
            if (approved)
                appendBypassNote(connection, bypassValues(save, line, number));
        }
        sent.Commit = db::commitOrLookUp(tx, connection, [&](db::Connection &c) {
            return !sent.RequestNums.isEmpty() && requestStands(c, sent.RequestNums.first());
        });
        return sent;
    });
}

} // namespace ward_requests
