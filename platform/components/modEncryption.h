#pragma once

#include <QChar>
#include <QString>

namespace db {
class Connection;
}

// The access-code cipher: a running sum modulo 255 under a repeating key, written as blank-padded
// hexadecimal pairs behind the start value. Codes are never sent or compared as typed, only enciphered.
namespace components {

// Mode "E" enciphers `text`, "D" deciphers an enciphered text; any other mode (compared exactly, so "e"
// too) gives empty text. `startValue` opens every enciphered text. Throws std::invalid_argument for an
// empty key or a start value outside 16 to 255.
QString CryptAccessCode(const QString &mode, const QString &key, const QString &text, int startValue);

// The key and start value with which the hospital database's access codes were enciphered.
struct AccessCodeCipher
{
    QString key;
    int startValue = 0;
};

// Reads the cipher from the shared configuration; throws std::runtime_error when a value is missing or
// unusable, and db::DbError when the database fails.
AccessCodeCipher configuredAccessCodeCipher(db::Connection &connection);

// What the sign-in and validation windows send for a typed access code: trimmed, enciphered in mode "E"
// with the configured cipher, trimmed again. A code with a character the cipher cannot encode gives an
// empty text, which matches no access code.
QString EncipherAccessCode(db::Connection &connection, const QString &typedCode);
// True when every character of `text` has a code in the cipher's code page.
bool CipherCanEncode(const QString &text);

} // namespace components
