/*
 * Pairs the edit with its station-log row: both are written before the one commit, so neither is
 * kept without the other, and a conflict runs the two again together.
 */
#include "edit_schedule_queries.h"

#include "Connection.h"
#include "StationLog.h"
#include "Transaction.h"
#include "schedule_queries.h"

namespace scheduling {

void saveScheduleEdit(db::Connection &c, qint64 transNum, const ScheduleEdit &edit, const QString &idNum,
                      const QString &userId, const QString &station)
{
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c);
        updateConfirmedSchedule(c, transNum, edit);
        core::WriteStationLog(c, idNum, QStringLiteral("Updated OR schedule %1").arg(transNum), userId, station);
        tx.commit();
    });
}

} // namespace scheduling
