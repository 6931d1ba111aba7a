#include "StationLog.h"

#include "Connection.h"
#include "Dialect.h"
#include "Session.h"
#include "Transaction.h"
#include "user_queries.h"

#include <exception>

namespace core {

void WriteStationLog(const QString &subject, const QString &remark, const QString &userCode, const QString &station)
{
    try {
        db::Connection &c = connection();
        const QString host = db::Dialect::workstationName();
        if (c.transactionDepth() == 0) {
            insertStationLog(c, subject, remark, userCode, host, station);
            return;
        }
        // A failed statement would otherwise poison the caller's transaction (PostgreSQL aborts it),
        // so the row gets a savepoint of its own.
        db::Transaction savepoint(c);
        insertStationLog(c, subject, remark, userCode, host, station);
        savepoint.commit();
    } catch (const std::exception &e) {
        qWarning("The station log row was not written: %s", e.what());
    }
}

} // namespace core
