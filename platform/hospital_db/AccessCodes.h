#pragma once

#include <QString>

namespace db {
class Connection;
}

// Our user database never holds an access code, nor the enciphered text the client sends for it: only a
// salted PBKDF2-HMAC-SHA512 hash of that text, written "pbkdf2-sha512$<iterations>$<salt>$<hash>"
// (Base64). Each hash carries its own work factor and is checked with it; new codes get the default.
namespace hospital_db {

inline constexpr int DefaultAccessCodeIterations = 210000;

// A new salted hash of an enciphered access code.
QString hashAccessCode(const QString &encipheredCode, int iterations = DefaultAccessCodeIterations);
// True when `encipheredCode` is the code whose hash is `storedHash`; false for any unreadable hash and
// for an empty enciphered text (a typed code the cipher cannot encode).
bool accessCodeMatches(const QString &storedHash, const QString &encipheredCode);
// Spends the time of one check without a stored hash, so an unknown user answers as slowly as a known one.
void rejectAccessCode(const QString &encipheredCode);

// Sets the access code of a user; false when the user does not exist.
bool storeAccessCode(db::Connection &connection, const QString &employeeId, const QString &encipheredCode,
                     int iterations = DefaultAccessCodeIterations);

// The demo users' access codes, hashed as the demo hospital loads.
void loadDemoAccessCodes(db::Connection &connection, int iterations = DefaultAccessCodeIterations);

} // namespace hospital_db
