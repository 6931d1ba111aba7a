/*
 * Joins message, code, driver text and statement into one log text, adding the code only where the
 * message lacks it.
 */
#include "DbError.h"

namespace db {

DbError::DbError(QString message, QString code, QString statement, ErrorKind kind, QString detail)
    : m_message(std::move(message))
    , m_code(std::move(code))
    , m_statement(std::move(statement))
    , m_kind(kind)
    , m_detail(std::move(detail))
{
    QString full = m_message;
    if (!m_code.isEmpty() && !m_message.contains(m_code))
        full += QStringLiteral(" [%1]").arg(m_code);
    if (!m_detail.isEmpty())
        full += QStringLiteral("\nThe driver said: ") + m_detail;
    if (!m_statement.isEmpty())
        full += QStringLiteral("\nStatement: ") + m_statement;
    // Kept as a member because what() returns a pointer into it.
    m_what = full.toUtf8();
}

} // namespace db
