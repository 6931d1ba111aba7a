#pragma once

#include "SigningRoles.h"

#include <QString>

namespace db {
class Connection;
}

namespace operative_record {

// One member of the team signing the stored record.
struct SignOff
{
    qint64 operatingNum = 0;
    SigningRole role = SigningRole::Surgeon;
    QString userId;
    // The role's person as the screen shows it; the stored record must still name the same one.
    QString shownSigner;
    QString idNum;
    QString station;
};

enum class SignOffResult { Signed, NoRecord, ChangedElsewhere, NotTheSigner, NoSignatureOnFile };

// The station-log remark of a sign-off.
QString signOffRemark(SigningRole role);

// Checks the user against the role's person in the stored record and the signature on file, and signs
// the role with its station-log row, all on the record's row locked against the other workstations, so
// a concurrent save that changes the person or withdraws the signature comes wholly before or after.
// Anything but Signed writes nothing. Throws db::DbError after rolling back.
SignOffResult writeSignOff(db::Connection &c, const SignOff &signOff);

// Deletes the record and logs the reset with its reason in the name of `userId`, as one unit. False
// when the record was already gone (nothing is logged then).
bool writeReset(db::Connection &c, qint64 operatingNum, const QString &idNum, const QString &reason,
                const QString &userId, const QString &station);

} // namespace operative_record
