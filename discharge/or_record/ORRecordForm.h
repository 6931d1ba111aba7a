#pragma once

// What the discharge record's files share: its formats, and how the visit's status shows among the
// options.

#include "ClientCodes.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace discharge::or_record {

using core::ClientCodes::IsClient;
namespace Clients = core::ClientCodes;

inline const QString Notification = QStringLiteral("Notification");
inline const QString DateFormat = QStringLiteral("MM/dd/yyyy");
inline const QString TimeFormat = QStringLiteral("hh:mm:ss AP");

// The visit's status and the option that shows it: the Patient Category for most hospitals, the ER
// Patient Disposition for ZOVA (-1: no option).
struct StatusOption
{
    char status;
    int patientOption;
    int dispositionOption;
};
inline constexpr StatusOption StatusOptions[] = {{'E', 0, 0}, {'D', 1, 1}, {'A', 2, 2}, {'M', 3, 6}, {'F', 4, 7},
                                          {'R', 5, -1}, {'S', -1, 3}, {'K', -1, 4}, {'X', -1, 5}};

inline QString dateText(const QDateTime &t)
{
    return QLocale::c().toString(t.date(), DateFormat);
}

} // namespace discharge::or_record
