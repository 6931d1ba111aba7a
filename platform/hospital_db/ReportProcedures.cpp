/*
 * Rebuilds the stored operation counts of a period. The registered procedure hands its two dates
 * to the handler, which turns both into plain days, deletes what was stored for that period and
 * counts the operation records afresh. The result set it returns is empty, so the counts have to
 * be read from the table.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDate>

namespace hospital_db {

namespace {

// A date passes through, a date-time loses its time, and the rest is parsed as text, month first:
// 3/5/2024 is 5 March. Text that fits no format, empty text included, throws.
QDate periodDay(const QVariant &v, const char *name)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = db::value::text(v).trimmed();
    for (const char *format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    throw db::DbError(QStringLiteral("Conversion failed when converting the %1 date from character string: %2")
                          .arg(QLatin1String(name), text),
                      QStringLiteral("241"));
}

// Replaces the period's counts with the operations now on record in it, one row per procedure and
// category (an operation without either counts under an empty one).
db::ResultSet monthlyReport(db::Connection &c, const db::Params &args)
{
    const QDate from = periodDay(args.at(0), "from");
    const QDate to = periodDay(args.at(1), "to");
    // Both bounds must match exactly, so counts kept for an overlapping period stay. Without this
    // delete, a second run would add the same rows again.
    c.execute(QStringLiteral("DELETE FROM STATION..tbORMonthlyReport WHERE DateFrom = ? AND DateTo = ?"), {from, to});
    c.execute(QStringLiteral("INSERT INTO STATION..tbORMonthlyReport (DateFrom, DateTo, ProcedureID, Category, Cases) "
                             "SELECT ?, ?, COALESCE(ProcedureID, ''), COALESCE(Category, ''), COUNT(*) "
                             "FROM STATION..tbORMasterFile WHERE OperationDate >= ? AND OperationDate <= ? "
                             "GROUP BY COALESCE(ProcedureID, ''), COALESCE(Category, '')"),
              {from, to, from, to});
    return {};
}

} // namespace

void registerReportProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Or_MonthlyReport"),
                 {db::param(QStringLiteral("DateFrom")), db::param(QStringLiteral("DateTo"))}, db::ProcAccess::Writes,
                 monthlyReport);
}

} // namespace hospital_db
