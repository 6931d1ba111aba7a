#include "AccessCodes.h"

#include "Connection.h"

#include <QRandomGenerator>

#include <openssl/evp.h>

#include <stdexcept>

namespace hospital_db {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha512");
const int SaltBytes = 16;
const int HashBytes = 64;

// PBKDF2-HMAC-SHA512 as OpenSSL computes it; empty when it cannot.
QByteArray derive(const QString &encipheredCode, const QByteArray &salt, int iterations)
{
    const QByteArray code = encipheredCode.toUtf8();
    QByteArray key(HashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(code.constData(), int(code.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha512(), HashBytes,
                          reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return {};
    return key;
}

// Compares every byte, so the time taken tells nothing about where two hashes differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

QString hashAccessCode(const QString &encipheredCode, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SaltBytes / 4);
    const QByteArray key = derive(encipheredCode, salt, iterations);
    if (key.isEmpty())
        throw std::runtime_error("The access code could not be hashed.");
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(u'$');
}

bool accessCodeMatches(const QString &storedHash, const QString &encipheredCode)
{
    const QStringList parts = storedHash.split(u'$');
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    // An empty enciphered text stands for a code the cipher could not encode: it matches nothing, after
    // the same work as any other.
    return sameBytes(derive(encipheredCode, salt, iterations), expected) && !encipheredCode.isEmpty();
}

void rejectAccessCode(const QString &encipheredCode)
{
    derive(encipheredCode, QByteArray(SaltBytes, '\0'), DefaultAccessCodeIterations);
}

bool storeAccessCode(db::Connection &connection, const QString &employeeId, const QString &encipheredCode,
                     int iterations)
{
    return connection.execute(QStringLiteral("UPDATE PASSWORD..tbpasswordmain SET AccessCodeHash = ? WHERE EmployeeID = ?"),
                              {hashAccessCode(encipheredCode, iterations), employeeId})
           > 0;
}

void loadDemoAccessCodes(db::Connection &connection, int iterations)
{
    // The codes as the client enciphers them with the demo hospital's cipher settings, which is all the
    // server ever sees of them. They are hashed at the strength of every new code: a lighter hash would
    // answer faster, and tell a demo user from an unknown one by the time taken.
    static const std::pair<const char *, const char *> demoUsers[] = {
        {"1001", "A75D974CF5"}, {"1002", "A747E915C678EB"}, {"1003", "A74AF828C37CEE"},
        {"1004", "A74AEA1239FF75"}, {"2001", "A74EFA24C6AF"}, {"3001", "A75AEE2BD16F9A5185"},
        {"3002", "A747FD3DD017C86E"}, {"3008", "A74AEC1ACD7B"},
    };
    for (const auto &[employeeId, enciphered] : demoUsers)
        storeAccessCode(connection, QString::fromLatin1(employeeId), QString::fromLatin1(enciphered), iterations);
}

} // namespace hospital_db
