/*
 * Looks up one configuration value by key, bound as a query parameter; if several rows matched,
 * the first returned would count.
 */
#include "SystemConfiguration.h"

#include "Connection.h"

namespace components::configuration {

QString value(db::Connection &connection, const QString &key)
{
    db::ResultSet rs = connection.query(
        QStringLiteral("SELECT ConfigValue FROM PASSWORD..tbSystemConfiguration WHERE ConfigKey = ?"), {key});
    return rs.next() ? rs.text(QStringLiteral("ConfigValue")) : QString();
}

} // namespace components::configuration
