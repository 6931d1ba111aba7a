#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace orders {

// The Amount of the exam's price row for the room class (Null where the catalogue has no such rate);
// nothing without a row.
std::optional<QVariant> examAmount(db::Connection &c, const QString &department, const QString &roomClass,
                                   const QString &code);

// Whether a patient on cash basis may order the exam: its catalogue row's Unrestricted set. An exam
// without a row, or with the flag Null, may not. `table` and `key` are the catalogue's own names.
bool isUnrestrictedForCashBasis(db::Connection &c, const QString &table, const QString &key, const QString &code);

// The admission's mammography charge flag (Null read as off); nothing without the admission's row.
std::optional<bool> mammographyFlag(db::Connection &c, const QString &idNum);

// Whether billing put the admission's charges of the department on cash basis, and the department's
// name; nothing for an admission or a department the hospital does not know.
struct OtherDepartmentBasis
{
    bool cashBasis = false;
    QString department;
};
std::optional<OtherDepartmentBasis> otherDepartmentBasis(db::Connection &c, const QString &idNum, const QString &code);

} // namespace orders
