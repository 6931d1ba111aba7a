#pragma once

#include "ChargeLine.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the service, procedure and doctors' fee entry of a charge-entry grid and its
// dialogs, one function each; values are passed as given and bound.
namespace charges {

// The items of the package that are drawn from a stock location, in the build file's order.
QList<PackageItemLine> packageItems(db::Connection &c, const QString &packageId);
// The stock location of the revenue's own inventory location (tbInvLocation by the revenue's name);
// Null or nothing when the revenue is no stock location.
std::optional<QVariant> revenueStockLocation(db::Connection &c, const QString &revenueId);
// Unrestricted of the medicine or supply, or of the service; nothing without a row.
std::optional<QVariant> stockItemUnrestricted(db::Connection &c, const QString &itemId);
std::optional<QVariant> serviceUnrestricted(db::Connection &c, const QString &otherRevenueId);
// True when a second operation stands posted and not revoked for the admission.
bool hasPostedSecondOperation(db::Connection &c, const QString &idNum);

struct ORProcedure
{
    QString ItemID;
    QString ItemName;
};
// The procedures a charged operation is tagged with.
QList<ORProcedure> orProcedures(db::Connection &c);

// One mark-up offered: its name, value as stored (Null kept) and operation ("*", "+"; empty for the
// list of factors).
struct MarkUpRow
{
    QString name;
    QVariant value;
    QString operation;
};
enum class MarkUpList { Factors, Settings };
QList<MarkUpRow> markUpRows(db::Connection &c, MarkUpList list);

struct DoctorFee
{
    QString Description;
    double Amount = 0;
};
// The doctor's active fees above 0, by description.
QList<DoctorFee> doctorFees(db::Connection &c, const QString &doctorId);

} // namespace charges
