#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace controls {
class FlexGrid;
}

// The small look-ups through which the charge screens price and file each charge line; plain functions
// on the session's connection. They write nothing to the database. A database error reaches the caller
// unless a function says otherwise.
namespace core {

// The accounts-receivable code of a line: revenue code, department ("OR" or "ERM") and kind ("1" a new
// line, "2" a revoke, "3" a receivable update), all trimmed; empty without a code.
QString GetARCode(const QString &revenueCode, const QString &departmentCode, const QString &kind);
// The class of the room (trimmed), in upper case; empty for a room without one.
QString GetRoomClassification(const QString &roomId);
// The operating-room section of the service; empty when it is not an operating-room service.
QString GetORSection(const QString &otherRevenueId);
// The package's rate in class "A" to "E" (exact, trimmed) as text with a blank before a non-negative
// number (" 1500"); empty for another class, a package without a row or a rate that is not recorded.
QString GetPackageRate(const QString &packageId, const QString &rateClass);
// True when a data row of the charge grid (rows 1 to the last) charges revenue "OR" or the setting
// RevenueForRequestingDoctor, trimmed column 1. An empty setting matches nothing, so a blank row never
// counts. The second form takes the grid's column-1 texts.
bool HasORRevenueLine(const controls::FlexGrid &grid);
bool HasORRevenueLine(const QStringList &revenueCodes);
// True when the operating-room service (trimmed) is a procedure: section "PRC", or any operating-room
// service while the nursing setting ORProceduresAllSection is on.
bool IsORProcedureItem(const QString &otherRevenueId);
// The next charge-slip number of the counter row, without blanks; nothing without a row.
std::optional<QString> GetNextChargeSlip();
// Shows the next charge-slip number on the main window's "Next Charge Slip #" label, which the window
// hands over while it runs (SetNextChargeSlipDisplay; an empty function takes it back); without a
// counter row what is shown stays. The charge screens call it after each save.
void ShowNextChargeSlip();
void SetNextChargeSlipDisplay(std::function<void(const QString &)> display);
// True when the number (trimmed) already stands as a reference in billing or inventory, and while the
// setting FifteenCSlipFormat is on, also in the cashier's assessments.
bool IsReferenceNumberUsed(const QString &refNum);
// The doctor's fee (both trimmed) in the rate class; 0 without a rate.
double GetDoctorRate(const QString &doctorCode, const QString &rateClass);
// The unit price of an operating-room procedure for the admission (both trimmed): its relative units
// times the value of a unit in the admission's class; 0 when either is not on file.
double GetProcedureRUV(const QString &idNum, const QString &procedureCode);
// True when the doctor (trimmed) bills a fee: an active bill with an amount above 0.
bool HasDoctorBill(const QString &doctorId);
// Sets the session's DeptLocationID to the inventory location of the revenue (trimmed) and tells
// whether it has one; a revenue without a row or a location clears it.
bool FindRevenueLocation(const QString &revenueId);
// True when the revenue's stock movements are the pharmacy's. Error box.
bool IsPharmacyRevenue(const QString &revenueId);
// The inventory's rate switch (key "89"); false without the row or for 0 or Null.
bool GetInventoryRateSwitch();
// The RVS component's own list of relative-value-scale codes, until the user closes it; afterwards the
// component's RVSCode, RVSDescription and RVSPoints hold the pick. A failure shows in the common error box.
void ShowRVSList(QWidget *parent = nullptr);

} // namespace core
