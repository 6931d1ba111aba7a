#include "RecordSave.h"

#include "Connection.h"
#include "RecordFields.h"
#include "StationLog.h"
#include "Transaction.h"
#include "operative_record_queries.h"

#include <algorithm>

namespace operative_record {

ColumnUpdate controlUpdate(const RecordColumn &column, QWidget *control)
{
    const Conversion conversion = column.kind() == ColumnKind::Date   ? Conversion::Date
                                  : column.kind() == ColumnKind::Time ? Conversion::Time
                                                                      : Conversion::Text;
    return {column, fieldValue(RecordField{column.name(), {control}, conversion})};
}

QString withdrawalRemark(SigningRole role)
{
    return QLatin1String(signingRole(role).withdrawalRemark);
}

qint64 writeRecordSave(db::Connection &c, const RecordSave &save)
{
    db::Transaction tx(c);
    std::vector<SigningRole> withdrawn;
    const qint64 operatingNum = saveOperativeRecord(c, save.arguments, &withdrawn);
    for (const ColumnUpdate &u : save.updates)
        updateRecordColumn(c, operatingNum, u.column, u.value);
    for (SigningRole role : save.withdrawnSignatures)
        if (std::find(withdrawn.begin(), withdrawn.end(), role) == withdrawn.end()) {
            clearSignature(c, operatingNum, role);
            withdrawn.push_back(role);
        }
    for (SigningRole role : withdrawn)
        core::WriteStationLog(c, save.idNum, withdrawalRemark(role), save.userId, save.station);
    tx.commit();
    return operatingNum;
}

} // namespace operative_record
