/*
 * Keeps the message's UTF-8 bytes, so what() returns a lasting pointer.
 */
#include "ReportError.h"

namespace reports {

ReportError::ReportError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

} // namespace reports
