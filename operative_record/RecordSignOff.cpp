#include "RecordSignOff.h"

#include "Connection.h"
#include "PatientLookups.h"
#include "StationLog.h"
#include "Transaction.h"
#include "operative_record_queries.h"

namespace operative_record {

QString signOffRemark(SigningRole role)
{
    return QLatin1String(signingRole(role).signOffRemark);
}

SignOffResult writeSignOff(db::Connection &c, const SignOff &signOff)
{
    return db::retryOnConflict(c, [&] {
        db::Transaction tx(c);
        db::ResultSet row = lockedRecordSigners(c, signOff.operatingNum);
        if (!row.next())
            return SignOffResult::NoRecord;
        const SigningRoleColumns &role = signingRole(signOff.role);
        const QString stored = row.text(role.signer.name());
        if (stored != signOff.shownSigner)
            return SignOffResult::ChangedElsewhere;
        // A nurse signs under the very code the record names: no trimming, no folding of case.
        const bool isSigner = role.doctor ? core::isDoctorUser(c, signOff.userId, stored)
                                          : !stored.isEmpty() && stored.compare(signOff.userId, Qt::CaseSensitive) == 0;
        if (!isSigner)
            return SignOffResult::NotTheSigner;
        if (!core::hasDoctorSignature(c, signOff.userId))
            return SignOffResult::NoSignatureOnFile;
        signRecord(c, signOff.operatingNum, signOff.role, signOff.userId);
        core::WriteStationLog(c, signOff.idNum, signOffRemark(signOff.role), signOff.userId, signOff.station);
        tx.commit();
        return SignOffResult::Signed;
    });
}

bool writeReset(db::Connection &c, qint64 operatingNum, const QString &idNum, const QString &reason,
                const QString &userId, const QString &station)
{
    db::Transaction tx(c);
    if (deleteOperativeRecord(c, operatingNum) == 0)
        return false;
    core::WriteStationLog(c, idNum, QStringLiteral("RESET OR CHART: ") + reason, userId, station);
    tx.commit();
    return true;
}

} // namespace operative_record
