#include "RecordSave.h"

#include "Connection.h"
#include "StationLog.h"
#include "Transaction.h"
#include "operative_record_queries.h"

namespace operative_record {

QString withdrawalRemark(SigningRole role)
{
    return QLatin1String(signingRole(role).withdrawalRemark);
}

qint64 writeRecordSave(db::Connection &c, const RecordSave &save)
{
    db::Transaction tx(c);
    const qint64 operatingNum = saveOperativeRecord(c, save.arguments);
    for (const ColumnUpdate &u : save.updates)
        updateRecordColumn(c, operatingNum, u.column, u.value);
    for (SigningRole role : save.withdrawnSignatures) {
        clearSignature(c, operatingNum, role);
        core::WriteStationLog(c, save.idNum, withdrawalRemark(role), save.userId, save.station);
    }
    tx.commit();
    return operatingNum;
}

} // namespace operative_record
