#pragma once

#include "SigningRoles.h"
#include "operative_record_queries.h"

#include <QString>

namespace db {
class Connection;
}

namespace operative_record {

// One member of the team signing the stored record, in the signer's own name: the signer's user code
// and the access code typed for it, enciphered.
struct SignOff
{
    qint64 operatingNum = 0;
    SigningRole role = SigningRole::Surgeon;
    QString userId;
    QString encipheredCode;
    // The role's person as the screen shows it; the stored record must still name the same one.
    QString shownSigner;
};

// Signs the role; the database checks the signer's code, that the stored record still names the shown
// person and that the signer is that person with a signature on file, on the record's row locked
// against the other workstations, so a concurrent save that changes the person or withdraws the
// signature comes wholly before or after. Anything but Signed writes nothing. Throws db::DbError after
// rolling back, also when the signer's code is refused.
SignOffResult writeSignOff(db::Connection &c, const SignOff &signOff);

// Deletes the record with its count rows and logs the reset with its reason in the name of `userId`, as
// one unit; with `needsRight` the database refuses a user without the right to reset (db::DbError).
// False when the record was already gone (nothing is logged then).
bool writeReset(db::Connection &c, qint64 operatingNum, const QString &idNum, const QString &reason,
                const QString &userId, const QString &station, bool needsRight = true);

} // namespace operative_record
