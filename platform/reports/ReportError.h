#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace reports {

// A report that cannot be opened, filled or printed: a missing or broken template, a value that a
// parameter field does not take, a sub-report the template lacks. Its text is meant for the user.
class ReportError : public std::exception
{
public:
    explicit ReportError(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace reports
