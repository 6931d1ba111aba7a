#pragma once

#include <QString>
#include <exception>

namespace db {

// What went wrong, in the terms callers act on; each engine's codes map onto these once, in the dialect.
enum class ErrorKind {
    UniqueViolation,
    ForeignKey,
    NotNull,
    Busy,          // the database or a row is locked by another workstation
    Serialization, // a serialization failure or deadlock: the transaction may be run again
    Timeout,
    Permission,
    LostConnection,
    NoSuchObject,
    Other,
};

// A failed database operation: the message the user reads (the driver's own, or the program's words for a
// server that is lost or does not answer), its native code, the statement that failed and the kind of
// failure. `detail` keeps the driver's text behind the program's words, for the log (what()) only.
class DbError : public std::exception
{
public:
    DbError(QString message, QString code, QString statement = {}, ErrorKind kind = ErrorKind::Other,
            QString detail = {});

    const QString &message() const { return m_message; }
    const QString &detail() const { return m_detail; }
    const QString &code() const { return m_code; }
    const QString &statement() const { return m_statement; }
    ErrorKind kind() const { return m_kind; }
    // True for the failures that running the same transaction again at once may cure. A busy database is
    // not one: the engine has already waited its busy time-out for the other workstation's lock, and
    // running again would only wait it again.
    bool isRetryable() const { return m_kind == ErrorKind::Serialization; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_code;
    QString m_statement;
    ErrorKind m_kind;
    QString m_detail;
    QByteArray m_what;
};

} // namespace db
