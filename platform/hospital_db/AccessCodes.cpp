#include "AccessCodes.h"

#include "Connection.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace hospital_db {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha512");
const int SaltBytes = 16;
const int HashBytes = 64;

QByteArray derive(const QString &encipheredCode, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha512, encipheredCode.toUtf8(), salt, iterations,
                                              HashBytes);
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
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(encipheredCode, salt, iterations).toBase64())}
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
    return sameBytes(derive(encipheredCode, salt, iterations), expected);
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

void loadDemoAccessCodes(db::Connection &connection)
{
    // The codes as the client enciphers them with the demo hospital's cipher settings, which is all the
    // server ever sees of them. Demo codes are public (README names one), so a light work factor keeps
    // the demo quick to load without weakening any real user's hash.
    static const std::pair<const char *, const char *> demoUsers[] = {
        {"1001", "A75D974CF5"}, {"1002", "A747E915C678EB"}, {"1003", "A74AF828C37CEE"},
        {"1004", "A74AEA1239FF75"}, {"2001", "A74EFA24C6AF"},
    };
    for (const auto &[employeeId, enciphered] : demoUsers)
        storeAccessCode(connection, QString::fromLatin1(employeeId), QString::fromLatin1(enciphered), 1000);
}

} // namespace hospital_db
