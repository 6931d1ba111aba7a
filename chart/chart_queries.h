#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The chart's own reads: one function per statement, values bound, columns read by name. Each throws
// db::DbError when the database fails.
namespace chart {

struct Membership
{
    QString membership;
    QString admType;
};

// The diet of the admission's diet row (the number as the header holds it); empty without a row or diet.
QString admissionDiet(db::Connection &c, const QString &idNum);
// The insurer membership and admission type of the admission or visit; nullopt without a row.
std::optional<Membership> admissionMembership(db::Connection &c, const QString &idNum);
// The patient's PHIC flag, "0" for a Null; nullopt without a row.
std::optional<QString> phicFlag(db::Connection &c, const QString &hospNum);
// The height recorded for the out-patient registration; empty without a row or height.
QString outpatientHeight(db::Connection &c, const QString &idNum);

} // namespace chart
