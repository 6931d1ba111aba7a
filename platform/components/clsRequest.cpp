/*
 * Reads one kind of nursing-activity rows for an admission. GetRequests checks the kind, then
 * attaches to the named connection, then hands over to the query for that kind, so an unknown kind
 * throws before any connection is touched.
 */
#include "clsRequest.h"

#include "DbError.h"
#include "request_queries.h"

#include <QHash>
#include <stdexcept>

namespace components {

db::ResultSet clsRequest::GetRequests(const QString &connectionString, const QString &idNum, const QString &kind)
{
    static const QHash<QString, RequestState> states = {{QStringLiteral("1"), RequestState::Processed},
                                                        {QStringLiteral("2"), RequestState::Pending},
                                                        {QStringLiteral("3"), RequestState::WithResult}};
    const QString k = kind.trimmed();
    // Kind 4 is tested apart because it has no RequestState and so no entry in the map.
    if (k != QLatin1String("4") && !states.contains(k))
        throw std::runtime_error(qPrintable(QStringLiteral("Requests of kind %1 are not available in this version.").arg(kind)));
    if (!attach(connectionString))
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    if (k == QLatin1String("4"))
        return vitalSignReadings(connection(), idNum);
    // The lookup cannot miss here: kind 4 has returned and a kind outside the map has thrown.
    return admissionRequests(connection(), idNum, states.value(k));
}

} // namespace components
