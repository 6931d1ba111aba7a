#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the charge and price look-ups, one function each; values are passed as given.
// A value of the first row comes back as read (Null kept); nothing means there was no row.
namespace core {

std::optional<QVariant> arCode(db::Connection &c, const QString &revenueCode, const QString &departmentCode,
                               const QString &kind);
std::optional<QVariant> roomClass(db::Connection &c, const QString &roomId);
// A column of the operating room's row of the service in BUILD_FILE..tbCoOtherRevenue.
enum class ServiceColumn { ORSection, SectionID };
std::optional<QVariant> operatingRoomService(db::Connection &c, const QString &otherRevenueId, ServiceColumn column);
// The package's rate in column RateA to RateE (`letter` one of A to E).
std::optional<QVariant> packageRate(db::Connection &c, const QString &packageId, QChar letter);
std::optional<QVariant> chargeSlipCounter(db::Connection &c);
// True when the number stands as a reference in billing's or inventory's tables, and, with
// `cashAssessments`, in the cashier's assessments.
bool referenceNumberStands(db::Connection &c, const QString &refNum, bool cashAssessments);
std::optional<QVariant> doctorRate(db::Connection &c, const QString &doctorCode, const QString &rateClass);
// Rate (relative units) and Factor (value of a unit) of the procedure for the admission.
struct ProcedureUnits
{
    QVariant rate;
    QVariant factor;
};
std::optional<ProcedureUnits> procedureUnits(db::Connection &c, const QString &idNum, const QString &procedureCode);
bool hasBillingDoctorRow(db::Connection &c, const QString &doctorId);
// LocationID of the revenue code.
std::optional<QVariant> revenueLocation(db::Connection &c, const QString &revenueId);
bool isPharmacyStockRevenue(db::Connection &c, const QString &revenueId);
std::optional<QVariant> inventorySwitch(db::Connection &c, const QString &key);

} // namespace core
