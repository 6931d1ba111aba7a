/*
 * Runs the receivable search's stored procedure and copies its answer into rows of the six shown
 * columns, with the cash-basis flags in a list beside them.
 */
#include "receivable_queries.h"

#include "Connection.h"

namespace receivables {

ReceivableList receivablePatients(db::Connection &c, const QString &kind, const QString &lastName, const QString &hospNum,
                                  const QString &idNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Get_Recievable_DRPatient"), {kind, lastName, hospNum, idNum});
    constexpr int shown = 6;
    QStringList columns;
    for (int col = 0; col < shown; ++col)
        columns << rs.columnName(col);
    ReceivableList list;
    QList<QVariantList> rows;
    while (rs.next()) {
        QVariantList row;
        for (int col = 0; col < shown; ++col)
            row << rs.value(col);
        rows << row;
        // Read by name and appended once per record, so cashBasis.at(i) belongs to row i.
        list.cashBasis << rs.flag(QStringLiteral("CashBasis"));
    }
    list.rows = db::ResultSet::fromRows(columns, rows);
    return list;
}

} // namespace receivables
