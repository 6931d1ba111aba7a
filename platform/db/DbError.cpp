#include "DbError.h"

namespace db {

DbError::DbError(QString message, QString code, QString statement)
    : m_message(std::move(message))
    , m_code(std::move(code))
    , m_statement(std::move(statement))
{
    QString full = m_message;
    if (!m_code.isEmpty())
        full += QStringLiteral(" [%1]").arg(m_code);
    if (!m_statement.isEmpty())
        full += QStringLiteral("\nStatement: ") + m_statement;
    m_what = full.toUtf8();
}

} // namespace db
