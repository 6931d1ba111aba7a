#include "report_queries.h"

#include "Connection.h"
#include "Transaction.h"

namespace shell {

void prepareMonthlyReport(db::Connection &c, const QString &from, const QString &to)
{
    // Two workstations preparing the same month at once: one runs again after the other's rows are in.
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c, db::Isolation::Serializable);
        c.call(QStringLiteral("STATION..sp_Or_MonthlyReport"), {from, to});
        tx.commit();
    });
}

} // namespace shell
