#pragma once

// The chart's tabs and side buttons as designed, which the chart's files share.

#include "ChartContents.h"

#include <QString>

#include <array>

namespace chart::design {

inline const QString notification = QStringLiteral("Notification");

// The tabs in order: caption, and the name of the page a higher subsystem fills (empty: the chart's own).
struct TabDesign
{
    const char *caption;
    QString content;
};
inline const std::array<TabDesign, 8> &tabDesign()
{
    static const std::array<TabDesign, 8> tabs = {{
        {"&Send Requests", core::ChartContentRegistry::orders()},
        {"Nurses Activity Request", core::ChartContentRegistry::requestStatus()},
        {"&View  Results", core::ChartContentRegistry::results()},
        {"Vita&L Signs", {}},
        {"&Nurses Notes", {}},
        {"Patient Pro&File", {}},
        {"&Clinical Summary", {}},
        {"Schedule Operation", core::ChartContentRegistry::scheduleRequest()},
    }};
    return tabs;
}


inline const char *const sideButtonCaptions[12] = {
    "&Height / Weight Entry", "&Pharmacy", "&Central Supply", "Change &Diet", "Discharge Patient / Room Transfer",
    "&Post Charges", "&Send Discharge Order", "CASH &Assessment Entry", "Reprint Lab Request Form",
    "Clinical Assessment", "Notification for Hemodialysis", "Cytology/Surgical Patho Exam",
};

} // namespace chart::design
