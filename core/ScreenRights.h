#pragma once

#include "UserRights.h"

// The rights that the chart and the main window test of the signed-in user before they open a screen that
// writes, with their refusals: the screen's write tests the same right with the same words.
namespace core::rights {

inline const ScreenRight RequestMedicines{{QStringLiteral("1")},
                                          QStringLiteral("Sorry, you don't have access right to request medicines.")};
inline const ScreenRight RequestCentralSupplies{
    {QStringLiteral("1")}, QStringLiteral("Sorry, you don't have access right to Request Central Supplies.")};
// Either right opens the window, whichever tab it shows.
inline const ScreenRight DischargeAndTransfer{
    {QStringLiteral("5"), QStringLiteral("4")},
    QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient.")};
inline const ScreenRight SendDischargeOrder{
    {QStringLiteral("6")}, QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.")};
// The chart's side button says it without the comma the main window's menu has.
inline const ScreenRight CashAssessmentEntry{{QStringLiteral("9")},
                                             QStringLiteral("Sorry you don't have access right for Assessment Entry.")};
inline const ScreenRight WalkInAssessmentEntry{{QStringLiteral("9")},
                                               QStringLiteral("Sorry, you don't have access right for Assessment Entry.")};
inline const ScreenRight ReceivableEntry{{QStringLiteral("13")},
                                         QStringLiteral("Sorry, you don't have access right for Receivable Entry.")};
// Tested of the supervisor who signs in the approval dialog.
inline const ScreenRight SupervisorApproval{{QStringLiteral("29")}, QStringLiteral("Sorry, you don't have supervisory rights.")};

} // namespace core::rights
