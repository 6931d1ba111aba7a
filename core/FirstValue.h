#pragma once

#include "ResultSet.h"

#include <QVariant>
#include <optional>

namespace core {

// The column of a read's first row as read (Null kept); nothing when the read has no row.
inline std::optional<QVariant> firstValue(db::ResultSet rs, const QString &column)
{
    if (!rs.next())
        return std::nullopt;
    return rs.value(column);
}

} // namespace core
