/*
 * Signing and resetting each run in one transaction that commits only when the database reports
 * success. Any other way out ends the scope without a commit, so nothing is kept.
 */
#include "RecordSignOff.h"

#include "Connection.h"
#include "StationLog.h"
#include "Transaction.h"

namespace operative_record {

SignOffResult writeSignOff(db::Connection &c, const SignOff &signOff)
{
    return db::retryOnConflict(c, [&] {
        db::Transaction tx(c);
        const SignOffResult result =
            signRecord(c, signOff.operatingNum, signOff.role, signOff.userId, signOff.encipheredCode, signOff.shownSigner);
        if (result == SignOffResult::Signed)
            tx.commit();
        return result;
    });
}

bool writeReset(db::Connection &c, qint64 operatingNum, const QString &idNum, const QString &reason,
                const QString &userId, const QString &station, bool needsRight)
{
    db::Transaction tx(c);
    // With the right required, the delete goes by user and record number; otherwise by admission
    // and number. Zero deleted rows return before the log is written.
    if ((needsRight ? resetRecord(c, operatingNum, userId) : deleteRecord(c, idNum, operatingNum)) == 0)
        return false;
    core::WriteStationLog(c, idNum, QStringLiteral("RESET OR CHART: ") + reason, userId, station);
    tx.commit();
    return true;
}

} // namespace operative_record
