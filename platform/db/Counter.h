#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {

class Connection;

// Draws from a shared counter: one numeric column of one row (`where` picks it, with `?` markers bound
// to `params`) that every workstation takes numbers from. The current value is handed out and the value
// plus one left for the next draw, in one statement, so two workstations never get the same number.
// `table` and `column` are names written in code, never input. nullopt when no row matches.
std::optional<qint64> drawCounter(Connection &connection, const QString &table, const QString &column,
                                  const QString &where = {}, const QVariantList &params = {});

} // namespace db
