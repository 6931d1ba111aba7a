#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Reads of an admission that the chart and the charge screens both show: one function per statement,
// values bound, columns read by name. Each throws db::DbError when the database fails.
namespace core {

struct Membership
{
    QString membership;
    QString admType;
};

// The diet of the admission's diet row (the number as the header holds it); empty without a row or diet.
QString admissionDiet(db::Connection &c, const QString &idNum);
// The insurer membership and admission type of the admission or visit; nullopt without a row.
std::optional<Membership> admissionMembership(db::Connection &c, const QString &idNum);

} // namespace core
