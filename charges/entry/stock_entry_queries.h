#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the medicine and supply entry of a charge-entry grid, one function each;
// values are passed as given and bound.
namespace charges {

// AdmissiontypeID of the admission's further data (Null kept); nothing without a row.
std::optional<QVariant> admissionTypeId(db::Connection &c, const QString &idNum);
// Markup of the first cost-plus mark-up row (Null kept); nothing without a row.
std::optional<QVariant> costPlusMarkUp(db::Connection &c);

struct AccountHolder
{
    QString HospNum;
    QString AccountNum;
};
// Who carries the account of the visit (outpatient) or admission; nothing without a row.
std::optional<AccountHolder> accountHolder(db::Connection &c, const QString &idNum, bool outpatient);
// CompanyPrice of the item at the location; nothing without a row.
std::optional<double> companyPrice(db::Connection &c, const QString &itemId, const QString &locationId);

} // namespace charges
