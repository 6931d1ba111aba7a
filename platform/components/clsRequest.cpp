#include "clsRequest.h"

#include "DbError.h"
#include "request_queries.h"

#include <stdexcept>

namespace components {

db::ResultSet clsRequest::GetRequests(const QString &connectionString, const QString &idNum, const QString &kind)
{
    if (kind.trimmed() != QLatin1String("4"))
        throw std::runtime_error(qPrintable(QStringLiteral("Requests of kind %1 are not available in this version.").arg(kind)));
    if (!attach(connectionString))
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return vitalSignReadings(connection(), idNum);
}

} // namespace components
