#include "clsRequest.h"

#include "DbError.h"
#include "request_queries.h"

#include <stdexcept>

namespace components {

db::ResultSet clsRequest::GetRequests(const QString &connectionString, const QString &idNum, const QString &kind)
{
    const QString k = kind.trimmed();
    if (k != QLatin1String("4") && k != QLatin1String("2"))
        throw std::runtime_error(qPrintable(QStringLiteral("Requests of kind %1 are not available in this version.").arg(kind)));
    if (!attach(connectionString))
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return k == QLatin1String("2") ? pendingRequests(connection(), idNum) : vitalSignReadings(connection(), idNum);
}

} // namespace components
