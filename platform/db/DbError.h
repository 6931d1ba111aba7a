#pragma once

#include <QString>
#include <exception>

namespace db {

// A failed database operation: the driver's own message, its native code and the statement that failed.
class DbError : public std::exception
{
public:
    DbError(QString message, QString code, QString statement = {});

    const QString &message() const { return m_message; }
    const QString &code() const { return m_code; }
    const QString &statement() const { return m_statement; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_code;
    QString m_statement;
    QByteArray m_what;
};

} // namespace db
